// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Enter Numbers for Wheeling Table dialog (template 989): the rows of the
// wheel being imported are clicked in one at a time on the number grid, as
// wheel positions 1..N. The boxes are two-state (free or chosen); positions
// above N are refused when clicked, and a click beyond p positions is undone.
// Each row keeps the order in which its positions were clicked.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/clip_player.h"
#include "platform/message_box.h"
#include "common/program_state.h"
#include "wheels/number_grid.h"

namespace pelmora {

inline constexpr int kWheelRowsTemplate = 989;
inline constexpr const char* kWheelRowsTitle = "Enter Numbers for Wheeling Table";
inline constexpr int kWheelRowsHelpContext = 259;
inline constexpr int kWheelRowsAddId = 895;
inline constexpr int kWheelRowsDoneId = 894;

inline constexpr const char* kPositionTooHighText = "The number selected exceeds the number to be wheeled.";
inline constexpr const char* kPositionTooHighCaption = "Invalid Entry";

class WheelRowsDialog final : public NumberGridDialog {
 public:
  // need = p, the pick size of the rows; N is the import wheel's
  // numbersToWheel. Starts with no rows: the import wheel's rows are
  // replaced. Caption "Choose %d More Numbers" with p.
  WheelRowsDialog(ProgramState& state, ClipPlayer& clips, MessageBox& messages, int pickSize);

  // Runs after every box click (ClickBox). A click on a position above N
  // unchecks it, plays ClipAttention and shows "Invalid Entry"; otherwise it
  // plays ClipClick and adds the position to the row or takes it out.
  // A box the shared click cycle would gray counts as unchecked here.
  void SelectionChanged() override;

  // Add (895): the complete row goes to the end of the import wheel in click
  // order, its boxes are unchecked and the caption counts the rows entered.
  // Nothing happens while the row is incomplete.
  void Add();
  // Add is enabled only for a complete row.
  bool addEnabled() const { return complete(); }
  // Done (894): false (the dialog ends as Cancel) when no row was added;
  // otherwise sets numbersPerTicket and ticketCount of the import wheel and
  // returns true (OK). A row checked but not added is dropped.
  bool Done();

  // The row being built, in click order.
  const std::vector<int16_t>& row() const { return row_; }
  int rowsEntered() const { return rowsEntered_; }

 private:
  MessageBox& messages_;
  std::vector<int16_t> row_;
  int rowsEntered_ = 0;
};

}  // namespace pelmora
