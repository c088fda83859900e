// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis windows opened from the main window's commands: placement,
// menu states, the refusal without drawings, closing with their owner, and
// the real Canadian history against pelmora-cli.
#include "shell/analysis_windows_widget.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QScrollBar>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "analysis/analysis_fixture.h"
#include "analysis/chart_image_qt.h"
#include "common/file_io.h"
#include "common/text_format.h"
#include "history/draw_database.h"
#include "platform/fake_printer.h"
#include "support/run_cli.h"
#include "support_qt/main_window_test.h"
#include "tickets/ticket_file.h"
#include "wheels/expand_wheel.h"
#include "wheels/wheel_table.h"

namespace pelmora {
namespace {

using testing::Draw;
using ::testing::HasSubstr;

// Opens the analysis windows through the main window's commands and checks windows, menu actions
// and the open flags in the program state against each other. Open puts a database into the state
// and updates the menus; Trigger or Command then runs a command, and analysis() gives access to
// the resulting window. Small and Powerball build made-up games, while RealHistoryTest imports the
// Canadian history and compares what the windows hold with the JSON from pelmora-cli. Anything a
// window takes when it is built, such as the printer, must be set before the first window() call.
constexpr ChartKind kKinds[] = {ChartKind::Numbers, ChartKind::Pairs, ChartKind::Skipping, ChartKind::Bonus,
                                ChartKind::Cluster};

// Windows closed by their own close box are deleted later, and processEvents() alone does not
// deliver such deletions outside a running event loop. They are sent first, then everything else
// that is pending is handled.
void Flush() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

class AnalysisWindowsTest : public testing::MainWindowTest {
 protected:
  // The database is opened into the state as the history work does it.
  void Open(DrawDatabase db) {
    // Calls window(), so a test that supplies its own printer must set it before Open.
    MainFrameWidget& w = window();
    state.database = std::move(db);
    // The range runs from the last drawing to the first, which needs the table sorted newest
    // first. An empty table has no front or back, so the dates are then left alone.
    if (!state.database.draws.empty()) {
      state.statistics.endDate = state.database.draws.front().date;
      state.statistics.startDate = state.database.draws.back().date;
    }
    state.statistics.mode = 2;
    // Both calls get the state, so the database must be in place by now: which commands are
    // enabled depends on the game, as with the second drum. They do the bookkeeping only; no
    // history window is made.
    DatabaseOpened(w.menuState(), state);
    HistoryWindowBuilt(w.menuState(), state);
  }

