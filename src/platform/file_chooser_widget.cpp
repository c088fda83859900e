// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_chooser_widget.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace pelmora {

// The constructor builds the controls and wires them to a binding that is still empty; Connect
// fills it later and shows the model for the first time. From then on the model holds the state: a
// click is passed to it, and the controls are redrawn from its answers. Choosing a row renews only
// the description and the OK button, while choosing a pick size reloads the list as well.
FileChooserWidget::FileChooserWidget(const FileChooserTexts& texts, QWidget* parent, const QString& pick7)
    : QDialog(parent) {
  setWindowTitle(texts.title);

  auto* listLabel = new QLabel(texts.listLabel, this);
  list_ = new QListWidget(this);
  list_->setObjectName("208");
  listLabel->setBuddy(list_);

  auto* group = new QGroupBox(texts.typeGroup, this);
  pick5_ = new QRadioButton(texts.pick5, group);
  pick5_->setObjectName("206");
  pick6_ = new QRadioButton(texts.pick6, group);
  pick6_->setObjectName("205");
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(pick5_);
  groupLayout->addWidget(pick6_);
  if (!pick7.isEmpty()) {
    pick7_ = new QRadioButton(pick7, group);
    pick7_->setObjectName("204");
    groupLayout->addWidget(pick7_);
  }

  auto* captions = new QLabel(texts.captions, this);
  captions->setObjectName("65534");
  captions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  description_ = new QLabel(this);
  description_->setObjectName("9");
  description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  description_->setTextFormat(Qt::PlainText);
  // Half the width of the string: 24 characters give room for 12 "W"s, which holds more letters of
  // ordinary text.
  description_->setMinimumWidth(fontMetrics().horizontalAdvance(QString(texts.descriptionChars, 'W')) / 2);

  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(QDialogButtonBox::Ok);
  buttons->addButton(QDialogButtonBox::Cancel);
  help_ = buttons->addButton(QDialogButtonBox::Help);
  help_->setObjectName("998");
  ok_->setDefault(true);

  auto* left = new QVBoxLayout;
  left->addWidget(listLabel);
  left->addWidget(list_);
  right_ = new QVBoxLayout;
  right_->addWidget(group);
  auto* descriptionRow = new QHBoxLayout;
  descriptionRow->addWidget(captions);
  descriptionRow->addWidget(description_, 1);
  right_->addLayout(descriptionRow);
  right_->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addLayout(left, 1);
  top->addLayout(right_, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  buttonRow_ = new QHBoxLayout;
  buttonRow_->addWidget(buttons, 1);
  layout->addLayout(buttonRow_);

  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Calling an empty std::function throws, so the handlers test theirs first; signals can arrive
    // before Connect has run.
    if (!model_.select) return;
    model_.select(row);
    ShowDescription();
  });
  // The clicked signal comes from the user's click and not from setChecked, so ShowModel can set
  // the radios without running these handlers again.
  connect(pick5_, &QRadioButton::clicked, this, [this] {
    if (!model_.clickPick5) return;
    model_.clickPick5();
    ShowModel();
  });
  connect(pick6_, &QRadioButton::clicked, this, [this] {
    if (!model_.clickPick6) return;
    model_.clickPick6();
    ShowModel();
  });
  if (pick7_) {
    connect(pick7_, &QRadioButton::clicked, this, [this] {
      if (!model_.clickPick7) return;
      model_.clickPick7();
      ShowModel();
    });
  }
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    // The dialog closes only when the model agrees; otherwise it stays open with its controls as
    // they were.
    if (model_.ok && model_.ok()) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] {
    if (model_.help) model_.help();
  });
  list_->setFocus();
}

void FileChooserWidget::AddBelowDescription(QWidget* widget) {
  // Before the stretch that keeps the column at the top.
  right_->insertWidget(right_->count() - 1, widget);
}

// The functions made by Bind refer to the model and the help viewer without owning them, so both
// must live as long as the chooser can call them. All but the two for Pick 7 must be set, since
// ShowModel calls them untested.
void FileChooserWidget::Connect(Binding binding) {
  model_ = std::move(binding);
  ShowModel();
}

void FileChooserWidget::AddButtonAfterHelp(QPushButton* button) { buttonRow_->addWidget(button); }

void FileChooserWidget::ShowChosen() { ShowModel(); }

void FileChooserWidget::ShowModel() {
  {
    // Clearing, filling and setting the row would each be able to emit currentRowChanged and so
    // change the model's selection while it is being shown. The blocker ends with this scope, so
    // later choices reach the model again.
    const QSignalBlocker blockList(list_);
    list_->clear();
    for (const std::string& name : model_.files()) list_->addItem(QString::fromStdString(name));
    list_->setCurrentRow(model_.selected());
  }
  FitListToNames();
  pick5_->setChecked(model_.pick5Checked());
  pick6_->setChecked(model_.pick6Checked());
  // The radio depends on the constructor's text and the function on the model's type, so either
  // can be there without the other.
  if (pick7_ && model_.pick7Checked) pick7_->setChecked(model_.pick7Checked());
  ShowDescription();
}

// Wide enough for the longest name beside the scroll bar, never narrower
// than the caption "File Name" over it.
void FileChooserWidget::FitListToNames() {
  const QFontMetrics metrics = list_->fontMetrics();
  // Twelve "n"s are the least width, which also serves an empty list.
  int widest = metrics.horizontalAdvance(QString(12, 'n'));
  for (int row = 0; row < list_->count(); ++row) {
    widest = std::max(widest, metrics.horizontalAdvance(list_->item(row)->text()));
  }
  // Space for the scroll bar is reserved even when it is hidden, so its appearance does not cover
  // the names.
  const int chrome = 2 * list_->frameWidth() + list_->verticalScrollBar()->sizeHint().width() +
                     metrics.horizontalAdvance(QStringLiteral("  "));
  list_->setMinimumWidth(widest + chrome);
}

void FileChooserWidget::ShowDescription() {
  description_->setText(QString::fromStdString(model_.description()));
  ok_->setEnabled(model_.okEnabled());
  // Called last, so an override finds the new description and the OK state already in place.
  DescriptionShown();
}

}  // namespace pelmora
