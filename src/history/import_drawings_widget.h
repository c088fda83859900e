// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Import Drawings dialog on screen, bound to ImportDrawingsDialog, and
// the command that runs it.
#include <QDialog>

#include "history/import_drawings_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace pelmora {

class ImportDrawingsWidget final : public QDialog {
  Q_OBJECT

 public:
  ImportDrawingsWidget(ImportDrawingsDialog& model, QWidget* parent = nullptr);

  QLineEdit* historyFile() const { return historyFile_; }
  QPushButton* chooseHistoryFileButton() const { return chooseHistoryFile_; }
  QRadioButton* addRadio() const { return add_; }
  QLabel* databaseLabel() const { return database_; }
  QPushButton* chooseDatabaseButton() const { return chooseDatabase_; }
  QRadioButton* createRadio() const { return create_; }
  QLineEdit* nameField() const { return name_; }
  QRadioButton* pick6Radio() const { return pick6_; }
  QRadioButton* pick5Radio() const { return pick5_; }
  QRadioButton* pick7Radio() const { return pick7_; }
  QLineEdit* numbersInLottoField() const { return lotto_; }
  QToolButton* upButton() const { return up_; }
  QToolButton* downButton() const { return down_; }
  QLabel* bonusLabel() const { return bonus_; }
  // The game's second drum (and the preset taken), as the model says.
  QLabel* secondDrumLabel() const { return secondDrum_; }
  QLineEdit* fileNameField() const { return fileName_; }
  QPlainTextEdit* summary() const { return summary_; }
  // The readings to choose from where the file leaves one open, and the
  // eras of a game that changed; each shown only when there is a choice.
  QComboBox* readingBox() const { return reading_; }
  QComboBox* eraBox() const { return era_; }
  // The games to choose from where the file's ranges leave its game open.
  QComboBox* gameBox() const { return game_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

  // Reads every field and state back from the model.
  void ShowModel();

 private:
  ImportDrawingsDialog& model_;
  QLineEdit* historyFile_ = nullptr;
  QPushButton* chooseHistoryFile_ = nullptr;
  QRadioButton* add_ = nullptr;
  QLabel* database_ = nullptr;
  QPushButton* chooseDatabase_ = nullptr;
  QRadioButton* create_ = nullptr;
  QLineEdit* name_ = nullptr;
  QRadioButton* pick6_ = nullptr;
  QRadioButton* pick5_ = nullptr;
  QRadioButton* pick7_ = nullptr;
  QLineEdit* lotto_ = nullptr;
  QToolButton* up_ = nullptr;
  QToolButton* down_ = nullptr;
  QLabel* bonus_ = nullptr;
  QLabel* secondDrum_ = nullptr;
  QLineEdit* fileName_ = nullptr;
  QPlainTextEdit* summary_ = nullptr;
  QComboBox* reading_ = nullptr;
  QComboBox* era_ = nullptr;
  QComboBox* game_ = nullptr;
  QLabel* gameLabel_ = nullptr;
  QLabel* readingLabel_ = nullptr;
  QLabel* eraLabel_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// Command 131: the dialog run modally.
struct ImportDrawingsResult {
  bool openDatabaseChanged = false;  // the open table took drawings (the history window is told)
  std::string madeDatabase;          // the new database made, to open; "" when none
};
ImportDrawingsResult RunImportDrawings(ProgramState& state, FileDialog& files, MessageBox& messages,
                                       ClipPlayer& clips, QWidget* parent);

}  // namespace pelmora
