// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/insert_bonus_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "platform/resources_qt.h"
#include "wheels/number_grid.h"
#include "wheels/number_grid_widget.h"
#include "platform/dialog_look_qt.h"

namespace pelmora {

// Each button runs one step of the model and then ShowModel brings the ticket and the field up to
// date; typing goes the other way, straight into the model.
InsertBonusWidget::InsertBonusWidget(ProgramState& state, ClipPlayer& clips, PickServices& picks, HelpViewer& help,
                                     QWidget* parent)
    : QDialog(parent), model_(state, clips, picks), help_(help) {
  RegisterResources();
  setWindowTitle(kInsertBonusTitle);
  // The model holds the same services by reference, so the messages of Hot and Cold get this
  // dialog as their owner.
  picks.owner = static_cast<QWidget*>(this);

  ticket_ = new QLabel(this);
  ticket_->setObjectName(QString::number(kTicketTextId));
  ticket_->setAlignment(Qt::AlignCenter);
  bonus_ = new QLineEdit(this);
  bonus_->setObjectName(QString::number(kBonusFieldId));
  bonus_->setMaxLength(model_.fieldLength());
  bonus_->setFixedWidth(bonus_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
  // textEdited is sent for the user's typing but not for setText, so ShowModel filling the field
  // does not come back here as an entry.
  connect(bonus_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.SetBonusText(text.toStdString()); });
  auto* bonusRow = new QHBoxLayout;
  bonusRow->addStretch(1);
  bonusRow->addWidget(new QLabel(QString::fromStdString(model_.fieldLabel()), this));
  bonusRow->addWidget(bonus_);
  bonusRow->addStretch(1);

  struct Button {
    const char* text;
    int id;
    std::function<void()> step;
  };
  const Button steps[] = {
      {"&Previous", kPreviousButtonId, [this] { model_.Previous(); }},
      {"&Next", kNextButtonId, [this] { model_.Next(); }},
      {"Change&All", kChangeAllButtonId, [this] { model_.ChangeAll(); }},
      {"Hot", kHotButtonId, [this] { model_.Hot(); }},
      {"Cold", kColdButtonId, [this] { model_.Cold(); }},
      {"Quick", kQuickButtonId, [this] { model_.Quick(); }},
  };
  auto* row = new QHBoxLayout;
  for (const Button& step : steps) {
    QPushButton* button = MakeDialogButton(QString::fromUtf8(step.text), step.id, this);
    // The step is copied into the handler because the steps array is gone once the constructor
    // returns.
    connect(button, &QPushButton::clicked, this, [this, run = step.step] {
      run();
      ShowModel();
    });
    row->addWidget(button);
  }
  auto* ok = MakeDialogButton(QStringLiteral("OK"), 1, this);
  // Enter presses OK, so a number typed last is taken along by the model's Ok.
  ok->setDefault(true);
  auto* cancel = MakeDialogButton(QStringLiteral("Cancel"), 2, this);
  auto* helpButton = MakeDialogButton(QStringLiteral("Help"), 998, this);
  connect(ok, &QPushButton::clicked, this, [this] {
    // The set is updated before the dialog closes, so it already holds the new numbers when Run
    // returns true.
    model_.Ok();
    accept();
  });
  // Cancel needs no undoing: the changes so far are in the model's working copy alone.
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(helpButton, &QPushButton::clicked, this, [this] { help_.ShowContext(kInsertBonusHelpContext); });
  auto* ends = new QHBoxLayout;
  for (QPushButton* button : {ok, cancel, helpButton}) ends->addWidget(button);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ticket_);
  layout->addLayout(bonusRow);
  layout->addLayout(row);
  layout->addLayout(ends);
  ShowModel();
  MakeFixedSizeDialog(*this);
}

// Looks among the direct children for the id as an object name; null when no button bears it.
QPushButton* InsertBonusWidget::button(int id) const {
  return findChild<QPushButton*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

bool InsertBonusWidget::Run() { return exec() == QDialog::Accepted; }

void InsertBonusWidget::ShowModel() {
  ticket_->setText(QString::fromStdString(model_.ticketText()));
  // Setting the text moves the cursor to the end and drops the undo history, so an unchanged field
  // is left alone.
  if (bonus_->text().toStdString() != model_.bonusText()) bonus_->setText(QString::fromStdString(model_.bonusText()));
}

}  // namespace pelmora
