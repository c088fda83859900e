// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/pick_options_widget.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/dialog_look_qt.h"

namespace pelmora {

namespace {

// Puts a PickOptionsDialog on screen with Qt. The constructor builds the controls from the model's
// values and then connects them, so that later clicks and edits go straight into the model, which
// the widget holds as its own member. The radios differ by template: numbers and pairs for the
// picks, Yes and No for the statistics. OK asks the model to check and store; the dialog closes on
// success and otherwise shows the model's reason. The ProgramState and ClipPlayer that the model
// refers to must outlive the widget.
QString Text(const std::string& text) { return QString::fromStdString(text); }

QRadioButton* Radio(const QString& text, int id, QWidget* parent) {
  auto* radio = new QRadioButton(text, parent);
  radio->setObjectName(QString::number(id));
  return radio;
}

QLineEdit* DateEdit(int id, const std::string& text, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::number(id));
  // The limit is set before the text, so a longer initial text would be cut to eight characters as
  // well.
  edit->setMaxLength(kDateEditLength);
  edit->setPlaceholderText(QString::fromUtf8(kDateFormText));
  edit->setToolTip(QStringLiteral("Written %1").arg(QString::fromUtf8(kDateFormText)));
  edit->setText(Text(text));
  return edit;
}

}  // namespace

PickOptionsWidget::PickOptionsWidget(PickOptionsDialog model, QWidget* parent)
    : QDialog(parent), model_(std::move(model)) {
  setObjectName(QString::number(model_.templateId()));
  setWindowTitle(Text(model_.caption()));
  auto* layout = new QVBoxLayout(this);

  if (!model_.isStatistics()) {
    auto* group = new QButtonGroup(this);
    numbers_ = Radio(Text(model_.numbersRadioText()), kNumbersRadioId, this);
    pairs_ = Radio(Text(model_.pairsRadioText()), kPairsRadioId, this);
    group->addButton(numbers_);
    group->addButton(pairs_);
    numbers_->setChecked(model_.numbersChecked());
    pairs_->setChecked(model_.pairsChecked());
    // Unlike toggled, clicked is not sent by setChecked, so filling in the radios above plays no
    // click sound.
    connect(numbers_, &QRadioButton::clicked, this, [this] { model_.ClickNumbers(); });
    connect(pairs_, &QRadioButton::clicked, this, [this] { model_.ClickPairs(); });
    layout->addWidget(numbers_);
    layout->addWidget(pairs_);
  }

  auto* entries = new QGroupBox(QStringLiteral("Use Entries"), this);
  auto* dates = new QVBoxLayout(entries);
  start_ = DateEdit(kStartDateEditId, model_.startDateText(), entries);
  end_ = DateEdit(kEndDateEditId, model_.endDateText(), entries);
  dates->addWidget(new QLabel(QStringLiteral("Starting With :"), entries));
  dates->addWidget(start_);
  dates->addWidget(new QLabel(QStringLiteral("Ending With :"), entries));
  dates->addWidget(end_);
  auto* form = new QLabel(QStringLiteral("(%1)").arg(QString::fromUtf8(kDateFormText)), entries);
  form->setEnabled(false);
  dates->addWidget(form);
  layout->addWidget(entries);
  refusal_ = new QLabel(this);
  refusal_->setWordWrap(true);
  // The reason can quote what was typed, so it is shown as plain text: a typed "<b>" appears as it
  // stands and is not read as markup.
  refusal_->setTextFormat(Qt::PlainText);
  refusal_->setStyleSheet(QStringLiteral("color: rgb(160, 0, 0)"));
  refusal_->hide();
  layout->addWidget(refusal_);
  // textChanged also fires when code calls setText, so the model follows changes made through
  // edit() as well as typing.
  connect(start_, &QLineEdit::textChanged, this, [this](const QString& t) { model_.SetStartDateText(t.toStdString()); });
  connect(end_, &QLineEdit::textChanged, this, [this](const QString& t) { model_.SetEndDateText(t.toStdString()); });

  if (model_.isStatistics()) {
    layout->addWidget(new QLabel(QStringLiteral("Use Bonus Number in Analysis ?"), this));
    auto* group = new QButtonGroup(this);
    bonusYes_ = Radio(QStringLiteral("&Yes"), kBonusYesRadioId, this);
    bonusNo_ = Radio(QStringLiteral("&No"), kBonusNoRadioId, this);
    group->addButton(bonusYes_);
    group->addButton(bonusNo_);
    bonusYes_->setChecked(model_.bonusYesChecked());
    bonusNo_->setChecked(model_.bonusNoChecked());
    connect(bonusYes_, &QRadioButton::clicked, this, [this] { model_.ClickBonusYes(); });
    connect(bonusNo_, &QRadioButton::clicked, this, [this] { model_.ClickBonusNo(); });
    auto* row = new QHBoxLayout;
    row->addWidget(bonusYes_);
    row->addWidget(bonusNo_);
    layout->addLayout(row);
  }

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("1"));
  // Enter in a date edit presses the default button and so runs the same checks as a click on OK.
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("2"));
  connect(ok_, &QPushButton::clicked, this, [this] { Ok(); });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    model_.Cancel();
    reject();
  });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  MakeFixedSizeDialog(*this);
}

// Null also for a known id whose pair this template does not build: 20 and 21 in the pick dialogs,
// 101 and 102 in the statistics dialog.
QRadioButton* PickOptionsWidget::radio(int id) const {
  switch (id) {
    case kNumbersRadioId: return numbers_;
    case kPairsRadioId: return pairs_;
    case kBonusYesRadioId: return bonusYes_;
    case kBonusNoRadioId: return bonusNo_;
    default: return nullptr;
  }
}

QLineEdit* PickOptionsWidget::edit(int id) const {
  if (id == kEndDateEditId) return end_;
  if (id == kStartDateEditId) return start_;
  return nullptr;
}

void PickOptionsWidget::Ok() {
  // A refused OK leaves the dialog open and says why under the dates.
  if (model_.Ok()) {
    accept();
    return;
  }
  // The text stays until the next refusal replaces it; editing a date does not clear it.
  refusal_->setText(QString::fromStdString(model_.refusal()));
  refusal_->show();
}

}  // namespace pelmora
