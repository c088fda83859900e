// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The number grid shared by the dialogs that choose lottery numbers: 60
// three-state boxes (up to 99 for a game above 60, or as many as a second
// drum holds), where each box goes on screen, the number of boxes to choose, the Numbers In Lotto
// value with its spinner, the running caption and the completion rule.
//
// Each dialog is a model class: the widget calls one method per control event
// (a box click, a spinner arrow, a button) and then reads back what to show:
// the box states (TakeChangedBoxes() says which boxes to refresh), the caption
// and the Numbers In Lotto text. Nothing here knows about the toolkit.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/clip_player.h"
#include "common/program_state.h"

namespace pelmora {

enum BoxState : int16_t {
  BoxFree = 0,         // unchecked: the number can be chosen
  BoxChosen = 1,       // checked: the number is chosen
  BoxUnavailable = 2,  // grayed: above Numbers In Lotto, or the selection is complete
};

inline constexpr int kGridBoxes = 60;
// The most boxes a grid holds: the highest number of any game.
inline constexpr int kMaxGridBoxes = 99;
// Box i (1..60) is the control 100 + i; boxes 61..99 of a larger game are
// 401..439, clear of the dialogs' other controls (161 and up).
inline constexpr int kFirstBoxId = 101;
inline constexpr int kFirstHighBoxId = 401;
// The boxes of a second drum's grid are 501 and up.
inline constexpr int kFirstExtraBoxId = 501;

// The control id of box `number` of a main grid.
constexpr int BoxControlId(int number) {
  return number <= kGridBoxes ? kFirstBoxId + number - 1 : kFirstHighBoxId + number - kGridBoxes - 1;
}

// How many boxes the grid of a game of `highest` numbers holds: 60 for
// every game up to 60 (the boxes above its highest unavailable), else one
// a number, up to 99.
int GridBoxesFor(int highest);

// Where each box goes. In columns of ten, top to bottom, left to right (1-10
// in the first column, 11-20 in the second ...): 60 boxes make the six
// columns of ten of every grid, 99 make ten columns. In rows of ten, left to
// right, for the short grid of a second drum under the main one: 12 make a
// row of ten and one of two.
enum class GridFlow { Columns, Rows };
struct GridCell {
  int row = 0;
  int column = 0;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};
struct GridLayout {
  int rows = 0;
  int columns = 0;
  // Box of number n (1..boxes) at cells[n - 1].
  std::vector<GridCell> cells;
};
GridLayout LayOutGrid(int boxes, GridFlow flow = GridFlow::Columns);
inline constexpr int kNumbersInLottoId = 10;
inline constexpr int kSpinnerUpId = 913;
inline constexpr int kSpinnerDownId = 914;
inline constexpr int kQuickButtonId = 896;
inline constexpr int kHotButtonId = 899;
inline constexpr int kColdButtonId = 898;

// The box a click leads to: Free -> Chosen -> Unavailable -> Free.
constexpr BoxState NextBoxState(BoxState state) {
  switch (state) {
    case BoxFree: return BoxChosen;
    case BoxChosen: return BoxUnavailable;
    case BoxUnavailable: return BoxFree;
  }
  return BoxFree;
}

// The text of a Numbers In Lotto field read as a decimal number, as the C
// library reads it: leading blanks, an optional sign, then digits; 0 when
// there are none.
int ReadNumbersInLotto(const std::string& text);

// Turns sound off in the program state for the lifetime of the scope; the
// old value comes back at the end.
class SoundOffScope {
 public:
  explicit SoundOffScope(ProgramState& state) : state_(state), saved_(state.soundOn) {
    state_.soundOn = 0;
  }
  ~SoundOffScope() { state_.soundOn = saved_; }
  SoundOffScope(const SoundOffScope&) = delete;
  SoundOffScope& operator=(const SoundOffScope&) = delete;

 private:
  ProgramState& state_;
  int16_t saved_;
};

// The order in which the numbers were checked. Rebuilt after every change
// from the ascending list of checked numbers: a number that is no longer
// checked leaves the order (the later ones move up), a newly checked number
// is appended. One change normally adds or removes a single number; when a
// spinner step drops several chosen numbers at once, all of them leave.
class SelectionOrder {
 public:
  // `checked` ascending, as scanned from the boxes.
  void Update(const std::vector<int16_t>& checked);
  // Oldest first.
  const std::vector<int16_t>& entries() const { return entries_; }

