// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Create Lottery Database dialog (1010): the name, Pick 6 or Pick 5, a
// bonus or none, and the numbers in the lotto on a spinner.
#include <optional>
#include <string>

#include "common/draw_table.h"
#include "platform/clip_player.h"
#include "platform/help_viewer.h"
#include "platform/message_box.h"

namespace pelmora {

inline constexpr const char* kCreateDatabaseTitle = "Create Lottery Database";
inline constexpr int kCreateNameId = 16;
inline constexpr const char* kCreateDefaultName = "Your DataBase";
inline constexpr int kCreatePick6Id = 205;
inline constexpr int kCreatePick5Id = 206;
inline constexpr int kCreateBonusYesId = 207;
inline constexpr int kCreateBonusNoId = 208;
inline constexpr int kCreateLottoFieldId = 10;
inline constexpr int kCreateLottoUpId = 913;
inline constexpr int kCreateLottoDownId = 914;
inline constexpr int kCreateDatabaseHelpContext = 274;
inline constexpr int kCreateDefaultLotto = 49;

// What OK leaves: the header of the new database.
struct NewDatabase {
  std::string name;
  int16_t kind = 6;
  int16_t numbersInLotto = kCreateDefaultLotto;
  int16_t hasBonus = 0;
  friend bool operator==(const NewDatabase&, const NewDatabase&) = default;
};

class CreateDatabaseDialog {
 public:
  CreateDatabaseDialog(ClipPlayer& clips, MessageBox& messages, WindowHandle owner = nullptr);

  const std::string& name() const { return name_; }
  int kind() const { return kind_; }
  bool bonus() const { return bonus_; }
  int numbersInLotto() const { return lotto_; }
  // Field 10: the spinner value as "%2d".
  std::string lottoText() const;

  void SetName(const std::string& name) { name_ = name; }
  // Radios 205, 206, 207, 208; each plays ClipClick.
  void ChoosePick6();
  void ChoosePick5();
  void ChooseBonus(bool yes);
  // 913 raises the value while below 60, 914 lowers it while above 0; both
  // click also at the limit.
  void Up();
  void Down();

  // OK: true, and created() holds the header of the new database with the
  // name cut to 24 characters. A game with fewer numbers than each drawing
  // draws is refused with a message, and the dialog stays.
  bool Ok();
  const std::optional<NewDatabase>& created() const { return created_; }
  void Help(HelpViewer& help) const;

 private:
  ClipPlayer& clips_;
  MessageBox& messages_;
  WindowHandle owner_;
  std::string name_ = kCreateDefaultName;
  int kind_ = 6;
  bool bonus_ = false;
  int lotto_ = kCreateDefaultLotto;
  std::optional<NewDatabase> created_;
};

}  // namespace pelmora
