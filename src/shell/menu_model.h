// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's menu bar as data, and the enabled, grayed and checked
// states of its commands. The Qt main window builds its QMenuBar from
// MenuBar() and mirrors a MenuState onto its actions; every window that is
// built or destroyed changes the states through the event functions below.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/statistics.h"
#include "common/program_state.h"

namespace pelmora {

enum MenuCommand : int {
  kCmdUseWheelingTable = 101,
  kCmdOpenTicketFile = 102,
  kCmdCloseTicketFile = 104,
  kCmdSaveAs = 105,
  kCmdPrintTicketFile = 106,
  kCmdImportWheelingTable = 107,
  kCmdPrinterSetup = 108,
  kCmdExit = 109,
  kCmdEnterWinningNumbers = 110,
  kCmdPrintFrequencyChart = 111,
  kCmdEnterTicketsManually = 112,
  kCmdOpenDatabase = 113,
  kCmdCreateDatabase = 114,
  kCmdDeleteEntry = 115,
  kCmdCloseDatabase = 116,
  kCmdFrequencyOfNumbers = 117,
  kCmdFrequencyOfPairs = 118,
  kCmdSound = 119,
  kCmdNoSound = 120,
  kCmdHotPick = 121,
  kCmdColdPick = 122,
  kCmdPastPerformance = 123,
  kCmdStatisticsOptions = 124,
  kCmdAddBonusNumbers = 125,
  kCmdRemoveBonusNumbers = 126,
  kCmdSkippingHabitTable = 128,
  kCmdFrequencyOfBonus = 129,
  kCmdClusterAnalysis = 130,
  kCmdImportDrawings = 131,
  // Options, Filters...: the filters Quick picks pass (always enabled).
  kCmdFilters = 140,
  // Winning Numbers, Statistics, Patterns...: always enabled; without a
  // database it says so.
  kCmdPatterns = 141,
  // Winning Numbers, Statistics: the second drum's frequency chart and
  // skipping table, enabled while a database of a game with a second drum
  // is open and the window is not.
  kCmdSecondDrumFrequency = 142,
  kCmdSecondDrumSkipping = 143,
  kCmdHelpIndex = 901,
  kCmdAbout = 999,
};

struct MenuEntry {
  enum class Kind { Command, Popup, Separator };
  Kind kind = Kind::Command;
  int id = 0;         // commands only
  std::string text;   // "&" marks the mnemonic
  bool initiallyEnabled = true;
  // Popups: the entries in menu order.
  std::vector<MenuEntry> items;
  // Top-level popup placed at the right end of the bar.
  bool rightAligned = false;
};

// The top-level popups in menu order: "&File", "&Winning Numbers",
// "&History", "&Options", "H&elp" (the last at the right end).
const std::vector<MenuEntry>& MenuBar();

// The letter after "&" ('W' for "Use &Wheeling Table..."), 0 when none.
char Mnemonic(std::string_view text);

// Every command id of the bar, in menu order.
std::vector<int> MenuCommandIds();

// The text of a command ("" for an unknown id).
std::string MenuCommandText(int id);

// Enabled and checked state of every command of the bar.
class MenuState {
 public:
  // The states the window is built with: the Initially column of the
  // command table, nothing checked.
  MenuState();

  bool enabled(int id) const;
  bool checked(int id) const;

  void Enable(int id) { SetEnabled(id, true); }
  void Gray(int id) { SetEnabled(id, false); }
  void SetEnabled(int id, bool enabled);
  void SetChecked(int id, bool checked);

  // Called with the id of every command whose state changed.
  void SetChangeHandler(std::function<void(int id)> handler) { changed_ = std::move(handler); }