  AnalysisWindowsWidget& analysis() { return window().analysisWindows(); }
};

// Makes a 6 of 49 game whose six numbers are distinct and ascending in every drawing: i = 8 gives
// 2, 10, 22, 30, 40, 45 and 5 as the second argument. With up to 15 drawings that argument differs
// from all six numbers; i = 15 would give 2 twice. Zero drawings gives a game with an empty table.
DrawDatabase Small(int drawings) {
  ProgramState s = testing::StateWith(6, 49, true, {});
  for (int i = 0; i < drawings; ++i) {
    DrawRecord d = Draw({1 + i % 7, 10, 20 + i % 3, 30, 40, 45 - i % 4}, 2 + i % 5);
    d.date = testing::DateOf(i);
    s.database.draws.push_back(d);
  }
  return s.database;
}

TEST_F(AnalysisWindowsTest, EachKindOpensOnceCascadedAndGivesItsCommandBackOnClose) {
  Open(Small(12));
  // Measured from the area's own font, so the expected boxes follow whatever font the test machine
  // has.
  const Extent cell = MeasureCell(window().area()->font());
  const QRect desktop = window().area()->viewport()->rect();
  // Counts the windows already open, which is also the place of the next one in the cascade.
  int open = 0;
  for (ChartKind kind : kKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    Trigger(ChartCommand(kind));
    QMdiSubWindow* sub = analysis().chartSubWindow(kind);
    ASSERT_TRUE(sub);
    // QRect::right() and bottom() name the last pixel inside, so 1 is added to get the outer edge.
    const WindowBox box = ChartWindowBox(open, desktop.left(), desktop.top(), desktop.right() + 1,
                                         desktop.bottom() + 1, cell);
    EXPECT_EQ(sub->geometry(), QRect(box.x, box.y, box.width, box.height));
    EXPECT_EQ(sub->windowTitle().toStdString(), analysis().chart(kind)->view().title());
    EXPECT_FALSE(window().action(ChartCommand(kind))->isEnabled());
    ++open;
    EXPECT_EQ(OpenAnalysisWindowCount(state), open);
  }
  // Five windows were opened but there is one notice: only counting the pairs announces itself.
  EXPECT_EQ(processing.events, (std::vector<std::string>{"open:Processing Pairs Data.", "close"}));
  // Each flag is 1 while its window is open, so the sum shows that all five are set.
  EXPECT_EQ(state.frequencyWindowOpen + state.pairsWindowOpen + state.skippingWindowOpen +
                state.bonusFrequencyWindowOpen + state.clusterWindowOpen,
            5);

  // The window's own close box.
  analysis().chartSubWindow(ChartKind::Pairs)->close();
  // The sub-window is still waiting for its deletion after close(); without this the next check
  // could still find it.
  Flush();
  EXPECT_FALSE(analysis().chartSubWindow(ChartKind::Pairs));
  EXPECT_EQ(state.pairsWindowOpen, 0);
  EXPECT_TRUE(window().action(kCmdFrequencyOfPairs)->isEnabled());

  // Past performance, then everything goes with the history window.
  state.ticketSet.header = {"", 6, 1, 3, 6, 3};
  // One ticket of six numbers, enough for past performance to have something to count.
  state.ticketSet.tickets = {1, 10, 20, 30, 40, 45};
  window().frame().Command(kCmdPastPerformance);
  ASSERT_TRUE(analysis().pastPerformanceSubWindow());
  EXPECT_FALSE(window().action(kCmdPastPerformance)->isEnabled());
  EXPECT_EQ(analysis().pastPerformanceSubWindow()->windowTitle(), "Past Performance for Small Game");
  // No Flush follows here or after CloseAnalysisWindows: closed by the main window, the windows
  // must be gone at once.
  window().ClosePastPerformanceWindow();
  EXPECT_FALSE(analysis().pastPerformanceSubWindow());
  EXPECT_EQ(state.pastPerformanceWindowOpen, 0);
  EXPECT_TRUE(window().action(kCmdPastPerformance)->isEnabled());

  window().CloseAnalysisWindows();
  for (ChartKind kind : kKinds) EXPECT_FALSE(analysis().chartSubWindow(kind));
  EXPECT_EQ(OpenAnalysisWindowCount(state), 0);
}

// A Powerball-style game: 5 of 69 and one Powerball of 26.
DrawDatabase Powerball(int drawings) {
  // Five main numbers up to 69 and a separate ball that runs through 1 to 26. With 40 drawings
  // each ball comes up: 1 to 14 twice, 15 to 26 once.
  ProgramState s = testing::StateWith(5, 69, false, {}, "Power Game");
  s.database.game.extraCount = 1;
  s.database.game.extraHighest = 26;
  s.database.game.extraName = "Powerball";
  for (int i = 0; i < drawings; ++i) {
    DrawRecord d = Draw({1 + i % 7, 10, 61 + i % 3, 30, 69 - i % 4});
    // The second slot stays 0 because extraCount is 1.
    d.extra = {static_cast<int16_t>(1 + i % 26), 0};
    d.date = testing::DateOf(i);
    s.database.draws.push_back(d);
  }
  return s.database;
}

TEST_F(AnalysisWindowsTest, TheSecondDrumsWindowsOpenOnceUnderItsNameAndSaveAndPrint) {
  // The window is built with the printer it is given.
  FakePrinter fake;
  printer = &fake;
  // Grayed for a game without a second drum.
  Open(Small(12));
  EXPECT_FALSE(window().action(kCmdSecondDrumFrequency)->isEnabled());
  EXPECT_FALSE(window().action(kCmdSecondDrumSkipping)->isEnabled());
  // Takes back what the first Open did to windows and menus, so the second game starts from a
  // closed database.
  window().CloseAnalysisWindows();
  HistoryWindowDestroyed(window().menuState(), state);

  Open(Powerball(40));
  struct Case {
    int command;
    ChartKind kind;
    const char* title;
  };
  // The kinds are those of the main drum, but these windows are reached through
  // secondDrumSubWindow and secondDrumChart.
  for (const Case& c : {Case{kCmdSecondDrumFrequency, ChartKind::Numbers, "Powerball Frequency for Power Game"},
                        Case{kCmdSecondDrumSkipping, ChartKind::Skipping,
                             "Powerball Skipping Habit Table for Power Game"}}) {
    SCOPED_TRACE(c.title);
    ASSERT_TRUE(window().action(c.command)->isEnabled());
    Trigger(c.command);
    QMdiSubWindow* sub = analysis().secondDrumSubWindow(c.kind);
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->windowTitle().toStdString(), c.title);
    EXPECT_FALSE(window().action(c.command)->isEnabled());
    ChartWindowWidget* chart = analysis().secondDrumChart(c.kind);
    // 26 and not 69: the chart covers the second drum's numbers.
    EXPECT_EQ(chart->view().highest(), 26);
    // The main drum's window of the same kind is another window.
    EXPECT_FALSE(analysis().chartSubWindow(c.kind));

    const std::string csv = folder.File(std::string(c.title) + ".csv");
    // Scripted before the trigger, because the save action asks for the file name while it runs.
    files.ScriptAnswers({csv});
    chart->saveNumbersAction()->trigger();
    // startFolder carries the proposed file name too; what follows the last slash is, for
    // instance, "Power Game Powerball skipping.csv".
    EXPECT_EQ(files.requests().back().startFolder.substr(files.requests().back().startFolder.rfind('/') + 1),
              std::string("Power Game Powerball ") + (c.kind == ChartKind::Skipping ? "skipping" : "frequency") +
                  ".csv");
    std::string text;
    ASSERT_TRUE(ReadWholeFile(csv, text));
    EXPECT_EQ(text, chart->view().Csv());
    // One line for each of the 26 balls and one more.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 27);
    chart->printAction()->trigger();
    ASSERT_FALSE(fake.jobs.empty());
    EXPECT_EQ(fake.jobs.back().title, c.title);
  }
  // Closes just one of the two by its own close box; the other is left for CloseAnalysisWindows
  // below.
  analysis().secondDrumSubWindow(ChartKind::Numbers)->close();
  Flush();
  EXPECT_FALSE(analysis().secondDrumSubWindow(ChartKind::Numbers));
  EXPECT_TRUE(window().action(kCmdSecondDrumFrequency)->isEnabled());
  window().CloseAnalysisWindows();
  EXPECT_FALSE(analysis().secondDrumSubWindow(ChartKind::Skipping));
}

TEST_F(AnalysisWindowsTest, ADatabaseWithoutDrawingsHasNoDataToProcess) {
  // An open database without drawings leaves the command enabled, so the refusal has to come when
  // it runs.
  Open(Small(0));
  Trigger(kCmdFrequencyOfNumbers);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "This function requires at least one entry in the selected database.");
  EXPECT_EQ(messages.shown()[0].caption, "No Data To Process");
  EXPECT_EQ(messages.shown()[0].style, kStyleInformation);
  EXPECT_FALSE(analysis().chartSubWindow(ChartKind::Numbers));
  // A refusal must leave no trace: the flag stays 0 and the command can be chosen again.
  EXPECT_EQ(state.frequencyWindowOpen, 0);
  EXPECT_TRUE(window().action(kCmdFrequencyOfNumbers)->isEnabled());
}

