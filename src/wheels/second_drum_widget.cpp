// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/second_drum_widget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace pelmora {

namespace {

// Ten boxes a row, as the main grid.
constexpr int kBoxesPerRow = 10;

}  // namespace

// Keeps a reference to the choice, not a copy, so the choice must outlive the widget. A click
// changes the model first and then emits changed(), so a listener already sees the new numbers.
SecondDrumWidget::SecondDrumWidget(SecondDrumChoice& choice, QWidget* parent)
    : QGroupBox(QString::fromStdString(choice.game().name.empty() ? std::string("Second drum") : choice.game().name),
                parent),
      choice_(choice) {
  auto* grid = new QGridLayout;
  for (int number = 1; number <= choice_.game().highest; ++number) {
    auto* box = new QCheckBox(QString::number(number), this);
    box->setObjectName(QStringLiteral("extra%1").arg(number));
    // Zero-based row and column: number 10 gives row 0, column 9, and number 11 starts row 1 at
    // column 0.
    grid->addWidget(box, (number - 1) / kBoxesPerRow, (number - 1) % kBoxesPerRow);
    // clicked fires for the user's action but not for setChecked, so ShowModel cannot set off
    // Toggle, which would flip the number back.
    connect(box, &QCheckBox::clicked, this, [this, number] {
      choice_.Toggle(number);
      emit changed();
    });
    // Number n sits at index n - 1; box() and ShowModel both count on this order.
    boxes_.push_back(box);
  }
  each_ = new QRadioButton(QString::fromUtf8(kExtraPlayEachText), this);
  spread_ = new QRadioButton(QString::fromUtf8(kExtraPlaySpreadText), this);
  connect(each_, &QRadioButton::clicked, this, [this] {
    choice_.SetPlay(ExtraPlay::Each);
    emit changed();
  });
  connect(spread_, &QRadioButton::clicked, this, [this] {
    choice_.SetPlay(ExtraPlay::Spread);
    emit changed();
  });
  summary_ = new QLabel(this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(each_);
  layout->addWidget(spread_);
  layout->addWidget(summary_);
  ShowModel(0);
}

// Null for a number outside the drum, so callers must test the result.
QCheckBox* SecondDrumWidget::box(int number) const {
  return number >= 1 && number <= static_cast<int>(boxes_.size()) ? boxes_[static_cast<size_t>(number - 1)] : nullptr;
}

void SecondDrumWidget::ShowModel(long long tickets) {
  for (size_t i = 0; i < boxes_.size(); ++i) {
    const QSignalBlocker block(boxes_[i]);
    boxes_[i]->setChecked(choice_.chosen(static_cast<int>(i) + 1));
  }
  // The two radios share a parent and exclude each other, so checking one unchecks the other; both
  // are silenced.
  const QSignalBlocker blockEach(each_);
  const QSignalBlocker blockSpread(spread_);
  (choice_.play() == ExtraPlay::Each ? each_ : spread_)->setChecked(true);
  summary_->setText(QString::fromStdString(choice_.Text(tickets)));
}

}  // namespace pelmora
