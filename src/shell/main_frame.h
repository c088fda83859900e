// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's logic: where the logo and the child windows go, the
// background, restoring the previous run, the ticket-file commands, Use
// Wheeling Table, Enter Tickets Manually, the History menu with the history
// window's opening and closing, the sound commands and the close question. The Qt main
// window draws and binds it through MainFrameWindows.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analysis/chart_window.h"  // kNoDataText, kNoDataCaption
#include "common/file_io.h"
#include "pelmora_version.h"
#include "platform/canvas.h"
#include "platform/file_dialog.h"
#include "platform/help_viewer.h"
#include "platform/message_box.h"
#include "platform/printer.h"
#include "shell/menu_model.h"
#include "common/program_state.h"
#include "history/create_database_dialog.h"
#include "history/database_chooser.h"
#include "history/delete_drawing_dialog.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "wheels/import_wheel.h"
#include "wheels/second_drum.h"

namespace pelmora {

inline constexpr const char* kMainWindowTitle = "Pelmora";
inline constexpr const char* kApplicationName = "PELMORA";
inline constexpr const char* kAboutCaption = "About PELMORA";
inline constexpr const char* kAboutText = "Pelmora Version " PELMORA_VERSION;
inline constexpr const char* kAboutLicenceText =
    "Free software under the GNU General Public License,\nversion 3 or any later version.\n"
    "It comes with no warranty.";

inline constexpr const char* kTicketFileFilter = "*.tkt";
inline constexpr const char* kOpenFileCaption = "Open File";
inline constexpr const char* kSaveFileCaption = "Save File As";
inline constexpr const char* kNotSavedText =
    "File has not been saved or has been modifed.  Quit Anyway ?";
inline constexpr const char* kNotSavedCaption = "File NOT Saved";

// Captions of the messages for files that cannot be used.
inline constexpr const char* kTicketNotOpenedCaption = "Ticket File Not Opened";
inline constexpr const char* kDatabaseNotOpenedCaption = "Database Not Opened";
inline constexpr const char* kTicketNotSavedCaption = "Ticket File Not Saved";
inline constexpr const char* kWheelRefusedCaption = "Wheel Cannot Be Used";
inline constexpr const char* kSoundOffCaption = "Sound Off";
inline constexpr const char* kDatabaseNotSavedCaption = "Database Not Saved";
inline constexpr const char* kDatabaseNotUpdatedCaption = "Database Not Updated";
// Caption of the question asked when a file changed on disk since it was read.
inline constexpr const char* kChangedOnDiskCaption = "File Changed";
// kNotPrintedCaption comes from platform/printer.h with the failed job's report.
// kNoDataText and kNoDataCaption, shared with the chart windows, come from
// analysis/chart_window.h.

// A rectangle as left, top, right, bottom.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Where a child window goes, in the client area's coordinates.
struct ChildPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const ChildPlacement&, const ChildPlacement&) = default;
};

// The left half of the client rectangle.
ChildPlacement TicketWindowPlacement(const Rect& client);
// The right half.
ChildPlacement HistoryWindowPlacement(const Rect& client);

// Top-left corner of the start-up logo, centred on the desktop:
// ((right - left)/2 - width/2, (bottom - top)/2 - height/2).
Point LogoPosition(const DesktopRect& desktop, Extent logo);

// The background: picture 1103 at full size, row after row from the top-left
// corner, until a rectangle of the desktop's size is covered. Nothing when
// the picture is missing.
void PaintMainBackground(Canvas& canvas, Extent desktop);

// After the logo is shown: ClipStartup while sound is on, otherwise the
// three-second wait.
void StartupPause(const ProgramState& state, ClipPlayer& clips,
                  const std::function<void()>& waitThreeSeconds);

// The open database's newest drawing becomes the winning drawing: its first
// `kind` numbers, zeros after them, its bonus when the database has bonus
// numbers, else 0; the date stays. Nothing when there are no drawings.
void AdoptNewestDrawing(ProgramState& state);

