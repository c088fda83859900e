// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/menu_model.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pelmora {
namespace {

using Kind = MenuEntry::Kind;

// A popup's entries written as text: commands as their id, separators as "-",
// popups as their text.
std::vector<std::string> Outline(const MenuEntry& popup) {
  // Goes one level deep only: a nested popup contributes its text, and a test reaches its entries
  // through Child. The Print popup gives "106", "111", while the File popup shows it as "&Print".
  std::vector<std::string> out;
  for (const MenuEntry& entry : popup.items) {
    switch (entry.kind) {
      case Kind::Command: out.push_back(std::to_string(entry.id)); break;
      case Kind::Separator: out.push_back("-"); break;
      case Kind::Popup: out.push_back(entry.text); break;
    }
  }
  return out;
}

// Finds a direct child by its exact text, ampersand included. When none matches, it records a
// failure and returns `popup` itself, so the caller still gets a valid reference and the remaining
// checks run. The result refers into `popup` and lives no longer than it.
const MenuEntry& Child(const MenuEntry& popup, const std::string& text) {
  for (const MenuEntry& entry : popup.items)
    if (entry.text == text) return entry;
  ADD_FAILURE() << "no popup " << text;
  return popup;
}

TEST(MenuBarTest, PopupsAndEntriesInMenuOrder) {
  const auto& bar = MenuBar();
  // Fatal on purpose, because the checks below index the bar up to entry 4.
  ASSERT_EQ(bar.size(), 5u);
  std::vector<std::string> titles;
  for (const auto& popup : bar) titles.push_back(popup.text);
  EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Winning Numbers", "&History", "&Options", "H&elp"}));
  // Only the last popup, Help, may be right aligned.
  for (size_t i = 0; i < bar.size(); ++i) EXPECT_EQ(bar[i].rightAligned, i == 4) << bar[i].text;

  using V = std::vector<std::string>;
  // Commands appear by id, so this pins their order and the separators without repeating the
  // texts, which have their own test below.
  EXPECT_EQ(Outline(bar[0]), (V{"Create &Ticket File", "&Bonus Number", "-", "102", "104", "105", "-",
                                "107", "-", "&Print", "108", "-", "109"}));
  EXPECT_EQ(Outline(Child(bar[0], "Create &Ticket File")), (V{"101", "112"}));
  EXPECT_EQ(Outline(Child(bar[0], "&Bonus Number")), (V{"125", "126"}));
  EXPECT_EQ(Outline(Child(bar[0], "&Print")), (V{"106", "111"}));
  EXPECT_EQ(Outline(bar[1]), (V{"110", "&Statistics"}));
  EXPECT_EQ(Outline(Child(bar[1], "&Statistics")), (V{"117", "118", "128", "130", "123", "129", "142", "143", "141"}));
  EXPECT_EQ(Outline(bar[2]), (V{"113", "114", "131", "115", "116"}));
  EXPECT_EQ(Outline(bar[3]), (V{"119", "120", "-", "121", "122", "124", "-", "140"}));
  EXPECT_EQ(Outline(bar[4]), (V{"901", "-", "999"}));
}

TEST(MenuBarTest, CommandTextsAndInitialStates) {
  // One row for each command, with the text and the enabled state expected before any event has
  // happened. A new command needs a row here, or the comparison of the id sets fails.
  struct Row {
    int id;
    const char* text;
    bool enabled;
  };
  const Row rows[] = {
      {101, "Use &Wheeling Table...", true},      {112, "&Enter Tickets Manually...", true},
      {125, "&Add To Ticket File...", false},     {126, "&Remove From Ticket File", false},
      {102, "&Open Ticket File...", true},        {104, "&Close", false},
      {105, "Save &as...", false},                {107, "&Import Wheeling Table...", true},
      {106, "&Ticket File", false},               {111, "&Frequency Chart", false},
      {108, "P&rinter setup...", true},           {109, "E&xit", true},
      {110, "&Enter Winning Numbers...", true},   {117, "Frequency of Winning &Numbers", false},
      {118, "Frequency of Winning &Pairs", false}, {128, "&Skipping Habit Table", false},
      {130, "&Cluster Analysis", false},          {123, "P&ast Performance", false},
      {129, "Frequency of &Bonus Numbers", false}, {113, "&Open Database...", true},
      {114, "C&reate Database...", true},         {131, "&Import Drawings...", true},
      {115, "&Delete Entry...", false},
      {116, "&Close DataBase", false},            {119, "&Sound", true},
      {120, "&No Sound", true},                   {121, "&Hot Pick...", false},
      {122, "&Cold Pick...", false},              {124, "S&tatistics...", false},
      {140, "&Filters...", true},                 {141, "Pa&tterns...", true},
      {142, "Frequency of Secon&d Drum Numbers", false}, {143, "Second Drum S&kipping Table", false},
      {901, "&Index", true},                      {999, "&About...", true},
  };
  // Left untouched, so the loop sees the state that the constructor sets up.
  const MenuState menu;
  std::set<int> listed;
  for (const Row& row : rows) {
    listed.insert(row.id);
    EXPECT_EQ(MenuCommandText(row.id), row.text) << row.id;
    EXPECT_EQ(menu.enabled(row.id), row.enabled) << row.id;
    // No command starts with a check mark, not even Sound or No Sound; a mark comes only from a
    // later call such as SoundChecked.
    EXPECT_FALSE(menu.checked(row.id)) << row.id;
  }
  const auto ids = MenuCommandIds();
  // Comparing as sets catches a difference either way: a command of the bar without a row, or a
  // row without a command.
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()), listed);
  // A set folds duplicates together, so only the sizes can show that an id occurs twice in the
  // bar.
  EXPECT_EQ(ids.size(), listed.size()) << "an id appears twice";
}

