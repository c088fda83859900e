// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/menu_model.h"

namespace pelmora {

namespace {

// Builds the menu bar as a tree of entries and keeps the enabled and checked state of its commands
// as windows and files come and go. MenuBar() builds the tree once, and AllCommands() flattens it
// for the text lookups and for the starting states of MenuState. The event functions then enable
// and gray groups of commands, and some also set flags in ProgramState. Those flags steer later
// events: a chart closed while databaseOpen is 0 does not get its command back, so the order of
// the close events matters.
MenuEntry Command(int id, std::string text, bool enabled = true) {
  MenuEntry entry;
  entry.kind = MenuEntry::Kind::Command;
  entry.id = id;
  entry.text = std::move(text);
  entry.initiallyEnabled = enabled;
  return entry;
}

// Leaves `id` at 0. MenuState keeps no item for a popup, so only commands can be enabled, grayed
// or checked.
MenuEntry Popup(std::string text, std::vector<MenuEntry> items) {
  MenuEntry entry;
  entry.kind = MenuEntry::Kind::Popup;
  entry.text = std::move(text);
  entry.items = std::move(items);
  return entry;
}

MenuEntry Separator() {
  MenuEntry entry;
  entry.kind = MenuEntry::Kind::Separator;
  return entry;
}

// Passed as the `enabled` argument of Command, hence false: the entry starts gray and waits for an
// event function to enable it.
constexpr bool kGrayed = false;

// The starting states describe a run with no ticket set and no database open. A command added here
// gets its MenuState item without further work, but one that starts grayed stays so until an event
// function names it.
std::vector<MenuEntry> BuildMenuBar() {
  std::vector<MenuEntry> bar;
  bar.push_back(Popup("&File", {
      Popup("Create &Ticket File", {
          Command(kCmdUseWheelingTable, "Use &Wheeling Table..."),
          Command(kCmdEnterTicketsManually, "&Enter Tickets Manually..."),
      }),
      Popup("&Bonus Number", {
          Command(kCmdAddBonusNumbers, "&Add To Ticket File...", kGrayed),
          Command(kCmdRemoveBonusNumbers, "&Remove From Ticket File", kGrayed),
      }),
      Separator(),
      Command(kCmdOpenTicketFile, "&Open Ticket File..."),
      Command(kCmdCloseTicketFile, "&Close", kGrayed),
      Command(kCmdSaveAs, "Save &as...", kGrayed),
      Separator(),
      Command(kCmdImportWheelingTable, "&Import Wheeling Table..."),
      Separator(),
      Popup("&Print", {
          Command(kCmdPrintTicketFile, "&Ticket File", kGrayed),
          Command(kCmdPrintFrequencyChart, "&Frequency Chart", kGrayed),
      }),
      Command(kCmdPrinterSetup, "P&rinter setup..."),
      Separator(),
      Command(kCmdExit, "E&xit"),
  }));
  bar.push_back(Popup("&Winning Numbers", {
      Command(kCmdEnterWinningNumbers, "&Enter Winning Numbers..."),
      Popup("&Statistics", {
          Command(kCmdFrequencyOfNumbers, "Frequency of Winning &Numbers", kGrayed),
          Command(kCmdFrequencyOfPairs, "Frequency of Winning &Pairs", kGrayed),
          Command(kCmdSkippingHabitTable, "&Skipping Habit Table", kGrayed),
          Command(kCmdClusterAnalysis, "&Cluster Analysis", kGrayed),
          Command(kCmdPastPerformance, "P&ast Performance", kGrayed),
          Command(kCmdFrequencyOfBonus, "Frequency of &Bonus Numbers", kGrayed),
          Command(kCmdSecondDrumFrequency, "Frequency of Secon&d Drum Numbers", kGrayed),
          Command(kCmdSecondDrumSkipping, "Second Drum S&kipping Table", kGrayed),
          Command(kCmdPatterns, "Pa&tterns..."),
      }),
  }));
  bar.push_back(Popup("&History", {
      Command(kCmdOpenDatabase, "&Open Database..."),
      Command(kCmdCreateDatabase, "C&reate Database..."),
      Command(kCmdImportDrawings, "&Import Drawings..."),
      Command(kCmdDeleteEntry, "&Delete Entry...", kGrayed),
      Command(kCmdCloseDatabase, "&Close DataBase", kGrayed),
  }));
  bar.push_back(Popup("&Options", {
      Command(kCmdSound, "&Sound"),
      Command(kCmdNoSound, "&No Sound"),
      Separator(),
      Command(kCmdHotPick, "&Hot Pick...", kGrayed),
      Command(kCmdColdPick, "&Cold Pick...", kGrayed),
      Command(kCmdStatisticsOptions, "S&tatistics...", kGrayed),
      Separator(),
      Command(kCmdFilters, "&Filters..."),
  }));
  // Held in a variable because Popup has no parameter for `rightAligned`, which has to be set
  // before the entry is moved into the bar.
  MenuEntry help = Popup("H&elp", {
      Command(kCmdHelpIndex, "&Index"),
      Separator(),
      Command(kCmdAbout, "&About..."),
  });
  help.rightAligned = true;
  bar.push_back(std::move(help));
  return bar;
}

// Walks depth first, so the commands of a submenu come before the entry that follows the submenu;
// separators are dropped. `out` receives pointers into `entries`, which must outlive them.
void CollectCommands(const std::vector<MenuEntry>& entries, std::vector<const MenuEntry*>& out) {
  for (const MenuEntry& entry : entries) {
    if (entry.kind == MenuEntry::Kind::Command) out.push_back(&entry);
    if (entry.kind == MenuEntry::Kind::Popup) CollectCommands(entry.items, out);
  }
}

// The vector is new on each call, but its pointers stay valid because they lead into the static
// bar of MenuBar().
std::vector<const MenuEntry*> AllCommands() {
  std::vector<const MenuEntry*> commands;
  CollectCommands(MenuBar(), commands);
  return commands;
}

void EnableAll(MenuState& menu, std::initializer_list<int> ids) {
  for (int id : ids) menu.Enable(id);
}

void GrayAll(MenuState& menu, std::initializer_list<int> ids) {
  for (int id : ids) menu.Gray(id);
}

// Compares pick sizes only: a database of kind 6 fits tickets of 6 numbers and not tickets of 5.
// It does not ask whether either is open, so callers test the open flag of the other side first.
bool DatabaseFitsTickets(const ProgramState& state) {
  return state.database.kind == state.ticketSet.header.numbersPerTicket;
}

// Returns a reference so that callers can set or clear the flag in place. This switch and the one
// in ChartCommand must pair the same kinds, or a window would gray one command and flag another.
int16_t& WindowFlag(ProgramState& state, ChartKind kind) {
  switch (kind) {
    case ChartKind::Numbers: return state.frequencyWindowOpen;
    case ChartKind::Pairs: return state.pairsWindowOpen;
    case ChartKind::Skipping: return state.skippingWindowOpen;
    case ChartKind::Bonus: return state.bonusFrequencyWindowOpen;
    case ChartKind::Cluster: return state.clusterWindowOpen;
  }
  return state.frequencyWindowOpen;
}

// Shared by DatabaseOpened and ProgramCloseRefused. `state.database` must already describe the
// open database, since its bonus and second drum decide two of the steps.
void EnableDatabaseCommands(MenuState& menu, ProgramState& state) {
  EnableAll(menu, {kCmdDeleteEntry, kCmdCloseDatabase, kCmdFrequencyOfNumbers, kCmdFrequencyOfPairs,
                   kCmdHotPick, kCmdColdPick, kCmdClusterAnalysis});
  // Nothing is grayed when the database has no bonus numbers: the command is expected to be gray
  // already, from the start or from the previous database's closing. The second drum commands
  // below work the same way.
  if (state.database.hasBonus != 0) menu.Enable(kCmdFrequencyOfBonus);
  if (state.database.game.hasExtra()) EnableAll(menu, {kCmdSecondDrumFrequency, kCmdSecondDrumSkipping});
  GrayAll(menu, {kCmdOpenDatabase, kCmdCreateDatabase});
  // Set after the menu changes, so a change handler called by the lines above still finds the old
  // value of databaseOpen.
  state.databaseOpen = 1;
}

}  // namespace

const std::vector<MenuEntry>& MenuBar() {
  // Built on the first call and never changed afterwards; callers may keep references and pointers
  // to its entries.
  static const std::vector<MenuEntry> bar = BuildMenuBar();
  return bar;
}

char Mnemonic(std::string_view text) {
  const size_t amp = text.find('&');
  // An "&" that ends the text has no letter after it and gives 0, the same as no "&". The letter
  // keeps its case: "E&xit" gives 'x'.
  if (amp == std::string_view::npos || amp + 1 >= text.size()) return 0;
  return text[amp + 1];
}

std::vector<int> MenuCommandIds() {
  std::vector<int> ids;
  for (const MenuEntry* entry : AllCommands()) ids.push_back(entry->id);
  return ids;
}

// Returns the text as it stands in the bar, with its "&" and dots, so a caller that shows it
// outside a menu has to strip them itself.
std::string MenuCommandText(int id) {
  for (const MenuEntry* entry : AllCommands())
    if (entry->id == id) return entry->text;
  return {};
}

MenuState::MenuState() {
  // Fills the map directly, without the change handler. The set of ids is fixed from here on: the
  // setters look ids up and never add one.
  for (const MenuEntry* entry : AllCommands()) items_[entry->id] = Item{entry->initiallyEnabled, false};
}

bool MenuState::enabled(int id) const {
  const auto it = items_.find(id);
  return it != items_.end() && it->second.enabled;
}

bool MenuState::checked(int id) const {
  const auto it = items_.find(id);
  return it != items_.end() && it->second.checked;
}

void MenuState::SetEnabled(int id, bool enabled) {
  const auto it = items_.find(id);
  // Unknown ids and unchanged states end here without a notification. Graying 101 in
  // TicketCommandStarted and again in TicketWindowBuilt therefore calls the handler once.
  if (it == items_.end() || it->second.enabled == enabled) return;
  it->second.enabled = enabled;
  // Called after the new value is stored, so the handler can read it back through enabled().
  if (changed_) changed_(id);
}

void MenuState::SetChecked(int id, bool checked) {
  const auto it = items_.find(id);
  if (it == items_.end() || it->second.checked == checked) return;
  it->second.checked = checked;
  if (changed_) changed_(id);
}

int ChartCommand(ChartKind kind) {
  switch (kind) {
    case ChartKind::Numbers: return kCmdFrequencyOfNumbers;
    case ChartKind::Pairs: return kCmdFrequencyOfPairs;
    case ChartKind::Skipping: return kCmdSkippingHabitTable;
    case ChartKind::Bonus: return kCmdFrequencyOfBonus;
    case ChartKind::Cluster: return kCmdClusterAnalysis;
  }
  // No command has id 0, so passing this result to Enable or Gray changes nothing.
  return 0;
}

// Reads `state.ticketSet` and, with a database open, `state.database`; both must be filled in
// before the call.
void TicketWindowBuilt(MenuState& menu, ProgramState& state) {
  EnableAll(menu, {kCmdCloseTicketFile, kCmdSaveAs, kCmdPrintTicketFile, kCmdAddBonusNumbers});
  if (state.ticketSet.hasBonus != 0) menu.Enable(kCmdRemoveBonusNumbers);
  if (state.databaseOpen != 0 && DatabaseFitsTickets(state)) menu.Enable(kCmdPastPerformance);
  GrayAll(menu, {kCmdUseWheelingTable, kCmdOpenTicketFile, kCmdEnterTicketsManually});
  state.resultsAnnounced = 0;
}

void TicketWindowDestroyed(MenuState& menu) {
  EnableAll(menu, {kCmdUseWheelingTable, kCmdOpenTicketFile, kCmdEnterTicketsManually});
  GrayAll(menu, {kCmdCloseTicketFile, kCmdSaveAs, kCmdPrintTicketFile, kCmdPastPerformance,
                 kCmdAddBonusNumbers, kCmdRemoveBonusNumbers});
}

// Keeps a second ticket command from starting while the first is still in its dialogs. The
// commands come back through TicketCommandCancelled, or through TicketWindowDestroyed once a
// ticket window has been built and closed.
void TicketCommandStarted(MenuState& menu) {
  GrayAll(menu, {kCmdUseWheelingTable, kCmdOpenTicketFile, kCmdEnterTicketsManually});
}

void TicketCommandCancelled(MenuState& menu) {
  EnableAll(menu, {kCmdUseWheelingTable, kCmdOpenTicketFile, kCmdEnterTicketsManually});
}

void DatabaseOpened(MenuState& menu, ProgramState& state) { EnableDatabaseCommands(menu, state); }

void HistoryWindowBuilt(MenuState& menu, const ProgramState& state) {
  EnableAll(menu, {kCmdPrintFrequencyChart, kCmdStatisticsOptions, kCmdSkippingHabitTable});
  // Counterpart of the test in TicketWindowBuilt: of the ticket set and the database, whichever
  // opens second finds the other one open and enables Past Performance.
  if (state.ticketFileOpen != 0 && DatabaseFitsTickets(state)) menu.Enable(kCmdPastPerformance);
}

void TicketReopenedWithDatabase(MenuState& menu, const ProgramState& state) {
  if (state.databaseOpen != 0 && DatabaseFitsTickets(state)) menu.Enable(kCmdPastPerformance);
}

// Create Database is grayed here although Open Database is enabled; HistoryWindowDestroyed enables
// it. The pick, statistics and skipping commands are also left to the window's own events.
void DatabaseCloseChosen(MenuState& menu, ProgramState& state) {
  menu.Enable(kCmdOpenDatabase);
  GrayAll(menu, {kCmdCreateDatabase, kCmdDeleteEntry, kCmdCloseDatabase, kCmdFrequencyOfNumbers,
                 kCmdFrequencyOfPairs, kCmdFrequencyOfBonus, kCmdClusterAnalysis, kCmdSecondDrumFrequency,
                 kCmdSecondDrumSkipping});
  state.databaseOpen = 0;
}

void HistoryWindowAgreesToClose(MenuState& menu, ProgramState& state) {
  GrayAll(menu, {kCmdFrequencyOfNumbers, kCmdFrequencyOfPairs, kCmdPastPerformance,
                 kCmdSkippingHabitTable, kCmdFrequencyOfBonus});
  // Cleared before the chart windows close, this keeps ChartWindowClosed from enabling their
  // commands again for a database that is going away.
  state.databaseOpen = 0;
}

// Grays the full set of database commands whatever the earlier close events did, so it also holds
// when the window goes without them. Commands that are gray already cause no notification.
void HistoryWindowDestroyed(MenuState& menu, ProgramState& state) {
  EnableAll(menu, {kCmdOpenDatabase, kCmdCreateDatabase});
  GrayAll(menu, {kCmdPrintFrequencyChart, kCmdDeleteEntry, kCmdCloseDatabase, kCmdFrequencyOfNumbers,
                 kCmdFrequencyOfPairs, kCmdHotPick, kCmdColdPick, kCmdPastPerformance,
                 kCmdStatisticsOptions, kCmdSkippingHabitTable, kCmdFrequencyOfBonus,
                 kCmdClusterAnalysis, kCmdSecondDrumFrequency, kCmdSecondDrumSkipping});
  state.databaseOpen = 0;
}

// Graying the command while its window is open keeps the menu from opening a second window of the
// same kind.
void ChartWindowBuilt(MenuState& menu, ProgramState& state, ChartKind kind) {
  menu.Gray(ChartCommand(kind));
  WindowFlag(state, kind) = 1;
}

void ChartWindowClosed(MenuState& menu, ProgramState& state, ChartKind kind) {
  // With databaseOpen at 0 the command stays gray and only the flag is cleared, so the chart is
  // not offered without a database.
  if (state.databaseOpen != 0) menu.Enable(ChartCommand(kind));
  WindowFlag(state, kind) = 0;
}

int SecondDrumCommand(ChartKind kind) {
  return kind == ChartKind::Skipping ? kCmdSecondDrumSkipping : kCmdSecondDrumFrequency;
}

namespace {

// Must split the kinds as SecondDrumCommand does: Skipping on one side, each other kind on the
// frequency side.
int16_t& SecondDrumFlag(ProgramState& state, ChartKind kind) {
  return kind == ChartKind::Skipping ? state.extraSkippingWindowOpen : state.extraFrequencyWindowOpen;
}

}  // namespace

void SecondDrumWindowBuilt(MenuState& menu, ProgramState& state, ChartKind kind) {
  menu.Gray(SecondDrumCommand(kind));
  SecondDrumFlag(state, kind) = 1;
}

void SecondDrumWindowClosed(MenuState& menu, ProgramState& state, ChartKind kind) {
  // Repeats the condition of EnableDatabaseCommands, so closing the window never offers the
  // command for a game without a second drum.
  if (state.databaseOpen != 0 && state.database.game.hasExtra()) menu.Enable(SecondDrumCommand(kind));
  SecondDrumFlag(state, kind) = 0;
}

void PastPerformanceWindowBuilt(MenuState& menu, ProgramState& state) {
  menu.Gray(kCmdPastPerformance);
  state.pastPerformanceWindowOpen = 1;
}

void PastPerformanceWindowClosed(MenuState& menu, ProgramState& state) {
  menu.Enable(kCmdPastPerformance);
  state.pastPerformanceWindowOpen = 0;
}

// Add To Ticket File is not touched by either function; only Remove follows the presence of bonus
// numbers.
void BonusNumbersAdded(MenuState& menu) { menu.Enable(kCmdRemoveBonusNumbers); }
void BonusNumbersRemoved(MenuState& menu) { menu.Gray(kCmdRemoveBonusNumbers); }

// An id that is neither command unchecks both. When the choice moves from No Sound to Sound, the
// handler's first call finds both checked, because the old mark is cleared second.
void SoundChecked(MenuState& menu, int checkedId) {
  menu.SetChecked(kCmdSound, checkedId == kCmdSound);
  menu.SetChecked(kCmdNoSound, checkedId == kCmdNoSound);
}

// Copies the values, so later changes to `state` do not reach the result. Take it before the
// windows are asked to close, as their answers clear these flags.
OpenWindowFlags RememberOpenWindows(const ProgramState& state) {
  OpenWindowFlags flags;
  flags.databaseOpen = state.databaseOpen;
  flags.frequencyWindowOpen = state.frequencyWindowOpen;
  flags.bonusFrequencyWindowOpen = state.bonusFrequencyWindowOpen;
  flags.clusterWindowOpen = state.clusterWindowOpen;
  flags.skippingWindowOpen = state.skippingWindowOpen;
  flags.pairsWindowOpen = state.pairsWindowOpen;
  flags.pastPerformanceWindowOpen = state.pastPerformanceWindowOpen;
  flags.extraFrequencyWindowOpen = state.extraFrequencyWindowOpen;
  flags.extraSkippingWindowOpen = state.extraSkippingWindowOpen;
  return flags;
}

// Call it only when `before` had a database open: databaseOpen is set to 1 without looking at
// `before.databaseOpen`.
void ProgramCloseRefused(MenuState& menu, ProgramState& state, const OpenWindowFlags& before) {
  EnableDatabaseCommands(menu, state);
  // The analysis windows that were open are still open: their commands stay
  // grayed and their flags stay set.
  const struct {
    int16_t wasOpen;
    int command;
    // A reference, so the loop can write to `state` through it even though the array is const.
    int16_t& flag;
  } windows[] = {
      {before.bonusFrequencyWindowOpen, kCmdFrequencyOfBonus, state.bonusFrequencyWindowOpen},
      {before.clusterWindowOpen, kCmdClusterAnalysis, state.clusterWindowOpen},
      {before.frequencyWindowOpen, kCmdFrequencyOfNumbers, state.frequencyWindowOpen},
      {before.skippingWindowOpen, kCmdSkippingHabitTable, state.skippingWindowOpen},
      {before.pairsWindowOpen, kCmdFrequencyOfPairs, state.pairsWindowOpen},
      {before.pastPerformanceWindowOpen, kCmdPastPerformance, state.pastPerformanceWindowOpen},
      {before.extraFrequencyWindowOpen, kCmdSecondDrumFrequency, state.extraFrequencyWindowOpen},
      {before.extraSkippingWindowOpen, kCmdSecondDrumSkipping, state.extraSkippingWindowOpen},
  };
  // Has to follow EnableDatabaseCommands, which enables commands without regard to open windows.
  // With frequencyWindowOpen remembered as 1, command 117 is enabled above and grayed again here;
  // with 0 it stays enabled.
  for (const auto& window : windows) {
    if (window.wasOpen == 0) continue;
    menu.Gray(window.command);
    window.flag = 1;
  }
}

}  // namespace pelmora
