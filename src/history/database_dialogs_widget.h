// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The history side's dialogs on screen, each bound to its model: Create
// Lottery Database (1010), Select DataBase File (the layout of the wheel
// catalogue) and Delete Data Base Entry (994).
#include <QDialog>
#include <array>

#include "history/create_database_dialog.h"
#include "history/database_chooser.h"
#include "history/delete_drawing_dialog.h"
#include "platform/file_chooser_widget.h"
#include "platform/help_viewer.h"

// Declares the windows that put three dialog models on screen; the Qt control classes are only
// named here, as pointers need no more. Each window takes its model and a help viewer by
// reference, passes user actions to the model and shows the result. The create and delete windows
// keep pointers to their controls, which are set in the constructor and handed out by the
// accessors. The controls belong to Qt's parent tree, so those pointers are good only while the
// window lives.
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace pelmora {

// Closes as accepted only when the model's Ok() agrees; until then the entries stay open to
// change.
class CreateDatabaseWidget final : public QDialog {
  Q_OBJECT

 public:
  CreateDatabaseWidget(CreateDatabaseDialog& model, HelpViewer& help, QWidget* parent = nullptr);

  QComboBox* gameList() const { return game_; }
  QLineEdit* nameField() const { return name_; }
  QRadioButton* pick7() const { return pick7_; }
  QRadioButton* pick6() const { return pick6_; }
  QRadioButton* pick5() const { return pick5_; }
  QRadioButton* bonusYes() const { return yes_; }
  QRadioButton* bonusNo() const { return no_; }
  QLineEdit* lottoField() const { return lotto_; }
  QToolButton* up() const { return up_; }
  QToolButton* down() const { return down_; }
  // The second drum: none, one or two numbers.
  QRadioButton* extraCount(int count) const { return extraCount_[static_cast<size_t>(count)]; }
  // A setValue here reaches the model like a change by the user, since its slot hears
  // valueChanged. A setText on extraName() or tiers() does not, as theirs hear only textEdited.
  QSpinBox* extraHighest() const { return extraHighest_; }
  QLineEdit* extraName() const { return extraName_; }
  QCheckBox* distinctBonus() const { return distinct_; }
  QLineEdit* tiers() const { return tiers_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* helpButton() const { return help_; }

 private:
  // Copies from the model to the controls, never the other way, and sets which of them are
  // enabled.
  void ShowModel();

  CreateDatabaseDialog& model_;
  HelpViewer& helpViewer_;
  QComboBox* game_ = nullptr;
  QLineEdit* name_ = nullptr;
  QRadioButton* pick7_ = nullptr;
  QRadioButton* pick6_ = nullptr;
  QRadioButton* pick5_ = nullptr;
  QRadioButton* yes_ = nullptr;
  QRadioButton* no_ = nullptr;
  QLineEdit* lotto_ = nullptr;
  QToolButton* up_ = nullptr;
  QToolButton* down_ = nullptr;
  // The index is the count of second-drum numbers, so extraCount() must be given 0, 1 or 2.
  std::array<QRadioButton*, 3> extraCount_{};
  QSpinBox* extraHighest_ = nullptr;
  QLineEdit* extraName_ = nullptr;
  QCheckBox* distinct_ = nullptr;
  QLineEdit* tiers_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
};

// The chooser's controls and what they do are those of the wheel catalogue.
class DatabaseChooserWidget final : public FileChooserWidget {
  Q_OBJECT

 public:
  DatabaseChooserWidget(DatabaseChooserDialog& model, HelpViewer& help, QWidget* parent = nullptr);
};

// Deletions take effect as they are made, so there is no Cancel button.
class DeleteDrawingWidget final : public QDialog {
  Q_OBJECT

 public:
  // The rows for bonus and second drum are settled here from the first drawing, so the model must
  // have its table before the window is made.
  DeleteDrawingWidget(DeleteDrawingDialog& model, HelpViewer& help, QWidget* parent = nullptr);

  QLineEdit* dateField() const { return date_; }
  QLabel* numbers() const { return numbers_; }
  // Not null even for a game without a bonus; the label is then hidden.
  QLabel* bonus() const { return bonus_; }
  // The second drum's numbers; null for a game without one.
  QLabel* extra() const { return extra_; }
  QPushButton* previousButton() const { return previous_; }
  QPushButton* nextButton() const { return next_; }
  QPushButton* deleteButton() const { return delete_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* helpButton() const { return help_; }

 private:
  void ShowModel();

  DeleteDrawingDialog& model_;
  HelpViewer& helpViewer_;
  QLineEdit* date_ = nullptr;
  QLabel* numbers_ = nullptr;
  QLabel* bonus_ = nullptr;
  // Set only if the model has second-drum text when the window is made; test it before use.
  QLabel* extra_ = nullptr;
  QPushButton* previous_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* help_ = nullptr;
};

}  // namespace pelmora
