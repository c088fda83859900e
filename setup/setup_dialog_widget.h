// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The setup dialog on screen, bound to SetupDialog.
#include <QDialog>

#include "setup/setup_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace pelmora::setup {

class SetupDialogWidget final : public QDialog, public SetupView {
  Q_OBJECT

 public:
  // Builds the window; SetUp must follow, with the model made over this view.
  explicit SetupDialogWidget(QWidget* parent = nullptr);

  void Bind(SetupDialog& model);
  // Shows the fields and texts of the model; centres the dialog on the desktop.
  void ShowModel();

  QLineEdit* sourceField() const { return source_; }
  QLineEdit* destinationField() const { return destination_; }
  QLabel* percentText() const { return percent_; }
  QLabel* bytesText() const { return bytes_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* uninstallButton() const { return uninstall_; }
  QWidget* progressBar() const { return bar_; }

  void ShowProgress() override;
  void EndDialog(int result) override;

  // Escape is Cancel; the window has no close button.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void OnOk();

  SetupDialog* model_ = nullptr;
  QLineEdit* source_ = nullptr;
  QLineEdit* destination_ = nullptr;
  QLabel* percent_ = nullptr;
  QLabel* bytes_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* uninstall_ = nullptr;
  QWidget* bar_ = nullptr;
};

}  // namespace pelmora::setup