// The windows print on the main window's printer, the one it was given or
// the one it made.
TEST_F(AnalysisWindowsTest, TheWindowsPrintOnTheMainWindowsPrinter) {
  FakePrinter fake;
  printer = &fake;
  Open(Small(12));
  state.ticketSet.header = {"", 6, 1, 3, 6, 3};
  state.ticketSet.tickets = {1, 10, 20, 30, 40, 45};
  Trigger(kCmdFrequencyOfPairs);
  window().frame().Command(kCmdPastPerformance);
  analysis().chart(ChartKind::Pairs)->printAction()->trigger();
  analysis().pastPerformance()->printAction()->trigger();
  // Jobs are kept in the order of printing, so the pairs chart is 0 and past performance is 1.
  ASSERT_EQ(fake.jobs.size(), 2u);
  EXPECT_EQ(fake.jobs[0].title, analysis().chartSubWindow(ChartKind::Pairs)->windowTitle().toStdString());
  EXPECT_EQ(fake.jobs[1].title, "Past Performance for Small Game");
  for (const FakePrintJob& job : fake.jobs) {
    // The parent is the main window, not the sub-window whose action was triggered.
    EXPECT_EQ(job.parent, window().Handle());
    EXPECT_GE(job.pages.size(), 1u);
  }
}