// Alt+letter reaches every entry only while the letters of one popup differ.
TEST(MenuBarTest, MnemonicsDifferWithinEachPopup) {
  // A std::function rather than a plain lambda, so that the body can call itself by name for
  // nested popups.
  std::function<void(const MenuEntry&)> check = [&](const MenuEntry& popup) {
    // A fresh map for each popup: the same letter may be used again in another popup, as &Close in
    // File and &Close DataBase in History.
    std::map<char, std::string> seen;
    for (const MenuEntry& entry : popup.items) {
      if (entry.kind == Kind::Separator) continue;
      // Case is ignored, since &Print and P&rinter are typed with the same kind of key press: 'P'
      // and 'p' count as one letter.
      const char letter = static_cast<char>(std::tolower(Mnemonic(entry.text)));
      // Every row can be reached from the keyboard.
      EXPECT_NE(letter, 0) << popup.text << ": " << entry.text;
      // A missing letter has been reported already. Skipping it here keeps two such entries from
      // also being reported as a clash with each other.
      if (letter != 0) {
        // emplace does not replace an existing key and returns false in `second`, so
        // `seen[letter]` in the message still names the earlier entry.
        EXPECT_TRUE(seen.emplace(letter, entry.text).second)
            << popup.text << ": " << entry.text << " and " << seen[letter];
      }
      if (entry.kind == Kind::Popup) check(entry);
    }
  };
  // The bar is wrapped in a made-up popup, so the titles along the bar go through the same check
  // as the entries below them.
  MenuEntry bar;
  bar.text = "bar";
  bar.items = MenuBar();
  check(bar);
  // Mnemonic returns the letter after the ampersand with its case kept, and 0 when the text has no
  // ampersand.
  EXPECT_EQ(Mnemonic("E&xit"), 'x');
  EXPECT_EQ(Mnemonic("Statistics"), 0);
  EXPECT_EQ(Mnemonic("&Statistics"), 'S');
}

TEST(MenuStateTest, ReportsOnlyRealChanges) {
  MenuState menu;
  std::vector<int> changed;
  // The handler gets only the id of the command, so it records the order of the reports but not
  // the new state.
  menu.SetChangeHandler([&](int id) { changed.push_back(id); });
  // Of these five calls two change something: 104 goes from grayed to enabled, and 119 gets its
  // mark once. The repeats and the unknown id must stay silent, because each report makes the
  // listener do work.
  menu.Gray(104);  // already grayed
  menu.Enable(104);
  menu.SetChecked(119, true);
  menu.SetChecked(119, true);
  menu.Enable(12345);  // not a command of the bar
  EXPECT_EQ(changed, (std::vector<int>{104, 119}));
  // An unknown id reads as disabled, and the Enable call above has not added it.
  EXPECT_FALSE(menu.enabled(12345));
}

