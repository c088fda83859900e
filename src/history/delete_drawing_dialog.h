// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Delete Data Base Entry dialog (994): steps through the drawings with
// Previous and Next and deletes the one on show. Each deletion changes the
// table and, through `tableChanged`, the file at once.
#include <functional>
#include <string>

#include "common/draw_table.h"
#include "common/program_state.h"
#include "platform/clip_player.h"
#include "platform/help_viewer.h"

namespace pelmora {

inline constexpr const char* kDeleteDrawingTitle = "Delete Data Base Entry";
inline constexpr int kDeleteDateId = 12;
inline constexpr int kDeleteNumbersId = 65531;
inline constexpr int kDeletePreviousId = 211;
inline constexpr int kDeleteNextId = 210;
inline constexpr int kDeleteButtonId = 213;
inline constexpr int kDeleteDrawingHelpContext = 263;

class DeleteDrawingDialog {
 public:
  // Shows drawing 0, the newest. `tableChanged` redraws the history window
  // after each deletion.
  DeleteDrawingDialog(DrawDatabase& db, ClipPlayer& clips, std::function<void()> tableChanged);

  // The drawing on show; 0 is the newest.
  int index() const { return index_; }
  // Field 12: MM/DD/YY.
  std::string dateText() const;
  // Static 65531: the numbers as two digits, separated by ",".
  std::string numbersText() const;
  // The drawing's bonus, "0%d" or "%d"; empty for a game without one.
  std::string bonusText() const;
  // The drawing's second-drum numbers as two digits, separated by ","; empty
  // for a game without a second drum. Shown under the game's name for them.
  std::string extraText() const;
  const std::string& extraName() const { return db_.game.extraName; }

  // 211: the next older drawing, after the oldest the newest; ClipClick.
  void Previous();
  // 210: the next newer drawing, after the newest the oldest; ClipClick.
  void Next();
  // 213: removes the drawing on show while two or more are left, then shows
  // the one now at its place (the new oldest when the oldest went), plays
  // ClipClick and redraws the history window. With one drawing left nothing
  // happens.
  void Delete();
  void Help(HelpViewer& help) const;

 private:
  DrawDatabase& db_;
  ClipPlayer& clips_;
  std::function<void()> tableChanged_;
  int index_ = 0;
};

// Which of the ranges of hotPick, coldPick and statistics end on the newest
// drawing, noted before drawings are deleted.
struct RangesEndingOnNewest {
  bool hotPick = false;
  bool coldPick = false;
  bool statistics = false;
};
RangesEndingOnNewest NoteRangesEndingOnNewest(const ProgramState& state);
// The noted ranges end on the drawing that is now the newest; a start that
// would then fall after the end is moved to the end.
void MoveRangesToNewest(ProgramState& state, const RangesEndingOnNewest& noted);

}  // namespace pelmora