TEST_F(AnalysisWindowsTest, WithoutAGivenPrinterTheWindowsUseTheOneTheMainWindowMade) {
  Open(Small(12));
  Trigger(kCmdFrequencyOfNumbers);
  // No printer was set in this test, so the main window must have made its own, and the chart's
  // print action is enabled with it.
  ASSERT_TRUE(window().ownPrinter());
  EXPECT_TRUE(analysis().chart(ChartKind::Numbers)->printAction()->isEnabled());
}

// Delete Entry while windows are open: the chart windows read the table as
// it is now, past performance keeps what it was made from.
TEST_F(AnalysisWindowsTest, WindowsRepaintAfterTheTableShrinksUnderThem) {
  Open(Small(12));
  state.ticketSet.header = {"", 6, 1, 3, 6, 3};
  state.ticketSet.tickets = {1, 10, 20, 30, 40, 45};
  for (ChartKind kind : kKinds) Trigger(ChartCommand(kind));
  window().frame().Command(kCmdPastPerformance);
  // Kept across the shrinking of the table, since the drag begun below must end in the same
  // window.
  ChartWindowWidget* cluster = analysis().chart(ChartKind::Cluster);
  ASSERT_TRUE(cluster);
  // A drag started on drawing 8 of twelve.
  const QPoint at(cluster->view().cell().width + 36 + 5 * 8, 3 * cluster->view().cell().height);
  // Drawings are 5 pixels wide after a margin of one cell and 35 pixels: (36 + 5 * 8) - 35 = 41,
  // and 41 / 5 = 8.
  QTest::mousePress(cluster->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  ASSERT_TRUE(cluster->view().selecting());
  while (state.database.draws.size() > 1) RemoveDraw(state.database, 0);
  // Removing index 0 eleven times has left only the oldest drawing, so the drawing under the
  // pressed mouse no longer exists when the windows are told.
  window().HistoryTableChanged();
  // grab() forces a real paint, which is where a window still counting on twelve drawings would
  // read past the table.
  for (ChartKind kind : kKinds) analysis().chart(kind)->grab();
  ASSERT_TRUE(analysis().pastPerformance());
  // Still twelve rows: past performance shows its finished result, not the live table.
  EXPECT_EQ(analysis().pastPerformance()->result().rows.size(), 12u);
  analysis().pastPerformance()->grab();
  // The range now holds the one drawing left, and the report is about it.
  QTest::mouseRelease(cluster->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  ASSERT_EQ(messages.shown().size(), 1u);
  // Both ends of the reported range are the same date, as one drawing is left.
  const DrawDate& left = state.database.draws[0].date;
  EXPECT_THAT(messages.shown()[0].text,
              HasSubstr(Format("between %d/%d/%d and %d/%d/%d.", left.month, left.day, left.year, left.month,
                               left.day, left.year)));
}

// A count that runs past half a second shows the notice with Cancel; the
// window opens when the count is done, and not at all after Cancel.
TEST_F(AnalysisWindowsTest, PastPerformanceCountsBehindALateNoticeThatCancels) {
  Open(Small(12));
  state.ticketSet.header = {"", 6, 1, 3, 6, 3};
  state.ticketSet.tickets = {1, 10, 20, 30, 40, 45};
  int64_t now = 0;
  // Every reading moves the clock on by 600 ms, so any two readings are more than half a second
  // apart and the notice appears without a real wait.
  analysis().SetMillisecondClock([&now] { return now += 600; });
  const std::vector<std::string> notice = {"open cancellable:Processing Past Performance.", "close"};

  // With 1 the count is cancelled at its first progress report, so one line of progress is
  // recorded and no window opens; 0, set further down, lets it finish.
  processing.cancelAt = 1;
  window().frame().Command(kCmdPastPerformance);
  EXPECT_FALSE(analysis().pastPerformance());
  EXPECT_EQ(state.pastPerformanceWindowOpen, 0);
  EXPECT_EQ(processing.events, notice);
  EXPECT_EQ(processing.progress, (std::vector<std::string>{"Drawing 12 of 12"}));

  // The fake goes on adding events, so those of the cancelled run are cleared before the second.
  processing.events.clear();
  processing.cancelAt = 0;
  window().frame().Command(kCmdPastPerformance);
  ASSERT_TRUE(analysis().pastPerformance());
  EXPECT_EQ(state.pastPerformanceWindowOpen, 1);
  EXPECT_EQ(analysis().pastPerformance()->result().rows.size(), 12u);
  // The same two events as for the cancelled run, so the notice is also closed when the count
  // succeeds.
  EXPECT_EQ(processing.events, notice) << "closed before the window opens";
}

TEST_F(AnalysisWindowsTest, OptionsCommandsRunTheirDialogs) {
  Open(Small(3));
  std::vector<std::string> seen;
  for (int id : {kCmdHotPick, kCmdColdPick, kCmdStatisticsOptions}) {
    // Queued before the command because the dialog is modal: Trigger does not return until it
    // closes, and the timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&seen] {
      QWidget* dialog = QApplication::activeModalWidget();
      // Without a dialog nothing is recorded, and the comparison at the end fails for the missing
      // entry.
      if (!dialog) return;
      seen.push_back(dialog->objectName().toStdString() + " " + dialog->windowTitle().toStdString());
      // The cancel button is found by its object name "2"; clicking it ends the dialog and lets
      // Trigger return.
      if (auto* cancel = dialog->findChild<QPushButton*>("2")) cancel->click();
    });
    Trigger(id);
  }
  // The hot and cold pick dialogs share the object name 995, so only their titles tell them apart.
  EXPECT_EQ(seen, (std::vector<std::string>{"995 Select Hot Pick Options", "995 Select Cold Pick Options",
                                            "992 Select Statistics Options"}));
}