// Every event row: the listed commands end up enabled or grayed, every other
// command keeps its state whatever it was.
struct EventCase {
  // Also used as the suffix of the test name, so it must be unique among the rows and hold only
  // letters, digits or underscores.
  const char* name;
  // Sets up the program state before the event; `apply` then fires the event on the menu with that
  // same state.
  std::function<void(ProgramState&)> arrange;
  std::function<void(MenuState&, ProgramState&)> apply;
  // Commands that must be enabled after the event. An id in neither set must keep its state, so an
  // empty pair of sets claims that the event changes nothing.
  std::set<int> enabled;
  std::set<int> grayed;
};

// Marks a database as open. `kind` is what a ticket set's numbers per ticket are measured against,
// and `bonus` decides whether command 129 comes along.
void PrepareDatabase(ProgramState& s, int kind, bool bonus) {
  s.databaseOpen = 1;
  s.database.kind = static_cast<int16_t>(kind);
  s.database.hasBonus = bonus ? 1 : 0;
}

// The ticket counterpart. A pick of 6 fits a database of kind 6 and a pick of 5 does not, and
// command 123 depends on that fit.
void PrepareTickets(ProgramState& s, int pick, bool bonus) {
  s.ticketFileOpen = 1;
  s.ticketSet.header.numbersPerTicket = static_cast<int16_t>(pick);
  s.ticketSet.hasBonus = bonus ? 1 : 0;
}

// Test names show the event, not the bytes of the record.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class MenuEventTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(MenuEventTest, ChangesTheListedCommandsAndNoOthers) {
  const EventCase& c = GetParam();
  // Two rounds are needed, because a stray Enable is invisible when everything starts enabled, and
  // a stray Gray when everything starts grayed.
  for (bool othersEnabled : {false, true}) {
    // Built anew in each round, since an event may change the state's flags and the second round
    // must not inherit them.
    ProgramState state;
    c.arrange(state);
    MenuState menu;
    // Start every listed command in the opposite state and every other one
    // in the state of this round, so both a missed and a stray change show.
    for (int id : MenuCommandIds()) menu.SetEnabled(id, othersEnabled);
    // This has to come after the loop over all ids, which would otherwise overwrite the opposite
    // start states. For TicketCommandStarted, 101 starts enabled in both rounds and must end
    // grayed, while 104 ends as it began.
    for (int id : c.enabled) menu.Gray(id);
    for (int id : c.grayed) menu.Enable(id);
    c.apply(menu, state);
    for (int id : MenuCommandIds()) {
      if (c.enabled.count(id)) {
        EXPECT_TRUE(menu.enabled(id)) << id;
      } else if (c.grayed.count(id)) {
        EXPECT_FALSE(menu.enabled(id)) << id;
      } else {
        EXPECT_EQ(menu.enabled(id), othersEnabled) << id << " changed";
      }
    }
  }
}

// For events whose outcome is tested from a default state, with neither a database nor a ticket
// file marked as open.
const auto kNothing = [](ProgramState&) {};

