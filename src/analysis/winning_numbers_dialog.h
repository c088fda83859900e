// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Enter Winning Numbers dialog (template 996) and the Enter Bonus Number
// dialog (988) it runs for a game with a bonus. The drawing is built inside
// the dialog and becomes the program's winning drawing only when the dialog
// ends with OK (1) or OK with a database update (14); Cancel keeps nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/picks.h"
#include "common/draw_table.h"
#include "common/program_state.h"
#include "platform/clip_player.h"
#include "platform/message_box.h"
#include "wheels/winning_numbers_grid.h"

namespace pelmora {

inline constexpr const char* kWinningNumbersTitle = "Enter Winning Numbers";
inline constexpr const char* kBonusNumberTitle = "Enter Bonus Number";
inline constexpr int kDateFieldId = 12;
inline constexpr int kDateFieldLength = 8;
inline constexpr int kSimulateButtonId = 897;
inline constexpr int kUpdateDatabaseBoxId = 161;

// End codes of 996.
inline constexpr int kEndStayOpen = 0;
inline constexpr int kEndOk = 1;
inline constexpr int kEndCancel = 2;
inline constexpr int kEndUpdateDatabase = 14;

// The date field's refusal names the form a date is typed in.
inline constexpr const char* kBadDateText = "Please Reenter Date.\nWrite it MM/DD/YY, as 05/15/96.";
inline constexpr const char* kBadDateCaption = "Date Entered Incorrectly!";
// A paste of several lines (or a tab) in the date field.
inline constexpr const char* kDateOnOneLineText =
    "The date holds a line break or another control character. Please enter one date, as mm/dd/yy.";
// "A drawing dated MM/DD/YY is already in the database.  Add this one too ?"
std::string SameDateQuestion(const DrawDate& date);
inline constexpr const char* kSameDateCaption = "Drawing Already Entered";

// How many numbers and out of how many: the open database's kind and count;
// else the open ticket set's pick size out of 60; else 6 out of 60.
struct WinningEntryStart {
  int kind = 6;
  int highest = 60;
  friend bool operator==(const WinningEntryStart&, const WinningEntryStart&) = default;
};
WinningEntryStart WinningEntryDefaults(const ProgramState& state);

// The local date of `seconds` since the epoch as MM/DD/YY.
std::string DateText(int64_t seconds);

// The numbers the bonus dialog keeps grayed: those just drawn for a game
// whose bonus never equals one of them; none for any other game.
std::vector<int16_t> BonusNumbersKeptApart(const DrawDatabase& db, const std::vector<int16_t>& drawn);

// 988: one number out of 1..highest, a number just drawn included unless
// it is among `drawn` (a game whose bonus never equals a number drawn).
class BonusNumberDialog {
 public:
  BonusNumberDialog(ProgramState& state, ClipPlayer& clips, int highest, std::vector<int16_t> drawn = {});

  WinningNumbersGrid& grid() { return grid_; }
  // OK: false (the dialog stays) until a number is ticked; then the bonus is
  // that number.
  bool Ok();
  int16_t bonus() const { return bonus_; }

 private:
  WinningNumbersGrid grid_;
  int16_t bonus_ = 0;
};

class WinningNumbersDialog {
 public:
  // Runs 988 modally over the dialog for the numbers just drawn and the
  // database's count: the bonus on OK, nothing on Cancel.
  using BonusRunner = std::function<std::optional<int16_t>(const std::vector<int16_t>& drawn, int highest)>;

  struct Services {
    MessageBox& messages;
    BonusRunner runBonus;
    WindowHandle owner = nullptr;
  };

  // Setup: `kind` numbers out of 1..highest, the date field showing `today`
  // (MM/DD/YY), Update Database unticked. When the open database's game has
  // a second drum, its numbers are chosen in a grid of their own.
  WinningNumbersDialog(ProgramState& state, ClipPlayer& clips, Services services, int kind, int highest,
                       std::string today);

  WinningNumbersGrid& grid() { return grid_; }
  // The second drum's grid (1..M, its count to choose); null for a game without one.
  WinningNumbersGrid* extraGrid() { return extraGrid_.get(); }
  // The game's name for the second drum's numbers; empty without one.
  const std::string& extraName() const { return extraName_; }
  // Both grids complete.
  bool okEnabled() const;
  // The main grid's caption; once its numbers are all there and the second
  // drum's are not, "Choose %d More %s" with the drum's name ("Choose 2 More
  // Lucky Stars").
  std::string caption() const;
  const std::string& dateText() const { return dateText_; }
  // What the player typed, cut to the field's 8 characters.
  void SetDateText(std::string text);
  // BoxFree (unticked), BoxChosen (ticked) or BoxUnavailable (grayed).
  BoxState updateDatabase() const { return update_; }

  // Simulate (897): random numbers until the selection is complete, in the
  // second drum's grid too.
  void Simulate(PickServices& picks);
  // A click on Update Database (161): without an open database it grays and
  // says so; with one it alternates between ticked and unticked.
  void ClickUpdateDatabase();
  // OK: kEndStayOpen while the selection is incomplete, the date is refused,
  // the player does not want a second drawing of the same day, or the bonus
  // dialog was cancelled; otherwise the drawing becomes state.winningDraw and
  // the end code is kEndUpdateDatabase with Update Database ticked, else kEndOk.
  int Ok();

  // The drawing as OK last built it.
  const DrawRecord& drawing() const { return drawing_; }

 private:
  void PlayClip(SoundClip clip);

  ProgramState& state_;
  ClipPlayer& clips_;
  Services services_;
  WinningNumbersGrid grid_;
  std::unique_ptr<WinningNumbersGrid> extraGrid_;
  std::string extraName_;
  std::string today_;
  std::string dateText_;
  BoxState update_ = BoxFree;
  DrawRecord drawing_;
};

}  // namespace pelmora
