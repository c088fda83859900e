// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/make_wheel_widget.h"
#include "platform/dialog_look_qt.h"

#include <algorithm>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pelmora {

namespace {

// Builds the form of the Make Wheel dialog with Qt and carries its entries to the model, which
// does the checking, searching and saving. The fields start from the model's values and are read
// back only when Make is pressed, so the model knows nothing of edits before that. Make then shows
// the model's refusal or its results in message boxes, and closes the dialog only when a wheel was
// saved.
QSpinBox* Spin(QWidget* parent, int low, int high, int value) {
  auto* spin = new QSpinBox(parent);
  // The range goes in before the value, since QSpinBox clamps a value to its current range, 0 to
  // 99 by default: 120 set first would become 99.
  spin->setRange(low, high);
  spin->setValue(value);
  return spin;
}

}  // namespace

MakeWheelWidget::MakeWheelWidget(ProgramState& state, int pick, MessageBox& messages,
                                 ProcessingDialog& notice, QWidget* parent, MakeWheelFilterSource filters)
    : QDialog(parent), model_(state, pick, std::move(filters)), messages_(messages), notice_(notice) {
  setWindowTitle(kMakeWheelTitle);
  numbers_ = Spin(this, 5, kMaxNumbersToWheel, model_.numbers());
  pick_ = Spin(this, 5, 7, model_.pick());
  // The ranges of the fields do not depend on one another, so 5 if 3 can be entered; the model
  // refuses it when Make is pressed.
  match_ = Spin(this, 1, 6, model_.match());
  if_ = Spin(this, 1, 6, model_.ifCount());
  seconds_ = Spin(this, 1, 3600, model_.seconds());
  auto* form = new QFormLayout;
  form->addRow(kMakeWheelNumbersText, numbers_);
  form->addRow(kMakeWheelPickText, pick_);
  form->addRow(kMakeWheelMatchText, match_);
  form->addRow(kMakeWheelIfText, if_);
  form->addRow(kMakeWheelSecondsText, seconds_);
  playerNumbers_ = new QLineEdit(this);
  playerNumbers_->setPlaceholderText(QStringLiteral("1 to N"));
  form->addRow(kMakeWheelPlayerNumbersText, playerNumbers_);
  keys_ = new QLineEdit(this);
  keys_->setPlaceholderText(QStringLiteral("none"));
  form->addRow(kMakeWheelKeysText, keys_);
  filterChoice_ = new QComboBox(this);
  // The order is relied on by index below: 1 and 2 when greying items, 2 for the file field and
  // Browse, and all three in the array in Make().
  filterChoice_->addItems({kMakeWheelNoFilters, kMakeWheelOptionFilters, kMakeWheelFileFilters});
  const bool canFilter = static_cast<bool>(model_.filterSource().keep);
  // Greyed where there is nothing to choose.
  if (auto* items = qobject_cast<QStandardItemModel*>(filterChoice_->model())) {
    items->item(1)->setEnabled(canFilter && model_.filterSource().optionsHaveFilters);
    items->item(2)->setEnabled(canFilter);
  }
  filterFile_ = new QLineEdit(this);
  filterFile_->setPlaceholderText(QStringLiteral("*.flt"));
  // Set by hand because the first item was selected before the signal below is connected.
  filterFile_->setEnabled(false);
  connect(filterChoice_, &QComboBox::currentIndexChanged, this,
          [this](int index) { filterFile_->setEnabled(index == 2); });
  form->addRow(kMakeWheelFiltersText, filterChoice_);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(filterFile_);
  browse_ = new QPushButton(kMakeWheelBrowseText, this);
  // Push buttons in a QDialog are auto-default, so Enter would press Browse while it has the
  // focus; without that, Enter goes to Make.
  browse_->setAutoDefault(false);
  // The click handler uses `files` without a null check and relies on the button being disabled
  // when there is none.
  browse_->setEnabled(canFilter && model_.filterSource().files != nullptr);
  fileRow->addWidget(browse_);
  form->addRow(QString(), fileRow);
  connect(browse_, &QPushButton::clicked, this, [this] {
    const MakeWheelFilterSource& source = model_.filterSource();
    const auto chosen = source.files->OpenFile(kMakeWheelBrowseCaption, source.folder, kMakeWheelFilterPattern);
    if (!chosen) return;
    // Also enables the file field, through the index signal connected above.
    filterChoice_->setCurrentIndex(2);
    filterFile_->setText(QString::fromStdString(*chosen));
  });

  auto* buttons = new QDialogButtonBox(this);
  make_ = buttons->addButton(QStringLiteral("Make"), QDialogButtonBox::AcceptRole);
  make_->setDefault(true);
  buttons->addButton(QDialogButtonBox::Cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);

  // Goes to Make() rather than to accept(), so a refusal or a cancelled search can leave the
  // dialog open with its entries intact.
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
  model_.SetPlayerNumbers(playerNumbers_->text().toStdString());
  model_.SetKeys(keys_->text().toStdString());
  const MakeWheelFilterChoice choices[] = {MakeWheelFilterChoice::None, MakeWheelFilterChoice::Options,
                                           MakeWheelFilterChoice::File};
  // A combo box with nothing selected has index -1, which the clamp turns into no filters. The
  // file text is passed whatever the choice; the model reads it only for the file choice.
  model_.SetFilters(choices[std::clamp(filterChoice_->currentIndex(), 0, 2)], filterFile_->text().toStdString());
  // Asked after all the setters, as the refusal depends on the fields together, and before the
  // notice opens.
  const std::string problem = model_.Problem();
  if (!problem.empty()) {
    messages_.Show(this, problem, kMakeWheelTitle, kStyleExclamation);
    return;
  }
  const MakeWheelOutcome outcome = model_.Make(notice_);
  if (outcome.saved) {
    // After Cancel the player is told which wheel was kept.
    if (!outcome.message.empty()) messages_.Show(this, outcome.message, kMakeWheelTitle, kStyleInformation);
    // Stored before accept() ends the dialog, so the name is there for whoever opened it.
    madeFile_ = outcome.fileName;
    // What a filtered or keyed wheel keeps, with its numbers.
    if (!outcome.kept.empty()) messages_.Show(this, outcome.kept, kMakeWheelTitle, kStyleInformation);
    if (!outcome.note.empty()) messages_.Show(this, outcome.note, kMakeWheelTitle, kStyleInformation);
    accept();
    return;
  }
  // Cancelled before any wheel was found: the dialog stays open.
  if (!outcome.message.empty()) messages_.Show(this, outcome.message, kMakeWheelTitle, kStyleExclamation);
}

}  // namespace pelmora
