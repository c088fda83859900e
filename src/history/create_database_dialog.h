// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Create Lottery Database dialog (1010): the game (one of the preset
// games, or "Other" with every field the player's own), the name, the pick
// size, a bonus or none, the numbers in the lotto on a spinner, and for a
// game of its own a second drum (none, one or two numbers of 1..M, with its
// name), whether the bonus differs from the numbers drawn and the prize tiers.
#include <optional>
#include <string>

#include "common/draw_table.h"
#include "common/lotto_game.h"
#include "platform/clip_player.h"
#include "platform/help_viewer.h"
#include "platform/message_box.h"

namespace pelmora {

inline constexpr const char* kCreateDatabaseTitle = "Create Lottery Database";
inline constexpr int kCreateNameId = 16;
inline constexpr const char* kCreateDefaultName = "Your DataBase";
inline constexpr int kCreatePick7Id = 204;
inline constexpr int kCreatePick6Id = 205;
inline constexpr int kCreatePick5Id = 206;
inline constexpr int kCreateBonusYesId = 207;
inline constexpr int kCreateBonusNoId = 208;
inline constexpr int kCreateLottoFieldId = 10;
inline constexpr int kCreateLottoUpId = 913;
inline constexpr int kCreateLottoDownId = 914;
inline constexpr int kCreateGameListId = 209;
inline constexpr int kCreateExtraNoneId = 220;
inline constexpr int kCreateExtraOneId = 221;
inline constexpr int kCreateExtraTwoId = 222;
inline constexpr int kCreateExtraHighestId = 223;
inline constexpr int kCreateExtraNameId = 224;
inline constexpr int kCreateDistinctId = 225;
inline constexpr int kCreateTiersId = 226;
inline constexpr int kCreateDatabaseHelpContext = 274;
inline constexpr int kCreateDefaultLotto = 49;
// The game list's last entry, after the presets.
inline constexpr const char* kCreateOtherGame = "Other";
// A second drum chosen under "Other" starts as 1 of this many, so named.
inline constexpr int kCreateDefaultExtraHighest = 10;
inline constexpr const char* kCreateDefaultExtraName = "Extra";

// What OK leaves: the header of the new database. `game` is empty for a
// one-drum game, which is then written exactly as such databases always were
// (up to 60 numbers).
struct NewDatabase {
  std::string name;
  int16_t kind = 6;
  int16_t numbersInLotto = kCreateDefaultLotto;
  int16_t hasBonus = 0;
  GameRules game;
  friend bool operator==(const NewDatabase&, const NewDatabase&) = default;
};

class CreateDatabaseDialog {
 public:
  // "Other" with the values of a one-drum game: Pick 6, no bonus, 49 numbers.
  CreateDatabaseDialog(ClipPlayer& clips, MessageBox& messages, WindowHandle owner = nullptr);

  // The game list: the presets in their order, then "Other".
  static std::vector<std::string> GameNames();
  // Index into GameNames(); the last one is "Other".
  int gameIndex() const { return game_; }
  bool otherGame() const;
  // Only "Other" lets the player change the game's fields; the name can
  // always be changed.
  bool fieldsEditable() const { return otherGame(); }

  const std::string& name() const { return name_; }
  int kind() const { return kind_; }
  bool bonus() const { return bonus_; }
  int numbersInLotto() const { return lotto_; }
  // Field 10: the spinner value as "%2d".
  std::string lottoText() const;
  int extraCount() const { return extraCount_; }
  int extraHighest() const { return extraHighest_; }
  const std::string& extraName() const { return extraName_; }
  // Only with a bonus.
  bool distinctBonus() const { return distinct_ && bonus_; }
  const std::string& tiersText() const { return tiers_; }

  // A choice in the game list: a preset puts its name and every field of
  // its game into the dialog; "Other" keeps what is shown, to be changed.
  // Plays ClipClick.
  void ChooseGame(int index);
  void SetName(const std::string& name) { name_ = name; }
  // Radios 204, 205, 206, 207, 208; each plays ClipClick.
  void ChoosePick7();
  void ChoosePick6();
  void ChoosePick5();
  void ChooseBonus(bool yes);
  // 913 raises the value while below 99, 914 lowers it while above 0; both
  // click also at the limit. Above 60 the database is kept in the game layout.
  void Up();
  void Down();
  // Radios 220, 221, 222: no second drum, one or two numbers; ClipClick.
  void ChooseExtraCount(int count);
  // The second drum's highest number, 1..99.
  void SetExtraHighest(int highest);
  void SetExtraName(const std::string& name) { if (fieldsEditable()) extraName_ = name; }
  void SetDistinctBonus(bool distinct);
  // "5+1,5+0,4+1"; empty for none.
  void SetTiersText(const std::string& text) { if (fieldsEditable()) tiers_ = text; }

  // OK: true, and created() holds the header of the new database with the
  // name cut to 24 characters. A game that cannot be (fewer numbers than
  // each drawing draws, a second drum without a name, tiers that cannot be
  // matched) is refused with a message, and the dialog stays.
  bool Ok();
  const std::optional<NewDatabase>& created() const { return created_; }
  void Help(HelpViewer& help) const;

 private:
  void Refuse(const std::string& text);

  ClipPlayer& clips_;
  MessageBox& messages_;
  WindowHandle owner_;
  int game_ = 0;
  std::string name_ = kCreateDefaultName;
  int kind_ = 6;
  bool bonus_ = false;
  int lotto_ = kCreateDefaultLotto;
  int extraCount_ = 0;
  int extraHighest_ = kCreateDefaultExtraHighest;
  std::string extraName_ = kCreateDefaultExtraName;
  bool distinct_ = false;
  std::string tiers_;
  std::optional<NewDatabase> created_;
};

}  // namespace pelmora