// What the main window's logic asks of the windows around it.
class MainFrameWindows {
 public:
  virtual ~MainFrameWindows() = default;

  // Owner of message boxes.
  virtual WindowHandle Handle() { return nullptr; }
  // The client area now, in its own coordinates.
  virtual Rect ClientRect() = 0;

  virtual void CreateTicketWindow(const std::string& caption, const ChildPlacement& placement) = 0;
  virtual void DestroyTicketWindow() = 0;
  virtual void SetTicketCaption(const std::string& caption) = 0;
  virtual void RepaintTicketWindow() = 0;

  // The wheel catalogue run modally: true on OK, which has left the header
  // and the bare file name in the ticket set.
  virtual bool RunWheelCatalog() = 0;
  // The wheel number dialog: true on OK with a complete selection, which has
  // left the order of choice in chosenNumbers.
  virtual bool RunWheelNumbers(int need, const std::string& numbersInLottoText) = 0;
  // The key numbers the last wheel number dialog accepted with OK: put on
  // every ticket of the expanded wheel.
  virtual std::vector<int16_t> WheelKeyNumbers() { return {}; }
  // The second-drum numbers chosen there for a game's tickets, and how to play them.
  virtual std::optional<SecondDrumChoice> WheelSecondDrum() { return std::nullopt; }
  // The ticket entry dialog: true when Done ended it with at least one
  // ticket, which has left the tickets, the header's counts and
  // chosenNumbers in the ticket set.
  virtual bool RunTicketNumbers(int /*pickSize*/, const std::string& /*numbersInLottoText*/) { return false; }
  // The winning number dialog for `kind` numbers out of 1..highest: 1 (OK)
  // or 14 (OK with Update Database), which have left the drawing in
  // winningDraw, or 2 (Cancel), which has left nothing.
  virtual int RunWinningNumbers(int /*kind*/, int /*highest*/) { return 2; }
  // The bonus numbers dialog for the open ticket set: true on OK, which has
  // left one bonus number per ticket in bonusNumbers.
  virtual bool RunInsertBonus() { return false; }

  virtual void ShowAbout() = 0;
  // Ends the program after the close question was answered yes.
  virtual void Quit() = 0;

  // The history window, titled with the database's file name.
  virtual void CreateHistoryWindow(const std::string& /*caption*/, const ChildPlacement& /*placement*/) {}
  virtual void DestroyHistoryWindow() {}
  // The windows the history window owns agree to its close.
  virtual bool HistoryWindowCanClose() { return true; }
  // The history side's dialogs run modally over their models: true on OK.
  virtual bool RunCreateDatabase(CreateDatabaseDialog& /*dialog*/) { return false; }
  virtual bool RunDatabaseChooser(DatabaseChooserDialog& /*dialog*/) { return false; }
  // Ends with OK; the deletions are made as the player clicks.
  virtual void RunDeleteDrawing(DeleteDrawingDialog& /*dialog*/) {}
  // Told to close at once when the ticket set closes.
  virtual void ClosePastPerformanceWindow() {}
  // The open database's table changed (drawings added, removed or
  // imported): the history window updates its scroll range and repaints.
  virtual void HistoryTableChanged() {}
  // The history window is closing: every chart, table and past-performance
  // window it owns closes with it.
  virtual void CloseAnalysisWindows() {}
};

class MainFrame {
 public:
  struct Services {
    MessageBox& messages;
    FileDialog& files;
    HelpViewer& help;
    Sound& sound;
    // The main window's printer; without one the print commands do nothing.
    Printer* printer = nullptr;
  };

  MainFrame(ProgramState& state, MenuState& menu, Services services, MainFrameWindows& windows);

  // Once the window exists: the sound check marks, then the database and
  // the ticket file that the settings named.
  void SetupWindow();

  // The close question of the whole program: the settings are written
  // first, then the ticket window and the history window are asked. Yes
  // closes the sound device.
  bool CanClose();

