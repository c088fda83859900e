// SPDX-License-Identifier: GPL-3.0-or-later
// Enter Winning Numbers from the main window's menu, with a ticket set and a
// bonus game's database reopened at start.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "analysis/insert_bonus_widget.h"
#include "analysis/winning_numbers_widget.h"
#include "history/draw_database.h"
#include "support_qt/main_window_test.h"
#include "support_qt/widget_clicks.h"
#include "tickets/ticket_file.h"
#include "tickets/ticket_listing.h"

namespace pelmora {
namespace {

using testing::ClickBox;
using ::testing::Contains;
using ::testing::ElementsAre;

// Works the main window's real Qt dialogs with mouse clicks and typed keys, starting from a
// database, a ticket file and settings written to a temporary folder. Trigger comes back only when
// the dialog has ended, so each test first queues its input with Then, and the queued step finds
// the open dialog through VisibleTopLevel. Afterwards the state, the file on disk, the ticket
// listing and the played clips are compared.
template <class T>
T* VisibleTopLevel() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* found = qobject_cast<T*>(widget); found && found->isVisible()) return found;
  }
  return nullptr;
}

// The zero timer fires when an event loop next runs, which is the dialog's own loop once it is
// open. Steps may capture the test's locals by reference because the test is still waiting in
// Trigger.
void Then(std::function<void()> step) { QTimer::singleShot(0, qApp, std::move(step)); }
void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

class WinningNumbersWindowTest : public testing::MainWindowTest {
 protected:
  // A pick-6 game of 49 numbers with a bonus, drawn once on 05/01/96, and
  // two tickets; both named in the settings.
  WinningNumbersWindowTest() {
    // The files are written in the constructor so that they exist before a test first calls
    // window().
    std::filesystem::create_directories(folder.File("data"));
    DrawDatabase db;
    db.name = "Six of 49";
    db.kind = 6;
    db.numbersInLotto = 49;
    db.hasBonus = 1;
    db.fileName = "six.db6";
    DrawRecord first;
    first.date = DrawDate{96, 1, 5};
    // Neither the tickets nor the drawing entered later contain 40 to 46, so matches in the
    // listing can come only from the new drawing.
    first.numbers = {40, 41, 42, 43, 44, 45, 0};
    first.bonus = 46;
    db.draws = {first};
    EXPECT_TRUE(WriteDatabase(db, folder.path()));

    TicketSet set;
    set.header = {"Two tickets", 12, 2, 3, 6, 6};
    // The tickets lie one after another, six numbers each: 1 to 6 and 10 to 15.
    set.tickets = {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15};
    ticketPath = folder.File("two.tkt");
    EXPECT_TRUE(WriteTicketFile(ticketPath, set));
    folder.Write("pelmora.ini", "six.db6\n05/01/96,05/01/96,0\n05/01/96,05/01/96,0\n05/01/96,05/01/96,0\n" +
                                    ticketPath + "\n30,40,700,500\n1");
  }

  std::string ticketPath;
};

