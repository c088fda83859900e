// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The number grid on screen, shared by the dialogs that choose numbers: the
// model's boxes where LayOutGrid puts them (1..60 in six columns of ten; up
// to ten columns for 99), and, where the dialog has one, the
// read-only Numbers In Lotto field with its up and down arrows. A click on a
// box goes to the model, then every box is read back from it.
#include <QWidget>
#include <vector>

#include "wheels/number_grid.h"

class QCheckBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace pelmora {

// A picture arrow button: face :/pictures/<1000 + id>.png, or `fallback`
// as text when the picture is missing. Its object name is the id.
QToolButton* MakeArrowButton(int id, const QString& fallback, QWidget* parent);

// A dialog's push button: its object name is its control id; Enter presses
// it while it has the focus, as in every dialog.
QPushButton* MakeDialogButton(const QString& text, int id, QWidget* parent);

// Shows `dialog` without blocking the other windows (their menus stay
// usable) and returns when it ends: QDialog::Accepted or QDialog::Rejected.
int RunWithoutBlocking(QDialog& dialog);

class NumberGridWidget final : public QWidget {
  Q_OBJECT

 public:
  enum class LottoField {
    None,      // no field: the dialog's count is fixed
    OneLine,   // "Numbers In Lotto :"
    TwoLines,  // "Numbers In" over "Lotto:"
  };
  struct Look {
    bool threeState = true;
    LottoField lotto = LottoField::OneLine;
    // The boxes' control ids: BoxControlId for a main drum, else the first id.
    int firstBoxId = 0;
    GridFlow flow = GridFlow::Columns;
  };

  NumberGridWidget(NumberGridDialog& model, Look look, QWidget* parent = nullptr);

  QCheckBox* box(int number) const { return boxes_.at(static_cast<size_t>(number - 1)); }
  int boxCount() const { return static_cast<int>(boxes_.size()); }
  // Null when the grid has no Numbers In Lotto field.
  QLineEdit* numbersInLotto() const { return lotto_; }
  QToolButton* spinnerUp() const { return up_; }
  QToolButton* spinnerDown() const { return down_; }

  // Reads every box and the field back from the model, without the boxes
  // taking it for clicks.
  void ShowModel();

 signals:
  // A box was clicked and the grid shows the model again.
  void boxClicked(int number);

 private:
  NumberGridDialog& model_;
  Look look_;
  std::vector<QCheckBox*> boxes_;
  QLineEdit* lotto_ = nullptr;
  QToolButton* up_ = nullptr;
  QToolButton* down_ = nullptr;
};

}  // namespace pelmora
