// SPDX-License-Identifier: GPL-3.0-or-later
// Filters, ticket odds and pattern statistics reached from the main window:
// Options, Filters... makes a set of the passing combinations, the ticket
// window's context menu filters it and counts its odds.
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "support_qt/main_window_test.h"
#include "support_qt/widget_clicks.h"
#include "tickets/filter_dialog_widget.h"
#include "tickets/filter_result_widget.h"
#include "tickets/ticket_odds_widget.h"

namespace pelmora {
namespace {

// Drives the filter and odds dialogs through the real main window and checks the shared `state`
// after each command. Every modal dialog is answered by a callback queued with Then before the
// trigger that opens it, because the trigger does not hand control back until the dialog is
// closed. The first test is one chain over a single ticket set, made with 44 tickets, filtered to
// 43 and then counted, so its steps cannot be reordered.
template <class T>
T* VisibleTopLevel() {
  // Hidden top-level widgets are in this list too, so the type alone is not enough. Null comes
  // back when nothing matches, and callers assert on it.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<T*>(widget); found && found->isVisible()) return found;
  return nullptr;
}

class FiltersFlowTest : public testing::MainWindowTest {};

TEST_F(FiltersFlowTest, MakeASetOfThePassingCombinationsFilterItAndCountItsOdds) {
  window();
  testing::Then([] {
    auto* dialog = VisibleTopLevel<FilterDialogWidget>();
    ASSERT_TRUE(dialog);
    QTest::keyClicks(dialog->includeEdit, "1,2,3,10,20");
    QTest::mouseClick(dialog->makeButton(), Qt::LeftButton);
  });
  Trigger(kCmdFilters);
  ASSERT_TRUE(window().ticketWindow());
  EXPECT_EQ(state.ticketSet.ticketCount(), 44);  // 1 2 3 10 20 and one of the other 44
  EXPECT_EQ(state.ticketFileOpen, 1);
  EXPECT_FALSE(window().action(kCmdUseWheelingTable)->isEnabled());

  testing::Then([] {
    auto* dialog = VisibleTopLevel<FilterDialogWidget>();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->makeButton()->isVisibleTo(dialog)) << "a set is open";
    testing::ClickBox(dialog->runRow.on);
    dialog->runRow.most->setValue(3);
    // Queued before the OK click below, since that click is what brings up the result dialog.
    testing::Then([] {
      auto* result = VisibleTopLevel<FilterResultWidget>();
      ASSERT_TRUE(result);
      // 1 2 3 with 4 makes four in a row.
      EXPECT_EQ(result->summary()->text(), "43 of 44 tickets pass the filters.");
      QTest::mouseClick(result->removeButton(), Qt::LeftButton);
      result->reject();
    });
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
  window().ticketWindow()->filterAction()->trigger();
  EXPECT_EQ(state.ticketSet.ticketCount(), 43);
  // Removing the failing ticket, 1 2 3 4 10 20, changes the open set, which must now count as
  // modified.
  EXPECT_EQ(state.ticketSet.modified, 1);

  testing::Then([] {
    auto* odds = VisibleTopLevel<TicketOddsWidget>();
    ASSERT_TRUE(odds);
    EXPECT_EQ(odds->lottoBox()->value(), 49);
    // Six numbers out of 49 give 13983816 possible drawings.
    EXPECT_EQ(odds->odds().drawings, 13983816u);
    // The 43 tickets all differ, so each is matched in full by exactly one drawing.
    EXPECT_EQ(odds->odds().bestMatch[6], 43u);
    odds->reject();
  });
  window().ticketWindow()->oddsAction()->trigger();
}

TEST_F(FiltersFlowTest, PatternsWithoutADatabaseSaySo) {
  Trigger(kCmdPatterns);
  // No database is open in a fresh fixture, so the command ends in one message.
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].caption, "Database Not Selected !");
}

}  // namespace
}  // namespace pelmora