// --- The real Canadian history -------------------------------------------

class RealHistoryTest : public AnalysisWindowsTest {
 protected:
  // The history imported as a player would: pelmora-cli db import.
  RealHistoryTest() {
    // The import runs anew for every test, as gtest builds a fresh fixture each time, so no test
    // sees another's changes.
    dbFile = folder.File("canada.db6");
    const auto imported = testing::RunCli({"db", "import", std::string(PELMORA_SHARED_DATA) + "/canada-lotto-649.csv",
                                           "--create", dbFile, "--name", "Lotto 649"});
    // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor.
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    // The file name holds the whole path here, so the folder is left empty.
    real.fileName = dbFile;
    real.folder.clear();
    EXPECT_TRUE(ReadDatabase(real, ""));
    // Open takes the first drawing as the end of the range and the last as its start, so the order
    // matters.
    SortNewestFirst(real);
    real.changed = 0;
  }

  // Adds --json to its own copy of the arguments and returns the parsed output. Output that is not
  // JSON makes parse throw, which fails the test.
  nlohmann::json Cli(std::vector<std::string> arguments) {
    arguments.push_back("--json");
    const auto run = testing::RunCli(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return nlohmann::json::parse(run.out);
  }

  DrawDatabase real;
  std::string dbFile;
};

TEST_F(RealHistoryTest, EveryWindowScrollsToItsEndAndMatchesTheCli) {
  ASSERT_GT(real.draws.size(), 3000u);
  Open(real);
  // Must agree with the --use-bonus passed to the CLI below, or the two sides would count
  // different numbers.
  state.useBonus = 1;
  for (ChartKind kind : kKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    Trigger(ChartCommand(kind));
    ChartWindowWidget* chart = analysis().chart(kind);
    ASSERT_TRUE(chart);
    // Scrolls to the far corner before painting, so the last drawings and rows are drawn as well.
    chart->horizontalScrollBar()->setValue(chart->horizontalScrollBar()->maximum());
    chart->verticalScrollBar()->setValue(chart->verticalScrollBar()->maximum());
    // Proves that there was something to scroll; at 0 the grab would show only the beginning.
    EXPECT_GT(chart->horizontalScrollBar()->value(), 0);
    chart->grab();
  }
  const ChartView& numbers = analysis().chart(ChartKind::Numbers)->view();
  const auto counted = Cli({"stats", "numbers", dbFile, "--use-bonus"});
  for (int n = 1; n <= 49; ++n) {
    // Number n stands at index n - 1 on both sides, so 49 is at 48.
    EXPECT_EQ(numbers.frequencies()[static_cast<size_t>(n - 1)].count, counted["frequencyTable"][n - 1]["count"]);
  }
  const ChartView& bonus = analysis().chart(ChartKind::Bonus)->view();
  const auto bonusCounts = Cli({"stats", "bonus", dbFile});
  for (int n = 1; n <= 49; ++n) {
    EXPECT_EQ(bonus.frequencies()[static_cast<size_t>(n - 1)].count, bonusCounts["frequencyTable"][n - 1]["count"]);
  }
  const ChartView& pairs = analysis().chart(ChartKind::Pairs)->view();
  const auto pairList = Cli({"stats", "pairs", dbFile, "--use-bonus"});
  EXPECT_EQ(pairs.topPairThreshold(), pairList["topPairThreshold"]);
  for (const auto& pair : pairList["pairList"]) {
    const int higher = pair["higher"];
    const int lower = pair["lower"];
    // The matrix is read for numbers up to 49 only, so a listed pair beyond that is passed over.
    if (higher > 49) continue;
    // The higher number picks the row and the lower one the column: the pair 3 and 10 is at
    // [9][2].
    EXPECT_EQ(pairs.pairMatrix()[static_cast<size_t>(higher - 1)][static_cast<size_t>(lower - 1)], pair["count"]);
  }
  const ChartView& skips = analysis().chart(ChartKind::Skipping)->view();
  const auto skipTable = Cli({"stats", "skips", dbFile, "--use-bonus"});
  for (int r = 0; r < 49; ++r) {
    for (int c = 0; c < 60; ++c) {
      EXPECT_EQ(skips.skips().matrix[static_cast<size_t>(r)][static_cast<size_t>(c)], skipTable["skipMatrix"][r][c]);
    }
  }
}

TEST_F(RealHistoryTest, TheHistoryWindowsChartsCloseWithIt) {
  std::filesystem::create_directories(folder.File("data"));
  // The database and the ini file are written before the first window() call, so here the main
  // window opens the history itself, without Open.
  folder.Write("data/canada.db6", FormatDatabase(real));
  folder.Write("pelmora.ini", "canada.db6\n");
  MainFrameWidget& w = window();
  ASSERT_TRUE(w.historySubWindow());
  ASSERT_EQ(state.database.draws.size(), real.draws.size());
  for (ChartKind kind : kKinds) Trigger(ChartCommand(kind));
  EXPECT_EQ(OpenAnalysisWindowCount(state), 5);
  EXPECT_EQ(analysis().chart(ChartKind::Numbers)->view().range().size(), static_cast<int>(real.draws.size()));
  // Closes the database from the menu, which must take all five charts along with the history
  // window.
  Trigger(kCmdCloseDatabase);
  Flush();
  EXPECT_FALSE(w.historySubWindow());
  for (ChartKind kind : kKinds) {
    EXPECT_FALSE(analysis().chartSubWindow(kind));
    // Disabled, unlike after closing a single chart, since there is no longer a database to
    // analyse.
    EXPECT_FALSE(w.action(ChartCommand(kind))->isEnabled());
  }
  EXPECT_EQ(OpenAnalysisWindowCount(state), 0);
}

TEST_F(RealHistoryTest, ADraggedRegionReportsWhatStatsClusterReports) {
  Open(real);
  state.useBonus = 1;
  Trigger(kCmdClusterAnalysis);
  ChartWindowWidget* chart = analysis().chart(ChartKind::Cluster);
  ASSERT_TRUE(chart);
  QMdiSubWindow* sub = analysis().chartSubWindow(ChartKind::Cluster);
  // Tall enough to have row 20, where the drag ends, in view.
  sub->resize(700, 1100);
  Flush();
  const Extent cell = chart->view().cell();
  chart->horizontalScrollBar()->setValue(300);
  // The scroll bar counts in cells. Its value is read back because setValue limits 300 to the
  // bar's maximum.
  const int hposX = chart->horizontalScrollBar()->value() * cell.width;
  QWidget* surface = chart->viewport();
  // The few extra pixels put both points inside a row rather than on its edge.
  const QPoint from(60, 3 * cell.height + 2);
  const QPoint to(260, 20 * cell.height + 3);
  QTest::mouseMove(surface, from);
  QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(surface, to);
  QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, to);
  ASSERT_EQ(messages.shown().size(), 1u);
  const std::string shown = messages.shown()[0].text;