TEST_F(WinningNumbersWindowTest, EnteredDrawingWithABonusShowsTheResultsAndJoinsTheDatabase) {
  MainFrameWidget& w = window();
  ASSERT_TRUE(w.ticketSubWindow());
  ASSERT_EQ(state.databaseOpen, 1);
  // Forgets clips played while the window started, so the jackpot count below begins at zero.
  device.played.clear();

  // A failed ASSERT inside a step leaves only that step, so this flag tells the test whether the
  // bonus dialog was really reached.
  bool sawBonus = false;
  Then([&] {
    auto* dialog = VisibleTopLevel<WinningNumbersWidget>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->box(49)->checkState(), Qt::Unchecked);
    // The game ends at 49, so box 50 is shown as partially checked, which sets it apart from a
    // number that is merely not chosen.
    EXPECT_EQ(dialog->box(50)->checkState(), Qt::PartiallyChecked);
    // Clicked from high to low on purpose: the database keeps the order of the clicks, while the
    // listing shows the numbers sorted.
    for (int n : {6, 5, 4, 3, 2, 1}) ClickBox(dialog->box(n));
    dialog->dateField()->selectAll();
    QTest::keyClicks(dialog->dateField(), "05/08/96");
    Click(dialog->updateDatabaseBox());
    // Queued before OK is clicked, because that click opens the bonus dialog and this step has to
    // run while it is open.
    Then([&] {
      auto* bonus = VisibleTopLevel<BonusNumberWidget>();
      ASSERT_TRUE(bonus);
      sawBonus = true;
      ClickBox(bonus->box(13));
      Click(bonus->okButton());
    });
    Click(dialog->okButton());
  });
  Trigger(kCmdEnterWinningNumbers);
  ASSERT_TRUE(sawBonus);

  ASSERT_EQ(state.database.count(), 2);
  const DrawRecord& newest = state.database.draws.front();
  EXPECT_EQ(newest.date, (DrawDate{96, 8, 5}));
  EXPECT_EQ(newest.numbers, (std::array<int16_t, 7>{6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(newest.bonus, 13);
  // On disk at once: a crash now loses nothing.
  EXPECT_EQ(state.database.changed, 0);
  EXPECT_NE(folder.Read("data/six.db6").find("05/08/96     06-05-04-03-02-01 13\r\n"), std::string::npos);
  EXPECT_EQ(state.hotPick.endDate, (DrawDate{96, 8, 5})) << "the range ended at the newest drawing";

  const std::vector<ListingLine> lines = TicketListingLines(state);
  // Four lines come before the tickets, so lines[4] is ticket 1 to 6 with all six matched, and
  // lines[5] is ticket 10 to 15, which holds only the bonus 13.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_NE(lines[2].text.find("Winning Numbers :  1, 2, 3, 4, 5, 6 13"), std::string::npos) << lines[2].text;
  EXPECT_NE(lines[4].text.find("6/6"), std::string::npos) << lines[4].text;
  EXPECT_EQ(lines[4].color, kRed);
  EXPECT_NE(lines[5].text.find("0/6+Bonus"), std::string::npos) << lines[5].text;
  // The ticket window was repainted with the new results: the jackpot plays.
  auto jackpots = [&] { return std::ranges::count(device.PlayedNames(), std::string("ClipJackpot")); };
  (void)QTest::qWaitFor([&] { return jackpots() == 1; });
  // The result of the wait is dropped because this check reports a missing clip, and also one
  // played twice.
  EXPECT_EQ(jackpots(), 1);
  EXPECT_EQ(state.resultsAnnounced, 1);
}

TEST_F(WinningNumbersWindowTest, BonusNumbersForTheTicketsFromTheFileMenu) {
  MainFrameWidget& w = window();
  ASSERT_TRUE(w.ticketSubWindow());
  EXPECT_FALSE(w.action(kCmdRemoveBonusNumbers)->isEnabled());
  Then([&] {
    auto* dialog = VisibleTopLevel<InsertBonusWidget>();
    ASSERT_TRUE(dialog);
    // Selects the old content so that the typed 9 replaces it; the change-all button then gives 9
    // to both tickets.
    dialog->bonusField()->selectAll();
    QTest::keyClicks(dialog->bonusField(), "9");
    Click(dialog->button(kChangeAllButtonId));
    Click(dialog->button(1));
  });
  Trigger(kCmdAddBonusNumbers);
  EXPECT_THAT(state.ticketSet.bonusNumbers, ElementsAre(9, 9));
  EXPECT_EQ(state.ticketSet.hasBonus, 1);
  EXPECT_EQ(state.ticketSet.modified, 1);
  EXPECT_TRUE(w.action(kCmdRemoveBonusNumbers)->isEnabled());
  EXPECT_EQ(TicketListingLines(state)[3].text, "Ticket #\t        Ticket\tBonus\tResults");

  Trigger(kCmdRemoveBonusNumbers);
  EXPECT_EQ(state.ticketSet.hasBonus, 0);
  EXPECT_FALSE(w.action(kCmdRemoveBonusNumbers)->isEnabled());
}

}  // namespace
}  // namespace pelmora