  // Runs a menu command. Commands of other windows are reached through the
  // handlers installed with SetCommandHandler.
  void Command(int id);
  void SetCommandHandler(int id, std::function<void()> handler);

  // --- The commands ---------------------------------------------------------
  void UseWheelingTable();   // 101
  void EnterTicketsManually();  // 112
  void EnterWinningNumbers();   // 110
  void AddBonusNumbers();       // 125
  void RemoveBonusNumbers();    // 126
  void OpenTicketFile();     // 102
  void CloseTicketFile();    // 104, also the ticket window's own close box
  void SaveAs();             // 105
  void Exit();               // 109
  void OpenDatabase();       // 113
  void CreateDatabase();     // 114
  void DeleteEntry();        // 115
  void CloseDatabase();      // 116, also the history window's own close box
  void SoundOn();            // 119
  void NoSound();            // 120
  void HelpIndex();          // 901
  void PrinterSetup();       // 108
  void PrintTicketFile();    // 106, titled with the ticket window's caption
  void PrintFrequencyChart();  // 111, over the statistics range, titled with the database's name
  void About();              // 999

  // --- The ticket window ------------------------------------------------------
  // Builds it on the left half of the client area with `caption`.
  void BuildTicketWindow(const std::string& caption);
  // The ticket window's close question; yes releases the set.
  bool TicketWindowCanClose();
  void DestroyTicketWindow();
  bool ticketWindowOpen() const { return ticketWindowOpen_; }
  const std::string& ticketCaption() const { return ticketCaption_; }
  void RepaintTicketWindow();

  // --- The history window -----------------------------------------------------
  // Reads the database `fileName` of the "data" folder into a fresh record;
  // only when that succeeds does it replace the open one, sorted newest
  // first, and the history window show it. A file that cannot be read is
  // reported and nothing changes.
  bool OpenDatabaseFile(const std::string& fileName);
  // The history window's close question: the database is written back when
  // it changed; a failed write asks whether to close anyway. Yes closes the
  // window with its analysis windows.
  bool HistoryWindowCanClose();
  bool historyWindowOpen() const { return historyWindowOpen_; }
  // Adds winningDraw to the open database, moves the option date ranges
  // with it and writes the file at once; a full database is reported and
  // left as it was.
  void AddWinningDraw();

  // Writes the open database as the window shows it, locked against other
  // writers. When another program changed the file since it was read here,
  // the player is asked first: Yes replaces it, No reads it again and makes
  // the changes made here since on what it now holds. A file that is gone
  // is written anew without a question. On failure `changed` stays set.
  Status SaveOpenDatabase();
  // The open database, when nothing of it is waiting to be written and
  // another program changed its file, is read again from the file.
  void RefreshOpenDatabase();
  // The open database's file was just written by the import: what it holds
  // is what the window shows.
  void OpenDatabaseSaved();

  MenuState& menu() { return menu_; }
  ProgramState& state() { return state_; }

 private:
  void RestoreDatabase();
  void BuildHistoryWindow();
  void DestroyHistoryWindow();
  void RestoreTicketFile();
  void ShowWarning(const std::string& text, const std::string& caption);
  void NoteDatabaseOnDisk(const FileStamp& stamp);
  Status CarryChangesIntoFile(const std::string& path);
  void Print(Printout& printout);

  ProgramState& state_;
  MenuState& menu_;
  Services services_;
  MainFrameWindows& windows_;
  std::map<int, std::function<void()>> handlers_;
  bool ticketWindowOpen_ = false;
  bool soundOffExplained_ = false;
  bool historyWindowOpen_ = false;
  std::string ticketCaption_;
  // The open database's file as last read or written here, and the drawings
  // it held then: the base against which a change by another program shows.
  FileStamp databaseStamp_;
  std::vector<DrawRecord> databaseOnDisk_;
  // The ticket file as it was read.
  FileStamp ticketStamp_;
};

}  // namespace pelmora
