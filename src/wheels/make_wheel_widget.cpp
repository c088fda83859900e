// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/make_wheel_widget.h"
#include "platform/dialog_look_qt.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pelmora {

namespace {

QSpinBox* Spin(QWidget* parent, int low, int high, int value) {
  auto* spin = new QSpinBox(parent);
  spin->setRange(low, high);
  spin->setValue(value);
  return spin;
}

}  // namespace

MakeWheelWidget::MakeWheelWidget(ProgramState& state, int pick, MessageBox& messages,
                                 ProcessingDialog& notice, QWidget* parent)
    : QDialog(parent), model_(state, pick), messages_(messages), notice_(notice) {
  setWindowTitle(kMakeWheelTitle);
  numbers_ = Spin(this, 5, kMaxNumbersToWheel, model_.numbers());
  pick_ = Spin(this, 5, 7, model_.pick());
  match_ = Spin(this, 1, 6, model_.match());
  if_ = Spin(this, 1, 6, model_.ifCount());
  seconds_ = Spin(this, 1, 3600, model_.seconds());
  auto* form = new QFormLayout;
  form->addRow(kMakeWheelNumbersText, numbers_);
  form->addRow(kMakeWheelPickText, pick_);
  form->addRow(kMakeWheelMatchText, match_);
  form->addRow(kMakeWheelIfText, if_);
  form->addRow(kMakeWheelSecondsText, seconds_);

  auto* buttons = new QDialogButtonBox(this);
  make_ = buttons->addButton(QStringLiteral("Make"), QDialogButtonBox::AcceptRole);
  make_->setDefault(true);
  buttons->addButton(QDialogButtonBox::Cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, &MakeWheelWidget::Make);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  MakeFixedSizeDialog(*this);
}

void MakeWheelWidget::Make() {
  model_.SetNumbers(numbers_->value());
  model_.SetPick(pick_->value());
  model_.SetMatch(match_->value());
  model_.SetIf(if_->value());
  model_.SetSeconds(seconds_->value());
  const std::string problem = model_.Problem();
  if (!problem.empty()) {
    messages_.Show(this, problem, kMakeWheelTitle, kStyleExclamation);
    return;
  }
  const MakeWheelOutcome outcome = model_.Make(notice_);
  if (outcome.saved) {
    // After Cancel the player is told which wheel was kept.
    if (!outcome.message.empty()) messages_.Show(this, outcome.message, kMakeWheelTitle, kStyleInformation);
    madeFile_ = outcome.fileName;
    if (!outcome.note.empty()) messages_.Show(this, outcome.note, kMakeWheelTitle, kStyleInformation);
    accept();
    return;
  }
  // Cancelled before any wheel was found: the dialog stays open.
  if (!outcome.message.empty()) messages_.Show(this, outcome.message, kMakeWheelTitle, kStyleExclamation);
}

}  // namespace pelmora
