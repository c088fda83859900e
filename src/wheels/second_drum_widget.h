// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The second drum's part of a number dialog on screen: a box for each of
// its numbers under the game's name for them, the way to play them (each or
// spread) and a line saying what the tickets become; bound to
// SecondDrumChoice.
#include <QGroupBox>

#include <vector>

#include "wheels/second_drum.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace pelmora {

class SecondDrumWidget final : public QGroupBox {
  Q_OBJECT

 public:
  explicit SecondDrumWidget(SecondDrumChoice& choice, QWidget* parent = nullptr);

  QCheckBox* box(int number) const;
  QRadioButton* eachRadio() const { return each_; }
  QRadioButton* spreadRadio() const { return spread_; }
  QLabel* summary() const { return summary_; }

  // Reads the boxes, the radios and the summary back from the model;
  // `tickets` is how many tickets the choice is played over (0 while not known).
  void ShowModel(long long tickets);

 signals:
  void changed();

 private:
  SecondDrumChoice& choice_;
  std::vector<QCheckBox*> boxes_;
  QRadioButton* each_ = nullptr;
  QRadioButton* spread_ = nullptr;
  QLabel* summary_ = nullptr;
};

}  // namespace pelmora
