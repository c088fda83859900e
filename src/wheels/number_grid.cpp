// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/number_grid.h"

#include <algorithm>

#include "common/text_format.h"
#include "common/sound_clips.h"

namespace pelmora {

// Holds the state behind a number grid: which boxes are free, chosen or unavailable, and which of
// them changed since they were last collected. Clicks and spinner steps alter boxes through
// SetBox, which records real changes, and then call the virtual SelectionChanged so that the
// concrete dialog can recount and set its caption. Numbers In Lotto is stored only as text and
// parsed again whenever it is needed, so the text is the one source of that limit.
int GridBoxesFor(int highest) { return highest <= kGridBoxes ? kGridBoxes : std::min(highest, kMaxGridBoxes); }

GridLayout LayOutGrid(int boxes, GridFlow flow) {
  constexpr int kTen = 10;
  GridLayout layout;
  boxes = std::clamp(boxes, 0, kMaxGridBoxes);
  // A grid of ten boxes or fewer needs just one line, so its length shrinks to the box count. With
  // 12 boxes in rows, across is 10 and lines is 2; box 12 has i = 11 and lands in row 1, column 1.
  const int across = std::min(boxes, kTen);
  const int lines = (boxes + kTen - 1) / kTen;
  const bool columns = flow == GridFlow::Columns;
  layout.rows = columns ? across : lines;
  layout.columns = columns ? lines : across;
  for (int i = 0; i < boxes; ++i) {
    layout.cells.push_back(columns ? GridCell{i % kTen, i / kTen} : GridCell{i / kTen, i % kTen});
  }
  return layout;
}

int ReadNumbersInLotto(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Capping after each digit keeps the value at one million or less, so the next multiplication
    // by ten cannot overflow even a 32-bit long, however many digits the text has.
    value = std::min(value * 10 + (text[i] - '0'), 1000000L);
  }
  return static_cast<int>(negative ? -value : value);
}

std::string ChooseMoreCaption(int remaining) { return Format("Choose %d More Numbers", remaining); }

void SelectionOrder::Update(const std::vector<int16_t>& checked) {
  // Numbers no longer checked leave; the later ones move up.
  std::erase_if(entries_, [&](int16_t number) {
    // The binary search relies on `checked` being ascending; an unsorted list would drop numbers
    // that are still checked.
    return !std::binary_search(checked.begin(), checked.end(), number);
  });
  // Newly checked numbers go to the end.
  for (int16_t number : checked) {
    if (std::find(entries_.begin(), entries_.end(), number) == entries_.end()) {
      entries_.push_back(number);
    }
  }
}

NumberGridDialog::NumberGridDialog(ProgramState& state, ClipPlayer& clips, int need,
                                   std::string numbersInLottoText, std::string setupCaption, int boxes)
    : state_(state),
      clips_(clips),
      need_(need),
      numbersInLottoText_(std::move(numbersInLottoText)),
      caption_(std::move(setupCaption)),
      boxCount_(std::clamp(boxes, 1, kMaxGridBoxes)) {
  boxes_.fill(BoxUnavailable);
  std::fill_n(boxes_.begin(), boxCount_, BoxFree);
  // Reads the text member, which is initialised before this body runs. The boxes were filled
  // directly, without change flags, so the first TakeChangedBoxes reports just the boxes grayed
  // here.
  SetBoxesAbove(NumbersInLotto(), BoxUnavailable);
}

bool NumberGridDialog::InGrid(int number) const { return number >= 1 && number <= boxCount_; }

BoxState NumberGridDialog::box(int number) const {
  return InGrid(number) ? boxes_[number - 1] : BoxUnavailable;
}

void NumberGridDialog::SetBox(int number, BoxState state) {
  if (!InGrid(number)) return;
  // Setting a box to the state it already has raises no flag. The flag stays up until
  // TakeChangedBoxes clears it, even if the box returns to its earlier state.
  if (boxes_[number - 1] != state) changed_[number - 1] = true;
  boxes_[number - 1] = state;
}

std::vector<int> NumberGridDialog::TakeChangedBoxes() {
  std::vector<int> numbers;
  for (int i = 0; i < boxCount_; ++i) {
    if (changed_[i]) numbers.push_back(i + 1);
  }
  changed_.fill(false);
  return numbers;
}

void NumberGridDialog::Repaint() const {
  if (repaint_) repaint_();
}

void NumberGridDialog::ClickBox(int number) {
  if (!InGrid(number)) return;
  SetBox(number, NextBoxState(boxes_[number - 1]));
  SelectionChanged();
}

int NumberGridDialog::CountChosen() const {
  return static_cast<int>(std::count(boxes_.begin(), boxes_.begin() + boxCount_, BoxChosen));
}

int NumberGridDialog::CountAvailable() const {
  return boxCount_ - static_cast<int>(std::count(boxes_.begin(), boxes_.begin() + boxCount_, BoxUnavailable));
}

int NumberGridDialog::CountFree() const {
  return static_cast<int>(std::count(boxes_.begin(), boxes_.begin() + boxCount_, BoxFree));
}

std::vector<int16_t> NumberGridDialog::ChosenNumbers() const {
  std::vector<int16_t> numbers;
  for (int i = 0; i < boxCount_; ++i) {
    if (boxes_[i] == BoxChosen) numbers.push_back(static_cast<int16_t>(i + 1));
  }
  return numbers;
}

void NumberGridDialog::PlayClip(SoundClip clip) {
  if (state_.soundOn != 0) clips_.PlayClip(clip);
}

void NumberGridDialog::SetRemainingCaption(int chosen) { caption_ = ChooseMoreCaption(need_ - chosen); }

void NumberGridDialog::ApplyCompletion(int chosen, int numbersInLotto) {
  if (chosen == need_) {
    complete_ = true;
    for (int number = 1; number <= boxCount_; ++number) {
      // Only free boxes are grayed, so the chosen ones keep their state and can still be clicked
      // to undo the selection.
      if (box(number) == BoxFree) SetBox(number, BoxUnavailable);
    }
  } else if (complete_) {
    // Runs only on the step out of a complete selection. Every unavailable box up to the limit is
    // freed, including one the player had grayed by clicking.
    FreeUnavailable(1, numbersInLotto);
    complete_ = false;
  }
}

void NumberGridDialog::SetBoxesAbove(int number, BoxState state) {
  for (int i = boxCount_; i >= std::max(number + 1, 1); --i) SetBox(i, state);
}

void NumberGridDialog::FreeUnavailable(int first, int last) {
  for (int number = std::max(first, 1); number <= std::min(last, boxCount_); ++number) {
    if (box(number) == BoxUnavailable) SetBox(number, BoxFree);
  }
}

void NumberGridDialog::StepUp() {
  int n = NumbersInLotto();
  if (n >= boxCount_) return;
  // The newly allowed number is freed before the limit moves: from "49", box 50 becomes free and
  // the text becomes "50".
  SetBox(n + 1, BoxFree);
  n += 1;
  numbersInLottoText_ = Format("%2d", n);
  SetBoxesAbove(n, BoxUnavailable);
  SelectionChanged();
}

void NumberGridDialog::StepDown() {
  int n = NumbersInLotto();
  if (n <= 0) return;
  n -= 1;
  numbersInLottoText_ = Format("%2d", n);
  // The number that falls above the new limit is grayed even if it was chosen, so SelectionChanged
  // must run afterwards to recount.
  SetBoxesAbove(n, BoxUnavailable);
  SelectionChanged();
}

}  // namespace pelmora