 private:
  struct Item {
    bool enabled = true;
    bool checked = false;
  };
  std::map<int, Item> items_;
  std::function<void(int)> changed_;
};

// The command of each chart window kind: 117, 118, 128, 129, 130.
int ChartCommand(ChartKind kind);
// 142 for the numbers chart, 143 for the skipping table.
int SecondDrumCommand(ChartKind kind);

// --- The events that change the menu ----------------------------------------
// Each changes the listed commands and no others, and the flags of the state
// that go with it.

// Enables 104, 105, 106, 125; 126 when the set has bonus numbers; 123 when a
// database of the tickets' pick size is open. Grays 101, 102, 112.
// resultsAnnounced becomes 0.
void TicketWindowBuilt(MenuState& menu, ProgramState& state);
// Enables 101, 102, 112; grays 104, 105, 106, 123, 125, 126.
void TicketWindowDestroyed(MenuState& menu);
// Use Wheeling Table past the catalogue, Enter Tickets Manually started:
// grays 101, 102, 112.
void TicketCommandStarted(MenuState& menu);
// The next dialog of that command was cancelled: enables 101, 102, 112.
void TicketCommandCancelled(MenuState& menu);

// Enables 115, 116, 117, 118, 121, 122, 130, 129 when the database has
// bonus numbers and 142, 143 when its game has a second drum; grays 113, 114; databaseOpen becomes 1. Import Drawings
// (131) stays enabled: it adds to the open database, or makes a new one.
void DatabaseOpened(MenuState& menu, ProgramState& state);
// Enables 111, 124, 128, and 123 when a ticket set of the database's pick
// size is open.
void HistoryWindowBuilt(MenuState& menu, const ProgramState& state);
// The ticket file reopened at start: enables 123 when a database of the
// tickets' pick size is open.
void TicketReopenedWithDatabase(MenuState& menu, const ProgramState& state);
// Enables 113; grays 114, 115, 116, 117, 118, 129, 130, 142, 143; databaseOpen 0.
void DatabaseCloseChosen(MenuState& menu, ProgramState& state);
// Grays 117, 118, 123, 128, 129; databaseOpen 0.
void HistoryWindowAgreesToClose(MenuState& menu, ProgramState& state);
// Enables 113, 114; grays 111, 115..118, 121..124, 128..130, 142, 143; databaseOpen 0.
void HistoryWindowDestroyed(MenuState& menu, ProgramState& state);

// Grays the chart's own command and sets its window-open flag.
void ChartWindowBuilt(MenuState& menu, ProgramState& state, ChartKind kind);
// Enables the chart's own command while a database is open and clears its flag.
void ChartWindowClosed(MenuState& menu, ProgramState& state, ChartKind kind);
// Grays 123 / enables 123; pastPerformanceWindowOpen 1 / 0.
void PastPerformanceWindowBuilt(MenuState& menu, ProgramState& state);
// A second drum's window: grays its command and sets its flag / enables
// the command again while a database with a second drum is open and clears it.
void SecondDrumWindowBuilt(MenuState& menu, ProgramState& state, ChartKind kind);
void SecondDrumWindowClosed(MenuState& menu, ProgramState& state, ChartKind kind);
void PastPerformanceWindowClosed(MenuState& menu, ProgramState& state);

// Enables 126 / grays 126.
void BonusNumbersAdded(MenuState& menu);
void BonusNumbersRemoved(MenuState& menu);

// The check mark on 119 or 120 (`checkedId`), the other unchecked.
void SoundChecked(MenuState& menu, int checkedId);

// What the close question remembers before it asks the windows.
struct OpenWindowFlags {
  int16_t databaseOpen = 0;
  int16_t frequencyWindowOpen = 0;
  int16_t bonusFrequencyWindowOpen = 0;
  int16_t clusterWindowOpen = 0;
  int16_t skippingWindowOpen = 0;
  int16_t pairsWindowOpen = 0;
  int16_t pastPerformanceWindowOpen = 0;
  int16_t extraFrequencyWindowOpen = 0;
  int16_t extraSkippingWindowOpen = 0;
};
OpenWindowFlags RememberOpenWindows(const ProgramState& state);

// A refused program close that had found a database open: the database
// commands as after opening, then the command of every analysis window that
// was open grayed again; databaseOpen 1.
void ProgramCloseRefused(MenuState& menu, ProgramState& state, const OpenWindowFlags& before);

}  // namespace pelmora
