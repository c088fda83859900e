// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Select Wheel Numbers dialog on screen: 60 three-state boxes in six
// columns of ten, the Numbers In Lotto field with its arrows, OK, Cancel,
// Quick, Hot and Cold, bound to WheelNumbersDialog. It leaves the main window
// usable while it is open and follows the open database when activated.
#include <QDialog>
#include <vector>

#include "analysis/picks.h"
#include "platform/clip_player.h"
#include "common/program_state.h"
#include "wheels/number_grid_widget.h"
#include "wheels/second_drum_widget.h"
#include "wheels/wheel_numbers_dialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace pelmora {

class WheelNumbersWidget final : public QDialog {
  Q_OBJECT

 public:
  WheelNumbersWidget(ProgramState& state, ClipPlayer& clips, PickServices& picks, int need,
                     const std::string& numbersInLottoText, QWidget* parent = nullptr);

  // Shows the dialog without blocking the other windows and returns when it
  // ends: 1 for OK with a complete selection, 2 otherwise.
  int Run();

  WheelNumbersDialog& model() { return model_; }
  QCheckBox* box(int number) const { return grid_->box(number); }
  QLineEdit* numbersInLotto() const { return grid_->numbersInLotto(); }
  QToolButton* spinnerUp() const { return grid_->spinnerUp(); }
  QToolButton* spinnerDown() const { return grid_->spinnerDown(); }
  QPushButton* okButton() const { return ok_; }
  QPushButton* quickButton() const { return quick_; }
  // Key numbers to put on every ticket: none, one or two.
  QLineEdit* keyNumbersField() const { return keys_; }
  // The second drum's boxes; null when the tickets take none.
  SecondDrumWidget* secondDrum() const { return drum_; }
  // The key numbers accepted with OK.
  const std::vector<int16_t>& keyNumbers() const { return keyNumbers_; }

  // Reads every box, the caption and the field back from the model.
  void ShowModel();

 protected:
  bool event(QEvent* event) override;

 private:
  WheelNumbersDialog model_;
  PickServices& picks_;
  NumberGridWidget* grid_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* quick_ = nullptr;
  QPushButton* hot_ = nullptr;
  QPushButton* cold_ = nullptr;
  QLineEdit* keys_ = nullptr;
  SecondDrumWidget* drum_ = nullptr;
  std::vector<int16_t> keyNumbers_;
  ProgramState& state_;
};

}  // namespace pelmora
