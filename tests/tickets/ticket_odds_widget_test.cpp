// SPDX-License-Identifier: GPL-3.0-or-later
#include "tickets/ticket_odds_widget.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/fake_message_box.h"
#include "platform/fake_printer.h"
#include "platform/fake_processing_dialog.h"

namespace pelmora {
namespace {

// Drives the odds window for a set of two five-number tickets, with fakes in place of the message
// box, printer and processing dialog. Both tests build on the same set and differ in the game's
// highest number: 7 and then 49 give counts to show and print, while 5 leaves one ticket outside
// the game.
TicketSet WheelSet() {
  TicketSet set;
  set.header = {"Pair", 6, 2, 4, 5, 5};
  set.tickets = {1, 2, 3, 4, 5, 2, 3, 4, 5, 6};
  for (int i = 0; i < 6; ++i) set.chosenNumbers[static_cast<size_t>(i)] = static_cast<int16_t>(i + 1);
  return set;
}

TEST(TicketOddsWidget, ShowsTheCountsAndRecountsForAnotherGame) {
  const TicketSet set = WheelSet();
  FakeMessageBox messages;
  FakePrinter printer;
  FakeProcessingDialog processing;
  TicketOddsWidget window(set, "pair.tkt", 7, messages, &printer, nullptr, &processing);
  window.show();
  EXPECT_EQ(processing.events, (std::vector<std::string>{"open:Counting Every Drawing.", "close"}));
  ASSERT_EQ(window.table()->rowCount(), 6);
  // Rows run from 5 of 5 down to 0 of 5.
  EXPECT_EQ(window.table()->item(0, 0)->text(), "5 of 5");
  EXPECT_EQ(window.table()->item(0, 1)->text(), "2");
  // With 7 numbers there are 21 drawings of 5, each leaving out two numbers. Leaving out 6 and 7,
  // or 1 and 7, matches a whole ticket (2 drawings); leaving out two of the shared 2 to 5 matches
  // 3 at best (6 drawings); the other 13 match 4.
  EXPECT_EQ(window.table()->item(1, 1)->text(), "13");
  EXPECT_EQ(window.table()->item(2, 1)->text(), "6");
  EXPECT_TRUE(window.summary()->text().contains("the guarantee 4 if 5 holds")) << window.summary()->text().toStdString();

  // Typing a larger game recounts at once.
  window.lottoBox()->selectAll();
  QTest::keyClicks(window.lottoBox(), "49");
  EXPECT_EQ(window.odds().highest, 49);
  // The number of ways to draw 5 of 49.
  EXPECT_EQ(window.odds().drawings, 1906884u);
  EXPECT_TRUE(window.heading()->text().contains("1,906,884 drawings")) << window.heading()->text().toStdString();

  QTest::mouseClick(window.printButton(), Qt::LeftButton);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_TRUE(messages.shown().empty());
}

TEST(TicketOddsWidget, ATicketOutsideTheGameIsNamedAndNotPrinted) {
  const TicketSet set = WheelSet();
  FakeMessageBox messages;
  FakePrinter printer;
  TicketOddsWidget window(set, "pair.tkt", 5, messages, &printer);
  EXPECT_EQ(window.summary()->text(), "Ticket 2 holds 6, outside 1 to 5.");
  EXPECT_FALSE(window.printButton()->isEnabled());
}

}  // namespace
}  // namespace pelmora
