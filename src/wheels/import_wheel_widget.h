// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The import dialogs on screen: Import Wheeling Table (993) bound to
// ImportWheelDialog, Enter Numbers for Wheeling Table (989) bound to
// WheelRowsDialog, and the runner that shows them modally for ImportWheel.
#include <QDialog>
#include <map>

#include "platform/help_viewer.h"
#include "wheels/import_wheel.h"
#include "wheels/import_wheel_dialog.h"
#include "wheels/number_grid_widget.h"
#include "wheels/wheel_rows_dialog.h"

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace pelmora {

class ImportWheelWidget final : public QDialog {
  Q_OBJECT

 public:
  ImportWheelWidget(ImportWheelDialog& model, HelpViewer& help, QWidget* parent = nullptr);

  // The control of template 993 with this id: spinner arrows, radios and the
  // Confirm Guarantee box; null for other ids.
  QAbstractButton* control(int id) const;
  QLineEdit* description() const { return description_; }
  // Fields 10, 20 and 30.
  QLineEdit* field(int id) const;
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* helpButton() const { return help_; }

  // Reads every field, radio and the box back from the model.
  void ShowModel();

  // Escape and the close box end the dialog as Cancel.
  void reject() override;

 private:
  ImportWheelDialog& model_;
  HelpViewer& helpViewer_;
  QLineEdit* description_ = nullptr;
  std::map<int, QLineEdit*> fields_;
  std::map<int, QAbstractButton*> controls_;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
};

class WheelRowsWidget final : public QDialog {
  Q_OBJECT

 public:
  WheelRowsWidget(WheelRowsDialog& model, HelpViewer& help, QWidget* parent = nullptr);
  // The model outlives the widget: it no longer repaints it.
  ~WheelRowsWidget() override;

  QCheckBox* box(int number) const { return grid_->box(number); }
  QPushButton* addButton() const { return add_; }
  QPushButton* doneButton() const { return done_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* helpButton() const { return help_; }

  void ShowModel();

  // Escape and the close box end the dialog as Cancel.
  void reject() override;

 private:
  WheelRowsDialog& model_;
  HelpViewer& helpViewer_;
  NumberGridWidget* grid_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* done_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
};

// Runs the two import dialogs modally over `parent`.
class QtImportDialogRunner final : public ImportDialogRunner {
 public:
  QtImportDialogRunner(HelpViewer& help, QWidget* parent) : help_(help), parent_(parent) {}
  int RunImportWheelDialog(ImportWheelDialog& dialog) override;
  int RunWheelRowsDialog(WheelRowsDialog& dialog) override;

 private:
  HelpViewer& help_;
  QWidget* parent_;
};

}  // namespace pelmora