 private:
  std::vector<int16_t> entries_;
};

// The common part of every number grid dialog. The hot, cold and quick picks
// work on this interface.
class NumberGridDialog {
 public:
  virtual ~NumberGridDialog() = default;
  NumberGridDialog(const NumberGridDialog&) = delete;
  NumberGridDialog& operator=(const NumberGridDialog&) = delete;

  // --- What the widget shows --------------------------------------------
  // How many boxes the grid holds (60 unless the dialog made it larger or smaller).
  int boxCount() const { return boxCount_; }
  // Box of number 1..boxCount(); BoxUnavailable outside that range.
  BoxState box(int number) const;
  const std::string& caption() const { return caption_; }
  // The Numbers In Lotto field as text (" 9", "49").
  const std::string& numbersInLottoText() const { return numbersInLottoText_; }
  // The numbers (ascending) whose box state changed since the last call.
  std::vector<int> TakeChangedBoxes();
  // Called when the dialog must be repainted at once (after a busy notice
  // covered it); the widget installs it.
  void SetRepaintHandler(std::function<void()> handler) { repaint_ = std::move(handler); }
  void Repaint() const;

  // --- Control events ----------------------------------------------------
  // A player's click on a box: the box moves to its next state, then
  // SelectionChanged runs. Numbers outside 1..boxCount() are ignored.
  void ClickBox(int number);

  // --- What the picks use --------------------------------------------------
  int need() const { return need_; }
  bool complete() const { return complete_; }
  // The highest number that may be chosen (the field read as a number).
  int NumbersInLotto() const { return ReadNumbersInLotto(numbersInLottoText_); }
  int CountChosen() const;
  // Boxes that are not unavailable (free or chosen).
  int CountAvailable() const;
  int CountFree() const;
  // The chosen numbers, ascending.
  std::vector<int16_t> ChosenNumbers() const;
  // Sets a box from the program; not a click, nothing else runs.
  void SetBox(int number, BoxState state);
  // Recomputes everything from the box states after one change; plays
  // ClipClick first.
  virtual void SelectionChanged() = 0;
  // Whether the open database suits Hot and Cold here (databaseOpen is
  // checked by the picks first), and the message when it does not.
  virtual bool DatabaseCompatible() const { return false; }
  virtual std::string IncompatibleMessage() const { return {}; }
  // Plays a clip unless sound is off in the program state.
  void PlayClip(SoundClip clip);

  ProgramState& state() { return state_; }
  const ProgramState& state() const { return state_; }

 protected:
  // Setup: the caption, the Numbers In Lotto text and every box above that
  // value unavailable (from the last box downwards). `boxes` is clamped to
  // 1..99.
  NumberGridDialog(ProgramState& state, ClipPlayer& clips, int need,
                   std::string numbersInLottoText, std::string setupCaption, int boxes = kGridBoxes);

  void set_need(int need) { need_ = need; }
  void set_complete(bool complete) { complete_ = complete; }
  void SetNumbersInLottoText(std::string text) { numbersInLottoText_ = std::move(text); }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  // "Choose %d More Numbers" with need - chosen.
  void SetRemainingCaption(int chosen);
  // The end of every SelectionChanged: with `chosen` = need the selection is
  // complete and every free box becomes unavailable; otherwise, when it was
  // complete, the unavailable boxes among 1..L become free again.
  void ApplyCompletion(int chosen, int numbersInLotto);
  void SetBoxesAbove(int number, BoxState state);
  // Frees the unavailable boxes among first..last.
  void FreeUnavailable(int first, int last);

  // The spinner steps: each changes exactly one box (or none at the ends of
  // 0..boxCount()) and runs SelectionChanged.
  void StepUp();
  void StepDown();

 private:
  bool InGrid(int number) const;

  ProgramState& state_;
  ClipPlayer& clips_;
  int need_ = 0;
  bool complete_ = false;
  std::string numbersInLottoText_;
  std::string caption_;
  int boxCount_ = kGridBoxes;
  std::array<BoxState, kMaxGridBoxes> boxes_{};
  std::array<bool, kMaxGridBoxes> changed_{};
  std::function<void()> repaint_;
};

// The remaining-numbers caption, "Choose %d More Numbers".
std::string ChooseMoreCaption(int remaining);

}  // namespace pelmora
