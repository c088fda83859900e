// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Enter Winning Numbers dialog on screen: the number grid without a
// Numbers In Lotto field, the date field with its labels, Simulate, the
// Update Database box, OK and Cancel, bound to WinningNumbersDialog; and the
// Enter Bonus Number dialog it runs, bound to BonusNumberDialog. Both are modal.
#include <QDialog>

#include "analysis/picks.h"
#include "analysis/winning_numbers_dialog.h"
#include "common/program_state.h"
#include "platform/clip_player.h"
#include "platform/message_box.h"
#include "wheels/number_grid_widget.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace pelmora {

class BonusNumberWidget final : public QDialog {
  Q_OBJECT

 public:
  // The numbers of `keptApart` stay grayed (BonusNumbersKeptApart).
  BonusNumberWidget(ProgramState& state, ClipPlayer& clips, int highest, QWidget* parent = nullptr,
                    std::vector<int16_t> keptApart = {});

  BonusNumberDialog& model() { return model_; }
  QCheckBox* box(int number) const { return grid_->box(number); }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

  void ShowModel();

 private:
  BonusNumberDialog model_;
  NumberGridWidget* grid_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

class WinningNumbersWidget final : public QDialog {
  Q_OBJECT

 public:
  // `today` is what the date field shows at first and after a refused date.
  WinningNumbersWidget(ProgramState& state, ClipPlayer& clips, PickServices& picks, MessageBox& messages,
                       int kind, int highest, const std::string& today, QWidget* parent = nullptr);

  // Runs the dialog modally: 1 (OK), 14 (OK with Update Database) or 2 (Cancel).
  int Run();

  WinningNumbersDialog& model() { return model_; }
  QCheckBox* box(int number) const { return grid_->box(number); }
  // The second drum's grid and its boxes; null for a game without one.
  NumberGridWidget* extraGrid() const { return extraGrid_; }
  QCheckBox* extraBox(int number) const { return extraGrid_ ? extraGrid_->box(number) : nullptr; }
  QLineEdit* dateField() const { return date_; }
  QCheckBox* updateDatabaseBox() const { return update_; }
  QPushButton* simulateButton() const { return simulate_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

  // Reads the boxes, the caption, the date field and Update Database back
  // from the model.
  void ShowModel();

 private:
  ProgramState& state_;
  ClipPlayer& clips_;
  PickServices& picks_;
  WinningNumbersDialog model_;
  NumberGridWidget* grid_ = nullptr;
  NumberGridWidget* extraGrid_ = nullptr;
  QLineEdit* date_ = nullptr;
  QCheckBox* update_ = nullptr;
  QPushButton* simulate_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace pelmora