// Each row runs as a test of its own, named by the function at the end. Rows that differ in one
// condition stand together, so the difference between their id sets shows what that condition
// controls.
INSTANTIATE_TEST_SUITE_P(
    Rows, MenuEventTest,
    ::testing::Values(
        EventCase{"TicketBuiltPlain", [](ProgramState& s) { PrepareTickets(s, 6, false); },
                  [](MenuState& m, ProgramState& s) { TicketWindowBuilt(m, s); },
                  {104, 105, 106, 125}, {101, 102, 112}},
        EventCase{"TicketBuiltWithBonusAndFittingDatabase",
                  [](ProgramState& s) {
                    // Two conditions add to the plain row: the bonus brings 126, and the match of
                    // 6 with 6 brings 123.
                    PrepareTickets(s, 6, true);
                    PrepareDatabase(s, 6, false);
                  },
                  [](MenuState& m, ProgramState& s) { TicketWindowBuilt(m, s); },
                  {104, 105, 106, 125, 126, 123}, {101, 102, 112}},
        EventCase{"TicketBuiltWithOtherDatabase",
                  [](ProgramState& s) {
                    // Five numbers against a database of six: 123 is in neither set, so the event
                    // must not touch it in either direction.
                    PrepareTickets(s, 5, false);
                    PrepareDatabase(s, 6, false);
                  },
                  [](MenuState& m, ProgramState& s) { TicketWindowBuilt(m, s); },
                  {104, 105, 106, 125}, {101, 102, 112}},
        EventCase{"TicketDestroyed", kNothing,
                  [](MenuState& m, ProgramState&) { TicketWindowDestroyed(m); }, {101, 102, 112},
                  {104, 105, 106, 123, 125, 126}},
        EventCase{"TicketCommandStarted", kNothing,
                  [](MenuState& m, ProgramState&) { TicketCommandStarted(m); }, {}, {101, 102, 112}},
        EventCase{"TicketCommandCancelled", kNothing,
                  [](MenuState& m, ProgramState&) { TicketCommandCancelled(m); }, {101, 102, 112}, {}},
        EventCase{"DatabaseOpenedNoBonus", [](ProgramState& s) { PrepareDatabase(s, 6, false); },
                  [](MenuState& m, ProgramState& s) { DatabaseOpened(m, s); },
                  {115, 116, 117, 118, 121, 122, 130}, {113, 114}},
        EventCase{"DatabaseOpenedWithBonus", [](ProgramState& s) { PrepareDatabase(s, 6, true); },
                  [](MenuState& m, ProgramState& s) { DatabaseOpened(m, s); },
                  {115, 116, 117, 118, 121, 122, 130, 129}, {113, 114}},
        EventCase{"DatabaseOpenedWithSecondDrum",
                  [](ProgramState& s) {
                    // One extra number is enough to bring in 142 and 143, the two commands for the
                    // second drum.
                    PrepareDatabase(s, 5, false);
                    s.database.game.extraCount = 1;
                  },
                  [](MenuState& m, ProgramState& s) { DatabaseOpened(m, s); },
                  {115, 116, 117, 118, 121, 122, 130, 142, 143}, {113, 114}},
        EventCase{"SecondDrumChartBuilt", kNothing,
                  [](MenuState& m, ProgramState& s) { SecondDrumWindowBuilt(m, s, ChartKind::Skipping); }, {}, {143}},
        EventCase{"SecondDrumChartClosedWithItsDatabase",
                  [](ProgramState& s) {
                    // Closing the chart offers 142 again only because this state has an open
                    // database with a second drum. The row after next closes the same chart
                    // without one and expects no change.
                    PrepareDatabase(s, 5, false);
                    s.database.game.extraCount = 1;
                  },
                  [](MenuState& m, ProgramState& s) { SecondDrumWindowClosed(m, s, ChartKind::Numbers); }, {142}, {}},
        EventCase{"SecondDrumChartClosedWithoutADatabase", kNothing,
                  [](MenuState& m, ProgramState& s) { SecondDrumWindowClosed(m, s, ChartKind::Numbers); }, {}, {}},
        EventCase{"HistoryBuiltFittingTickets",
                  [](ProgramState& s) {
                    // 111, 124 and 128 come with the history window itself; 123 is added because
                    // both sides use six numbers.
                    PrepareDatabase(s, 6, false);
                    PrepareTickets(s, 6, false);
                  },
                  [](MenuState& m, ProgramState& s) { HistoryWindowBuilt(m, s); }, {111, 124, 128, 123}, {}},
        EventCase{"HistoryBuiltOtherTickets",
                  [](ProgramState& s) {
                    // The same event with five-number tickets leaves 123 as it was.
                    PrepareDatabase(s, 6, false);
                    PrepareTickets(s, 5, false);
                  },
                  [](MenuState& m, ProgramState& s) { HistoryWindowBuilt(m, s); }, {111, 124, 128}, {}},
        EventCase{"TicketReopenedFitting",
                  [](ProgramState& s) {
                    // Here the tickets arrive while a database is open, and the fit alone decides:
                    // 5 with 5 enables 123, and the next row with 5 against 6 changes nothing.
                    PrepareDatabase(s, 5, false);
                    PrepareTickets(s, 5, false);
                  },
                  [](MenuState& m, ProgramState& s) { TicketReopenedWithDatabase(m, s); }, {123}, {}},
        EventCase{"TicketReopenedOther",
                  [](ProgramState& s) {
                    PrepareDatabase(s, 6, false);
                    PrepareTickets(s, 5, false);
                  },
                  [](MenuState& m, ProgramState& s) { TicketReopenedWithDatabase(m, s); }, {}, {}},
        EventCase{"DatabaseCloseChosen", kNothing,
                  [](MenuState& m, ProgramState& s) { DatabaseCloseChosen(m, s); }, {113},
                  {114, 115, 116, 117, 118, 129, 130, 142, 143}},
        EventCase{"HistoryAgreesToClose", kNothing,
                  [](MenuState& m, ProgramState& s) { HistoryWindowAgreesToClose(m, s); }, {},
                  {117, 118, 123, 128, 129}},
        EventCase{"HistoryDestroyed", kNothing,
                  [](MenuState& m, ProgramState& s) { HistoryWindowDestroyed(m, s); }, {113, 114},
                  {111, 115, 116, 117, 118, 121, 122, 123, 124, 128, 129, 130, 142, 143}},
        EventCase{"PairsChartBuilt", kNothing,
                  [](MenuState& m, ProgramState& s) { ChartWindowBuilt(m, s, ChartKind::Pairs); }, {}, {118}},
        EventCase{"SkippingChartClosedWithDatabase", [](ProgramState& s) { s.databaseOpen = 1; },
                  [](MenuState& m, ProgramState& s) { ChartWindowClosed(m, s, ChartKind::Skipping); }, {128},
                  {}},
        EventCase{"ClusterChartClosedWithoutDatabase", kNothing,
                  [](MenuState& m, ProgramState& s) { ChartWindowClosed(m, s, ChartKind::Cluster); }, {}, {}},
        EventCase{"PastPerformanceBuilt", kNothing,
                  [](MenuState& m, ProgramState& s) { PastPerformanceWindowBuilt(m, s); }, {}, {123}},
        EventCase{"PastPerformanceClosed", kNothing,
                  [](MenuState& m, ProgramState& s) { PastPerformanceWindowClosed(m, s); }, {123}, {}},
        EventCase{"BonusAdded", kNothing, [](MenuState& m, ProgramState&) { BonusNumbersAdded(m); }, {126},
                  {}},
        EventCase{"BonusRemoved", kNothing, [](MenuState& m, ProgramState&) { BonusNumbersRemoved(m); }, {},
                  {126}},
        EventCase{"CloseRefusedWithChartsOpen",
                  [](ProgramState& s) {
                    // The bonus makes 129 available again after the refusal. The two open windows
                    // explain why 117 and 123 end up grayed: each command stays unavailable while
                    // its own window is open.
                    PrepareDatabase(s, 6, true);
                    s.frequencyWindowOpen = 1;
                    s.pastPerformanceWindowOpen = 1;
                  },
                  [](MenuState& m, ProgramState& s) {
                    // The snapshot must be taken first, because the steps that follow clear the
                    // flags it has to remember.
                    const OpenWindowFlags before = RememberOpenWindows(s);
                    HistoryWindowAgreesToClose(m, s);  // clears the flags on its way
                    // Stands in for the chart windows, which would clear their own flags when they
                    // close.
                    s.frequencyWindowOpen = 0;
                    s.pastPerformanceWindowOpen = 0;
                    ProgramCloseRefused(m, s, before);
                  },
                  // 128 is grayed by the history window's agreement and stays so.
                  {115, 116, 118, 121, 122, 130, 129}, {113, 114, 117, 123, 128}},
        EventCase{"CloseRefusedWithASecondDrumWindowOpen",
                  [](ProgramState& s) {
                    // One of the two second drum windows is open, so after the refusal 143 stays
                    // grayed while 142 comes back. Without a bonus, 129 stays grayed too.
                    PrepareDatabase(s, 5, false);
                    s.database.game.extraCount = 1;
                    s.extraSkippingWindowOpen = 1;
                  },
                  [](MenuState& m, ProgramState& s) {
                    const OpenWindowFlags before = RememberOpenWindows(s);
                    HistoryWindowAgreesToClose(m, s);
                    s.extraSkippingWindowOpen = 0;
                    ProgramCloseRefused(m, s, before);
                  },
                  {115, 116, 117, 118, 121, 122, 130, 142}, {113, 114, 123, 128, 129, 143}}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

TEST(MenuEventFlagsTest, RowsSetTheFlagsThatGoWithThem) {
  ProgramState state;
  MenuState menu;
  // Set beforehand, so the check shows that building a ticket window resets the flag and not
  // merely that it starts at 0.
  state.resultsAnnounced = 1;
  TicketWindowBuilt(menu, state);
  EXPECT_EQ(state.resultsAnnounced, 0);

  DatabaseOpened(menu, state);
  EXPECT_EQ(state.databaseOpen, 1);
  DatabaseCloseChosen(menu, state);
  EXPECT_EQ(state.databaseOpen, 0);

  // The close above cleared the flag, so it is set again by hand for the chart events that follow.
  state.databaseOpen = 1;
  // Two charts are opened and one is closed, which shows that each kind has a flag of its own:
  // cluster must survive the closing of bonus.
  ChartWindowBuilt(menu, state, ChartKind::Bonus);
  ChartWindowBuilt(menu, state, ChartKind::Cluster);
  EXPECT_EQ(state.bonusFrequencyWindowOpen, 1);
  EXPECT_EQ(state.clusterWindowOpen, 1);
  ChartWindowClosed(menu, state, ChartKind::Bonus);
  EXPECT_EQ(state.bonusFrequencyWindowOpen, 0);
  EXPECT_EQ(state.clusterWindowOpen, 1);

  // The second drum's windows have their own pair of flags, so opening the skipping table must
  // leave the frequency one at 0.
  SecondDrumWindowBuilt(menu, state, ChartKind::Skipping);
  EXPECT_EQ(state.extraSkippingWindowOpen, 1);
  EXPECT_EQ(state.extraFrequencyWindowOpen, 0);
  SecondDrumWindowClosed(menu, state, ChartKind::Skipping);
  EXPECT_EQ(state.extraSkippingWindowOpen, 0);

  PastPerformanceWindowBuilt(menu, state);
  EXPECT_EQ(state.pastPerformanceWindowOpen, 1);
  PastPerformanceWindowClosed(menu, state);
  EXPECT_EQ(state.pastPerformanceWindowOpen, 0);

  // The refused close puts back what the history window's agreement cleared.
  state.frequencyWindowOpen = 1;
  // At this point frequency and cluster are marked as open, cluster still from the steps above,
  // and pairs is not. The refusal must restore exactly that, including the 0 for pairs.
  const OpenWindowFlags before = RememberOpenWindows(state);
  HistoryWindowAgreesToClose(menu, state);
  state.frequencyWindowOpen = 0;
  ProgramCloseRefused(menu, state, before);
  // The snapshot and the refused close also bring the database back to open, not just the chart
  // windows.
  EXPECT_EQ(state.databaseOpen, 1);
  EXPECT_EQ(state.frequencyWindowOpen, 1);
  EXPECT_EQ(state.clusterWindowOpen, 1);
  EXPECT_EQ(state.pairsWindowOpen, 0);
}

TEST(MenuEventFlagsTest, SoundCheckMarksAreExclusive) {
  MenuState menu;
  // Nothing is checked at first, so this call shows the mark being set; the next one shows that it
  // moves over and is cleared from the other command.
  SoundChecked(menu, kCmdNoSound);
  EXPECT_TRUE(menu.checked(120));
  EXPECT_FALSE(menu.checked(119));
  SoundChecked(menu, kCmdSound);
  EXPECT_TRUE(menu.checked(119));
  EXPECT_FALSE(menu.checked(120));
  // Both commands stay enabled: the choice shows in the check mark alone, and the player can
  // switch back at any time.
  EXPECT_TRUE(menu.enabled(119) && menu.enabled(120));
}

}  // namespace
}  // namespace pelmora
