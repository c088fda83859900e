// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Make Wheel dialog on screen: N, the pick, the guarantee and the time
// to search, bound to MakeWheelDialog; Make runs the search behind the
// cancellable notice and closes the dialog once the wheel is saved.
#include <QDialog>
#include <string>

#include "platform/message_box.h"
#include "platform/processing_dialog.h"
#include "wheels/make_wheel_dialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace pelmora {

class MakeWheelWidget final : public QDialog {
  Q_OBJECT

 public:
  MakeWheelWidget(ProgramState& state, int pick, MessageBox& messages, ProcessingDialog& notice,
                  QWidget* parent = nullptr, MakeWheelFilterSource filters = {});

  const MakeWheelDialog& model() const { return model_; }
  // The bare name of the wheel saved, once the dialog was accepted.
  const std::string& madeFile() const { return madeFile_; }
  QSpinBox* numbers() const { return numbers_; }
  QSpinBox* pick() const { return pick_; }
  QSpinBox* match() const { return match_; }
  QSpinBox* ifCount() const { return if_; }
  QSpinBox* seconds() const { return seconds_; }
  QLineEdit* playerNumbers() const { return playerNumbers_; }
  QLineEdit* keys() const { return keys_; }
  // None, those of Options > Filters..., a filter file (named beside it).
  QComboBox* filterChoice() const { return filterChoice_; }
  QLineEdit* filterFile() const { return filterFile_; }
  QPushButton* browse() const { return browse_; }
  QPushButton* makeButton() const { return make_; }

 private:
  void Make();

  MakeWheelDialog model_;
  MessageBox& messages_;
  ProcessingDialog& notice_;
  std::string madeFile_;
  QSpinBox* numbers_ = nullptr;
  QSpinBox* pick_ = nullptr;
  QSpinBox* match_ = nullptr;
  QSpinBox* if_ = nullptr;
  QSpinBox* seconds_ = nullptr;
  QLineEdit* playerNumbers_ = nullptr;
  QLineEdit* keys_ = nullptr;
  QComboBox* filterChoice_ = nullptr;
  QLineEdit* filterFile_ = nullptr;
  QPushButton* browse_ = nullptr;
  QPushButton* make_ = nullptr;
};

}  // namespace pelmora
