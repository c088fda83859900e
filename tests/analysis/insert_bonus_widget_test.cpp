// SPDX-License-Identifier: GPL-3.0-or-later
// The Insert Bonus Numbers dialog on screen.
#include "analysis/insert_bonus_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "analysis/random.h"
#include "platform/fake_help_viewer.h"
#include "platform/fake_message_box.h"
#include "platform/fake_processing_dialog.h"
#include "platform/fake_sound_device.h"
#include "support/fixed_clock.h"

namespace pelmora {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Selecting first makes the keys replace the old text. The field holds at most two characters, so
// typing after a full "01" would have no effect.
void Type(QLineEdit* field, const char* text) {
  field->selectAll();
  QTest::keyClicks(field, text);
}

class InsertBonusWidgetTest : public ::testing::Test {
 protected:
  InsertBonusWidgetTest() {
    TicketSet& set = state.ticketSet;
    set.header.numbersPerTicket = 5;
    set.header.ticketCount = 2;
    set.tickets = {1, 2, 3, 4, 5, 16, 17, 18, 19, 20};
  }

  // Uses `show` rather than a modal `exec`, so control returns to the test, which can then click
  // and type and read `result` afterwards.
  std::unique_ptr<InsertBonusWidget> Open() {
    auto dialog = std::make_unique<InsertBonusWidget>(state, clips, picks, help);
    dialog->show();
    return dialog;
  }

  ProgramState state;
  FakeClipPlayer clips;
  FakeMessageBox messages;
  FakeHelpViewer help;
  // The numbers are not scripted here, so a test can only check that Quick fills the field, not
  // with what.
  LinearRandom random;
  testing::FixedClock clock;
  FakeProcessingDialog processing;
  PickServices picks{messages, random, clock, processing, nullptr};
};

TEST_F(InsertBonusWidgetTest, GoesThroughTheTicketsAndOkHandsTheNumbersOver) {
  auto dialog = Open();
  EXPECT_EQ(dialog->windowTitle(), "Insert Bonus Numbers");
  EXPECT_EQ(dialog->ticketText()->text(), "Ticket Number 1 :\n01-02-03-04-05");
  EXPECT_EQ(dialog->bonusField()->text(), "01");
  EXPECT_EQ(dialog->bonusField()->maxLength(), 2);
  // Stops the test at a missing button, because the clicks below use these pointers without
  // checking them.
  for (int id : {210, 211, 212, 896, 898, 899, 1, 2, 998}) ASSERT_TRUE(dialog->button(id)) << id;
  // The ampersand is Qt's mnemonic mark: the A after it becomes the shortcut letter and the mark
  // itself is not displayed.
  EXPECT_EQ(dialog->button(212)->text(), "Change&All");

  Type(dialog->bonusField(), "44");
  Click(dialog->button(kNextButtonId));
  EXPECT_EQ(dialog->ticketText()->text(), "Ticket Number 2 :\n16-17-18-19-20");
  Type(dialog->bonusField(), "50");  // above 49: refused
  // Leaving ticket 2 refuses the 50 and keeps its 1, which is the second number handed over at the
  // end. Ticket 1 shows the 44 stored by the first move.
  Click(dialog->button(kPreviousButtonId));
  EXPECT_EQ(dialog->ticketText()->text(), "Ticket Number 1 :\n01-02-03-04-05");
  EXPECT_EQ(dialog->bonusField()->text(), "44");

  Click(dialog->button(998));
  EXPECT_THAT(help.shown, ElementsAre(257));

  Click(dialog->button(1));
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_THAT(state.ticketSet.bonusNumbers, ElementsAre(44, 1));
}

TEST_F(InsertBonusWidgetTest, ChangeAllThenCancelLeavesTheSetAlone) {
  auto dialog = Open();
  Type(dialog->bonusField(), "8");
  // Takes the typed 8 without a move and copies it to both tickets, but only in the model's
  // working copy. Button 2 then rejects, so the set still has no bonus numbers.
  Click(dialog->button(kChangeAllButtonId));
  EXPECT_THAT(dialog->model().working(), ElementsAre(8, 8));
  Click(dialog->button(kQuickButtonId));
  EXPECT_FALSE(dialog->bonusField()->text().isEmpty());
  Click(dialog->button(2));
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_THAT(state.ticketSet.bonusNumbers, IsEmpty());
}

}  // namespace
}  // namespace pelmora
