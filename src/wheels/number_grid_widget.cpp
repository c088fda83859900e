// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/number_grid_widget.h"

#include <QCheckBox>
#include <QDialog>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/resources_qt.h"

namespace pelmora {

namespace {

// Draws a NumberGridDialog as Qt check boxes and supplies the button and dialog helpers used
// around it. The model decides every state: a click is passed to it, ShowModel then overwrites
// what Qt drew, and only after that does boxClicked tell listeners. The widget keeps a reference
// to the model, so the model must outlive it. Changes made to the model by other routes appear
// only after another ShowModel call.
Qt::CheckState ToCheckState(BoxState state, bool threeState) {
  switch (state) {
    case BoxFree: return Qt::Unchecked;
    case BoxChosen: return Qt::Checked;
    case BoxUnavailable: return threeState ? Qt::PartiallyChecked : Qt::Unchecked;
  }
  return Qt::Unchecked;
}

}  // namespace

QPushButton* MakeDialogButton(const QString& text, int id, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::number(id));
  // While it has the focus, Enter presses it; elsewhere Enter presses the
  // dialog's default button.
  button->setAutoDefault(true);
  return button;
}

QToolButton* MakeArrowButton(int id, const QString& fallback, QWidget* parent) {
  // The resources must be registered before the icon is looked up by its ":/pictures" path.
  RegisterResources();
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::number(id));
  const QIcon icon(QStringLiteral(":/pictures/%1.png").arg(1000 + id));
  // QIcon can be non-null for a file that does not exist, so the size list is tested too; this
  // also guarantees that front() below has an element.
  if (icon.isNull() || icon.availableSizes().isEmpty()) {
    button->setText(fallback);
  } else {
    button->setIcon(icon);
    button->setIconSize(icon.availableSizes().front());
  }
  button->setFocusPolicy(Qt::StrongFocus);
  return button;
}

int RunWithoutBlocking(QDialog& dialog) {
  dialog.setWindowModality(Qt::NonModal);
  QEventLoop loop;
  // Records an end that comes before the loop starts. Calling quit() on a loop that is not yet
  // running has no lasting effect, so without this flag exec() could wait for a signal that has
  // already passed.
  bool ended = false;
  const auto connection = QObject::connect(&dialog, &QDialog::finished, &loop, [&] {
    ended = true;
    loop.quit();
  });
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
  if (!ended) loop.exec();
  QObject::disconnect(connection);
  // A dialog may finish with any result code; everything except Accepted is reported as Rejected.
  return dialog.result() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected;
}

NumberGridWidget::NumberGridWidget(NumberGridDialog& model, Look look, QWidget* parent)
    : QWidget(parent), model_(model), look_(look) {
  auto* grid = new QGridLayout;
  const GridLayout cells = LayOutGrid(model_.boxCount(), look_.flow);
  for (int number = 1; number <= model_.boxCount(); ++number) {
    auto* box = new QCheckBox(QString::number(number), this);
    // With a first id of 501, box 3 is named 503. A first id of 0 selects the main grid's
    // numbering, where the ids jump after box 60.
    const int id = look_.firstBoxId > 0 ? look_.firstBoxId + number - 1 : BoxControlId(number);
    box->setObjectName(QString::number(id));
    box->setTristate(look_.threeState);
    const GridCell& cell = cells.cells[static_cast<size_t>(number - 1)];
    grid->addWidget(box, cell.row, cell.column);
    connect(box, &QCheckBox::clicked, this, [this, number] {
      // Qt has already moved the check box to its own next state by now. The model applies its own
      // cycle, and ShowModel must follow so that the screen agrees with it before listeners are
      // told.
      model_.ClickBox(number);
      ShowModel();
      emit boxClicked(number);
    });
    // Boxes are appended in number order, so number n is at index n - 1, as box() and ShowModel
    // expect.
    boxes_.push_back(box);
  }

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(grid);

  if (look_.lotto != LottoField::None) {
    QWidget* label = nullptr;
    if (look_.lotto == LottoField::OneLine) {
      label = new QLabel(QStringLiteral("Numbers In Lotto :"), this);
    } else {
      label = new QWidget(this);
      auto* lines = new QVBoxLayout(label);
      lines->setContentsMargins(0, 0, 0, 0);
      lines->setSpacing(0);
      lines->addWidget(new QLabel(QStringLiteral("Numbers In"), label));
      lines->addWidget(new QLabel(QStringLiteral("Lotto:"), label));
    }
    lotto_ = new QLineEdit(this);
    lotto_->setObjectName(QString::number(kNumbersInLottoId));
    // The text comes from the model alone. The arrows are created here without a connection; the
    // owner reaches them through spinnerUp() and spinnerDown() and calls ShowModel after a step.
    lotto_->setReadOnly(true);
    lotto_->setAlignment(Qt::AlignCenter);
    lotto_->setMaxLength(3);
    lotto_->setFixedWidth(lotto_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    up_ = MakeArrowButton(kSpinnerUpId, QStringLiteral("\u25B2"), this);
    down_ = MakeArrowButton(kSpinnerDownId, QStringLiteral("\u25BC"), this);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(up_);
    arrows->addWidget(down_);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(lotto_);
    row->addLayout(arrows);
    row->addStretch(1);
    layout->addLayout(row);
  }
  ShowModel();
}

void NumberGridWidget::ShowModel() {
  // The list is dropped on purpose: every box is redrawn below, so the call serves only to clear
  // the model's change flags.
  model_.TakeChangedBoxes();
  for (int number = 1; number <= boxCount(); ++number) {
    QCheckBox* box = boxes_[static_cast<size_t>(number - 1)];
    // Keeps the check box from emitting its state signals while the program, not the player, sets
    // it.
    const QSignalBlocker blocker(box);
    box->setCheckState(ToCheckState(model_.box(number), look_.threeState));
  }
  if (lotto_) lotto_->setText(QString::fromStdString(model_.numbersInLottoText()));
}

}  // namespace pelmora
