// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Import Drawings dialog (History, command 131): the player picks an
// operator's CSV history file, sees what was understood of it and what an
// import would add, skip and refuse, and on OK adds the drawings to a
// database (the open one, or a database file chosen in "data" while none is
// open) or makes a new database of them in "data".
//
// A model class: the widget calls one method per control event, then shows
// the texts and states below. Nothing is written before OK.
#include <string>
#include <vector>

#include "common/program_state.h"
#include "common/status.h"
#include "history/draw_import.h"
#include "platform/clip_player.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"

namespace pelmora {

inline constexpr const char* kImportDrawingsCaption = "Import Drawings";
inline constexpr const char* kChooseHistoryFileCaption = "Choose History File";
inline constexpr const char* kHistoryFileFilter = "*.csv";
inline constexpr const char* kChooseDatabaseCaption = "Choose Database";
inline constexpr const char* kDatabaseFilesFilter = "*.db6 *.db5 *.db7";
inline constexpr const char* kImportOverwriteText = "Overwrite Existing File ?";
inline constexpr const char* kImportOverwriteCaption = "File Already Exists";
inline constexpr const char* kImportNotSavedCaption = "Database Not Saved";

enum class ImportTarget {
  ExistingDatabase,  // the open database, or a database file chosen
  NewDatabase,
};

class ImportDrawingsDialog {
 public:
  struct Services {
    FileDialog& files;
    MessageBox& messages;
    ClipPlayer& clips;
    WindowHandle owner = nullptr;
  };

  // With a database open the drawings go to it; otherwise into a new one.
  ImportDrawingsDialog(ProgramState& state, Services services);
  ImportDrawingsDialog(const ImportDrawingsDialog&) = delete;
  ImportDrawingsDialog& operator=(const ImportDrawingsDialog&) = delete;

  // --- What the widget shows -------------------------------------------------
  const std::string& historyFile() const { return csvPath_; }
  ImportTarget target() const { return target_; }
  // The database the drawings go to with ImportTarget::ExistingDatabase:
  // the open database's file, the chosen file, or "" while none is chosen.
  std::string existingDatabase() const;
  // A database file can be chosen only while none is open.
  bool canChooseDatabase() const { return state_.databaseOpen == 0; }
  // The new database: its name, pick size (5, 6 or 7), highest number,
  // bonus (as the file has one), the game's second drum (a preset's where
  // the file's ranges fit one) and the file name in "data".
  const NewDatabaseSettings& newDatabase() const { return settings_; }
  const std::string& newFileName() const { return newFileName_; }
  // What the database group shows: the new database's settings, or, when
  // adding, the target database's own name, kind, highest number and bonus
  // with its file name.
  NewDatabaseSettings shownDatabase() const;
  std::string shownFileName() const;
  // The shown database's second drum, "1 of 26 (Powerball)", or "None",
  // with the preset's name where it is one: "EuroMillions: 2 of 12 (Lucky Stars)".
  std::string shownGame() const;
  // Where the file can be read in more than one way: the question and its
  // readings; ChooseReading takes one (the file is read again with it).
  const DrawFileQuestion& question() const { return reading_.question; }
  void ChooseReading(int index);
  // Where a new database's game is not plain from the file (a second drum
  // whose ranges fit no preset, or several): the presets it fits and a game
  // of the file's own ranges; ChooseGame takes one.
  const std::vector<std::string>& gameChoices() const { return gameChoices_; }
  int gameChoice() const { return gameChoice_; }
  void ChooseGame(int index);
  // The eras of the game in the file (more than one where it changed), and
  // the one taken: the newest for a new database, the one that fits the
  // database when adding.
  const std::vector<DrawEra>& eras() const { return eras_; }
  int era() const { return era_; }
  // 0..eras - 1 takes one era; the index eras().size() (a new database
  // only) makes one database of each era, "NAME-1", "NAME-2", ... oldest
  // first.
  void SetEra(int index);
  bool splitting() const { return split_; }
  // What was understood and what OK would do, one sentence a line; the
  // refusal of a file that cannot be imported.
  const std::vector<std::string>& summary() const { return summary_; }
  // Something to add, and somewhere to add it.
  bool okEnabled() const { return okEnabled_; }
  // After OK: the open database's table took the drawings.
  bool openDatabaseChanged() const { return openDatabaseChanged_; }
  // After OK: the file of the new database made ("" when none), to open.
  const std::string& madeDatabase() const { return madeDatabase_; }

  // --- Control events ----------------------------------------------------------
  // "Choose..." beside the history file: the file dialog in the program
  // folder; the chosen file is read at once.
  void ChooseHistoryFile();
  void LoadHistoryFile(const std::string& path);
  // "Choose..." beside the database (only while none is open).
  void ChooseDatabase();
  void SetTarget(ImportTarget target);
  void SetName(const std::string& name);
  // Pick 5, 6 or 7 for the new database; the file is read again, since
  // the pick size decides which column is the bonus.
  void SetKind(int kind);
  // The highest number, kept from the pick size to 99.
  void NumbersInLottoUp();
  void NumbersInLottoDown();
  void SetFileName(const std::string& name);

  // OK: writes the database (asking first before a file is replaced). True
  // when the dialog ends; on a failed write the player is told and the
  // dialog stays.
  bool Ok();

 private:
  void Click();
  void Update();
  bool AddToExisting();
  bool CreateNew();
  bool CreateEach();
  std::string NewDatabasePath() const;
  void ShowNotSaved(const std::string& path, const Status& why);
  void ShowWritten(const std::string& path, const ImportPlan& plan);

  ProgramState& state_;
  Services services_;
  std::string csvPath_;
  ImportTarget target_;
  std::string chosenDatabase_;  // full path, while no database is open
  DrawDatabase chosen_;         // its header and drawings
  Status chosenRead_;
  NewDatabaseSettings settings_;
  bool kindByPlayer_ = false;
  bool lottoByPlayer_ = false;
  std::string newFileName_;
  bool fileNameByPlayer_ = false;
  bool nameByPlayer_ = false;
  DrawFileReading reading_;
  DrawFileHints chosenHints_;  // the reading the player chose
  bool readingChosen_ = false;
  std::vector<DrawEra> eras_;
  int era_ = -1;  // -1: the default
  bool split_ = false;
  struct EraPart {
    DrawFileReading reading;
    NewDatabaseSettings settings;
    std::string path;
    ImportPlan plan;
  };
  std::vector<EraPart> parts_;  // while splitting
  std::string madeDatabase_;
  Status read_;
  bool readDone_ = false;
  std::string readPath_;
  int readPickSize_ = 0;
  int readExtraCount_ = -1;
  std::string gameQuestion_;  // why a new database's game is not known; "" when it is
  std::vector<std::string> gameChoices_;
  std::vector<NewDatabaseSettings> gameOptions_;
  int gameChoice_ = -1;
  ImportPlan plan_;
  std::vector<std::string> summary_;
  bool okEnabled_ = false;
  bool openDatabaseChanged_ = false;
};

}  // namespace pelmora
