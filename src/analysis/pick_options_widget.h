// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options dialogs on screen: template 995 for the hot and cold picks and
// template 992 for the statistics, bound to PickOptionsDialog. Controls are
// named by their ids ("101", "102", "20", "21", "12", "15", "1", "2").
#include <QDialog>

class QLabel;

#include "analysis/pick_options.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pelmora {

class PickOptionsWidget final : public QDialog {
  Q_OBJECT

 public:
  PickOptionsWidget(PickOptionsDialog model, QWidget* parent = nullptr);

  PickOptionsDialog& model() { return model_; }
  QRadioButton* radio(int id) const;
  QLineEdit* edit(int id) const;
  QPushButton* okButton() const { return ok_; }
  // Why OK was refused, under the dates; hidden until then.
  QLabel* refusalLabel() const { return refusal_; }
  QPushButton* cancelButton() const { return cancel_; }

 private:
  void Ok();

  PickOptionsDialog model_;
  QRadioButton* numbers_ = nullptr;
  QRadioButton* pairs_ = nullptr;
  QRadioButton* bonusYes_ = nullptr;
  QRadioButton* bonusNo_ = nullptr;
  QLineEdit* end_ = nullptr;
  QLineEdit* start_ = nullptr;
  QPushButton* ok_ = nullptr;
  QLabel* refusal_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace pelmora