  // Works out the drawing under the mouse as the chart should. With a cell 8 wide and the bar at
  // 300, x = 60 gives (2400 + 60 - 8 - 35) / 5 = 483 and x = 260 gives 523.
  const int iL = (hposX + from.x() - cell.width - 35) / 5;
  const int iR = (hposX + to.x() - cell.width - 35) / 5;
  // Numbers run downwards from 49, so the upper point has the higher number: row 3 gives 47 and
  // row 20 gives 30. The CLI therefore gets "30-47", with nBot first.
  const int nTop = 49 - from.y() / cell.height + 1;
  const int nBot = 49 - to.y() / cell.height + 1;
  const auto report = Cli({"stats", "cluster", dbFile, "--drawings", std::to_string(iL) + "-" + std::to_string(iR),
                           "--numbers", std::to_string(nBot) + "-" + std::to_string(nTop), "--use-bonus"});
  EXPECT_EQ(shown, report["text"].get<std::string>());
  EXPECT_THAT(shown, HasSubstr("It also accounts for"));
}

TEST_F(RealHistoryTest, PastPerformanceOfAShippedWheelEqualsTicketPerformance) {
  WheelTable wheel;
  ASSERT_TRUE(ReadWheelFile(std::string(PELMORA_SOURCE_DIR) + "/resources/tables/10n10t.wl6", wheel));
  TicketSet set;
  set.path = "10n10t.wl6";
  // Ten numbers for a wheel of ten, deliberately usable in any order; the backtest at the end must
  // list them in this same order.
  const int16_t chosen[] = {3, 11, 12, 14, 41, 43, 8, 33, 36, 37};
  std::copy(std::begin(chosen), std::end(chosen), set.chosenNumbers.begin());
  ASSERT_TRUE(ExpandWheel(wheel, set));
  const std::string ticketFile = folder.File("wheel.tkt");
  // The CLI reads the tickets from this file while the window takes the same set from the state,
  // so both count the same tickets.
  ASSERT_TRUE(WriteTicketFile(ticketFile, set));
  window();
  state.ticketSet = set;
  state.ticketFileOpen = 1;
  Open(real);
  // A range of some hundred drawings.
  state.statistics.endDate = real.draws[100].date;
  // Set after Open, which puts the range over the whole table. The table is newest first, so index
  // 600 is the earlier date.
  state.statistics.startDate = real.draws[600].date;
  Trigger(kCmdPastPerformance);
  PastPerformanceWidget* past = analysis().pastPerformance();
  ASSERT_TRUE(past);
  // It opens as wide as its table, within the main window's area.
  const int room = window().area()->viewport()->width() - analysis().pastPerformanceSubWindow()->x();
  // Wide enough for the table or, when there is less room, for what is left beside the window's x,
  // with 60 pixels allowed for borders.
  EXPECT_GE(past->viewport()->width(), std::min(past->TableWidth(), room - 60));
  EXPECT_LE(analysis().pastPerformanceSubWindow()->geometry().right(), window().area()->viewport()->width());
  // Across, it scrolls no further than the table's right edge.
  const int across = past->horizontalScrollBar()->maximum();
  // At 0 the whole table is already in view and there is no right edge to overshoot.
  if (across > 0) {
    EXPECT_LE(across * past->cell().width + past->viewport()->width(), past->TableWidth() + 2 * past->cell().width);
  }
  // Narrowed to 200 pixels, so sideways scrolling is needed and the limit is tested whatever the
  // width above came to.
  past->resize(200, past->height());
  EXPECT_GT(past->horizontalScrollBar()->maximum(), 0);
  EXPECT_LE(past->horizontalScrollBar()->maximum() * past->cell().width + past->viewport()->width(),
            past->TableWidth() + 2 * past->cell().width);
  past->verticalScrollBar()->setValue(past->verticalScrollBar()->maximum());
  past->grab();

  const auto cli = Cli({"ticket", "performance", ticketFile, dbFile, "--end", FormatDrawDate(real.draws[100].date),
                        "--start", FormatDrawDate(real.draws[600].date)});
  const PastPerformance& result = past->result();
  // Both ends of the range count: 600 - 100 + 1 = 501.
  ASSERT_EQ(result.rows.size(), 501u);
  ASSERT_EQ(cli["results"].size(), result.rows.size());
  int red = 0;
  for (size_t i = 0; i < result.rows.size(); ++i) {
    EXPECT_EQ(cli["results"][i]["text"].get<std::string>(), PastPerformanceRowText(result, result.rows[i])) << i;
    EXPECT_EQ(cli["results"][i]["conditionMet"].get<bool>(), result.rows[i].conditionMet) << i;
    red += result.rows[i].conditionMet ? 1 : 0;
  }
  EXPECT_EQ(cli["totalsText"].get<std::string>(), PastPerformanceTotalsText(result));
  // At least one row must meet the condition, otherwise the comparison of conditionMet would only
  // ever have seen false.
  EXPECT_GT(red, 0);

  // A third way to the same figures: the backtest starts from the wheel file and the chosen
  // numbers, without the ticket file, and must give the same rows and totals.
  const auto backtest = Cli({"wheel", "backtest", std::string(PELMORA_SOURCE_DIR) + "/resources/tables/10n10t.wl6",
                             dbFile, "--numbers", "3,11,12,14,41,43,8,33,36,37", "--end",
                             FormatDrawDate(real.draws[100].date), "--start", FormatDrawDate(real.draws[600].date)});
  EXPECT_EQ(backtest["results"], cli["results"]);
  EXPECT_EQ(backtest["totals"], cli["totals"]);
}

}  // namespace
}  // namespace pelmora
