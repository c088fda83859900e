// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/winning_numbers_widget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/resources_qt.h"
#include "platform/dialog_look_qt.h"

namespace pelmora {

namespace {

// Puts two modal dialogs on screen as thin views over model objects. A click or a typed date goes
// to the model first; ShowModel then copies the model's state back into the widgets, so what Qt
// changed on its own is overwritten. OK in the winning numbers dialog asks the model for an end
// code, and during that call the model can run the bonus dialog through the callback handed to it
// at construction. The end code 0 keeps the dialog open, and Run turns the dialog's result into
// one of the three closing codes.
Qt::CheckState ToCheckState(BoxState state) {
  switch (state) {
    case BoxFree: return Qt::Unchecked;
    case BoxChosen: return Qt::Checked;
    case BoxUnavailable: return Qt::PartiallyChecked;
  }
  // Reached for a value outside the three cases, which then shows as unticked.
  return Qt::Unchecked;
}

// OK and Cancel in a row, OK the default button.
QHBoxLayout* OkCancelRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel) {
  ok = MakeDialogButton(QStringLiteral("OK"), 1, dialog);
  ok->setDefault(true);
  cancel = MakeDialogButton(QStringLiteral("Cancel"), 2, dialog);
  // The row has no parent yet; adding it to a dialog's layout is what gives it an owner.
  auto* row = new QHBoxLayout;
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

}  // namespace

BonusNumberWidget::BonusNumberWidget(ProgramState& state, ClipPlayer& clips, int highest, QWidget* parent,
                                     std::vector<int16_t> keptApart)
    : QDialog(parent), model_(state, clips, highest, std::move(keptApart)) {
  RegisterResources();
  grid_ = new NumberGridWidget(model_.grid(), {true, NumberGridWidget::LottoField::None}, this);
  connect(grid_, &NumberGridWidget::boxClicked, this, [this] { ShowModel(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_);
  layout->addLayout(OkCancelRow(this, ok_, cancel_));
  connect(ok_, &QPushButton::clicked, this, [this] {
    // accept() makes exec() return Accepted, which the caller tests before it reads bonus().
    if (model_.Ok()) accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  ShowModel();
  // The size is fixed last, when the layout holds its widgets and they already show the model.
  MakeFixedSizeDialog(*this);
}

void BonusNumberWidget::ShowModel() {
  grid_->ShowModel();
  setWindowTitle(QString::fromStdString(model_.grid().caption()));
}

WinningNumbersWidget::WinningNumbersWidget(ProgramState& state, ClipPlayer& clips, PickServices& picks,
                                           MessageBox& messages, int kind, int highest, const std::string& today,
                                           QWidget* parent)
    : QDialog(parent),
      state_(state),
      clips_(clips),
      picks_(picks),
      model_(state, clips,
             WinningNumbersDialog::Services{
                 messages,
                 [this](const std::vector<int16_t>& drawn, int bonusHighest) -> std::optional<int16_t> {
                   // Built anew at each call, so the numbers kept apart are those of the drawing
                   // being entered now. Cancel gives nullopt, which the model answers by staying
                   // open.
                   BonusNumberWidget bonus(state_, clips_, bonusHighest, this,
                                           BonusNumbersKeptApart(state_.database, drawn));
                   if (bonus.exec() != QDialog::Accepted) return std::nullopt;
                   return bonus.model().bonus();
                 },
                 static_cast<QWidget*>(this)},
             kind, highest, today) {
  RegisterResources();
  picks_.owner = static_cast<QWidget*>(this);

  grid_ = new NumberGridWidget(model_.grid(), {true, NumberGridWidget::LottoField::None}, this);
  connect(grid_, &NumberGridWidget::boxClicked, this, [this] { ShowModel(); });
  // The second drum's numbers after the main ones, in a grid of their own
  // under the game's name for them.
  QGroupBox* extraGroup = nullptr;
  // Without a second drum extraGroup and extraGrid_ both stay null; the layout code below and
  // ShowModel test for that.
  if (WinningNumbersGrid* extra = model_.extraGrid()) {
    extraGroup = new QGroupBox(QString::fromStdString(model_.extraName()), this);
    extraGrid_ = new NumberGridWidget(
        *extra, {true, NumberGridWidget::LottoField::None, kFirstExtraBoxId, GridFlow::Rows}, extraGroup);
    // In rows of ten, packed to the left however wide the main grid is.
    auto* extraLayout = new QHBoxLayout(extraGroup);
    extraLayout->addWidget(extraGrid_);
    extraLayout->addStretch(1);
    connect(extraGrid_, &NumberGridWidget::boxClicked, this, [this] { ShowModel(); });
  }

  date_ = new QLineEdit(this);
  date_->setObjectName(QString::number(kDateFieldId));
  // No length limit on the field itself: it would cut a paste silently; a
  // date longer than kDateFieldLength is refused at OK.
  date_->setPlaceholderText(QString::fromUtf8(kDateFormText));
  date_->setToolTip(QStringLiteral("Written %1").arg(QString::fromUtf8(kDateFormText)));
  // textEdited reports the player's typing but not setText, so the date ShowModel writes into the
  // field does not come back here as an edit.
  connect(date_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.SetDateText(text.toStdString()); });
  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(new QLabel(QStringLiteral("Lotto Date:"), this));
  dateRow->addWidget(date_);
  auto* form = new QLabel(QStringLiteral("(%1)").arg(QString::fromUtf8(kDateFormText)), this);
  form->setEnabled(false);
  dateRow->addWidget(form);
  dateRow->addWidget(new QLabel(QStringLiteral("mm/dd/yy"), this));
  dateRow->addStretch(1);

  update_ = new QCheckBox(QStringLiteral("Update Database"), this);
  update_->setObjectName(QString::number(kUpdateDatabaseBoxId));
  // The third state is needed to show BoxUnavailable. It also makes Qt step through three states
  // on a click: an unticked box first becomes partially checked. With a database open the model
  // says ticked, and ShowModel replaces Qt's state with that.
  update_->setTristate(true);
  connect(update_, &QCheckBox::clicked, this, [this] {
    model_.ClickUpdateDatabase();
    ShowModel();
  });

  simulate_ = MakeDialogButton(QStringLiteral("Simulate"), kSimulateButtonId, this);
  connect(simulate_, &QPushButton::clicked, this, [this] {
    model_.Simulate(picks_);
    ShowModel();
  });

  auto* buttons = OkCancelRow(this, ok_, cancel_);
  // Both go in at position 0, so the later one ends up first: Update Database, Simulate, OK,
  // Cancel.
  buttons->insertWidget(0, simulate_);
  buttons->insertWidget(0, update_);
  connect(ok_, &QPushButton::clicked, this, [this] {
    const int code = model_.Ok();
    // Shown again before closing, because a refused date puts another text in the model and the
    // dialog then stays open with it.
    ShowModel();
    if (code != kEndStayOpen) done(code);
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_);
  if (extraGroup) layout->addWidget(extraGroup);
  layout->addLayout(dateRow);
  layout->addLayout(buttons);
  ShowModel();
  MakeFixedSizeDialog(*this);
}

int WinningNumbersWidget::Run() {
  const int code = exec();
  // Cancel, Escape and the window's close button end exec() with QDialog::Rejected, which is 0.
  // That is also the value of kEndStayOpen, so anything but 1 or 14 is reported as 2.
  return code == kEndOk || code == kEndUpdateDatabase ? code : kEndCancel;
}

void WinningNumbersWidget::ShowModel() {
  grid_->ShowModel();
  if (extraGrid_) extraGrid_->ShowModel();
  // Enter does nothing until the numbers are all there.
  ok_->setEnabled(model_.okEnabled());
  setWindowTitle(QString::fromStdString(model_.caption()));
  // Written only when the texts differ: setText moves the cursor to the end, which would disturb a
  // date being typed.
  if (date_->text().toStdString() != model_.dateText()) date_->setText(QString::fromStdString(model_.dateText()));
  // Keeps the box from sending signals while the model's state is written into it; they work again
  // when the function returns.
  const QSignalBlocker blocker(update_);
  update_->setCheckState(ToCheckState(model_.updateDatabase()));
}

}  // namespace pelmora
