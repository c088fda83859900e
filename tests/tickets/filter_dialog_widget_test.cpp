// SPDX-License-Identifier: GPL-3.0-or-later
// The Filters dialog and the list of failing tickets, driven through their
// controls.
#include "tickets/filter_dialog_widget.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/fake_file_dialog.h"
#include "platform/fake_message_box.h"
#include "support/temp_folder.h"
#include "support_qt/widget_clicks.h"
#include "tickets/filter_result_widget.h"

namespace pelmora {
namespace {

// Drives the filter dialog and the failing-ticket window with simulated clicks and keys, then
// checks their labels, the filters read back and the resulting ticket sets. Fake message and file
// dialogs stand in for the real ones, so saving and loading run without a user. Expected counts
// are either worked out by hand or taken from the counting function itself.
void SetSpin(QSpinBox* box, int value) {
  // Selecting the old value makes the typed digits replace it instead of being added to it.
  box->selectAll();
  QTest::keyClicks(box, QString::number(value));
}

class FilterDialogTest : public ::testing::Test {
 protected:
  FakeMessageBox messages;
  FakeFileDialog files;
  testing::TempFolder folder;
};

TEST_F(FilterDialogTest, CountsTheConditionsTickedOverTheGameOrTheWheeledNumbers) {
  FilterDialogWidget dialog({}, FilterGame{6, 49, {}}, {1, 2, 3, 4, 5, 6, 7, 8}, folder.path(), {messages, files});
  dialog.show();
  testing::ClickBox(dialog.sumRow.on);
  SetSpin(dialog.sumRow.lo, 100);
  SetSpin(dialog.sumRow.hi, 200);
  testing::ClickBox(dialog.oddRow.on);
  SetSpin(dialog.oddRow.lo, 2);
  SetSpin(dialog.oddRow.hi, 4);
  testing::ClickBox(dialog.runRow.on);
  SetSpin(dialog.runRow.most, 2);
  testing::ClickBox(dialog.decadeRow.on);
  SetSpin(dialog.decadeRow.most, 2);
  QTest::keyClicks(dialog.includeEdit, "7");
  QTest::keyClicks(dialog.excludeEdit, "13");
  QTest::mouseClick(dialog.countButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.countLabel()->text(), "712,371 of 13,983,816 combinations pass.");

  // Six numbers from 1 to 8 add up to 33 at most, so a sum range of 100 to 200 would let nothing
  // through.
  dialog.sumRow.on->setChecked(false);
  dialog.overWheeledBox()->setChecked(true);
  QTest::mouseClick(dialog.countButton(), Qt::LeftButton);
  TicketFilters f;
  // The filters are read back from the controls and counted directly, so the label is held to the
  // same conditions the dialog shows; 28 is the number of ways to take 6 of 8.
  ASSERT_TRUE(dialog.Read(f).ok());
  FilterCount expected;
  ASSERT_TRUE(CountPassingCombinations(f, {6, 49, {}}, {1, 2, 3, 4, 5, 6, 7, 8}, expected).ok());
  EXPECT_EQ(dialog.countLabel()->text().toStdString(),
            std::to_string(expected.passing) + " of 28 combinations pass.");
}

TEST_F(FilterDialogTest, SavesLoadsAndRefusesWhatCannotBeAFilter) {
  TicketFilters start;
  start.maxSameFinalDigit = 1;
  start.include = {7, 21};
  const std::string path = folder.File("mine.flt");
  {
    FilterDialogWidget dialog(start, FilterGame{6, 49, {}}, {}, folder.path(), {messages, files});
    // Without wheeled numbers there is nothing to count over, so the box is hidden. isVisibleTo
    // answers this although the dialog itself is never shown.
    EXPECT_FALSE(dialog.overWheeledBox()->isVisibleTo(&dialog));
    // The answer must be queued before Save, which asks the file dialog for the path.
    files.ScriptAnswers({path});
    dialog.Save();
  }
  TicketFilters saved;
  ASSERT_TRUE(ReadFilterFile(path, saved).ok());
  EXPECT_EQ(saved, start);

  // This dialog starts with no filters, so whatever Read returns below came from the file.
  FilterDialogWidget dialog({}, FilterGame{6, 49, {}}, {}, folder.path(), {messages, files});
  files.ScriptAnswers({path});
  dialog.Load();
  TicketFilters loaded;
  ASSERT_TRUE(dialog.Read(loaded).ok());
  EXPECT_EQ(loaded, start);

  // The loaded filters hold 7 and 21, so excluding 21 contradicts them.
  dialog.excludeEdit->setText("21");
  ASSERT_FALSE(dialog.Read(loaded).ok());
  EXPECT_EQ(dialog.Read(loaded).reason(), "The number 21 is both to hold and never to hold.");
  // Dropping 21 from the held numbers ends that conflict, which leaves 50 as the only thing to
  // refuse.
  dialog.includeEdit->setText("7,50");
  EXPECT_EQ(dialog.Read(loaded).reason(), "The filters name 50, but the game draws from 1 to 49.");
  // Text that is not a number fails as a list, and that sentence names 1 to 60, not this game's
  // 49.
  dialog.includeEdit->setText("7,x");
  EXPECT_EQ(dialog.Read(loaded).reason(), "Must hold: a list of different numbers from 1 to 60, such as 7,21.");
}

TEST_F(FilterDialogTest, MakeTicketSetTurnsThePassingCombinationsIntoASet) {
  TicketFilters odd;
  // Exactly three odd numbers: 1 to 49 has 25 odd and 24 even, so 2,300 x 2,024 = 4,655,200
  // combinations pass.
  odd.odd = FilterRange{3, 3};
  FilterDialogWidget dialog(odd, FilterGame{6, 49, {}}, {1, 2, 3, 4, 5, 6, 7, 8}, folder.path(), {messages, files});
  dialog.SetMakeAllowed(true);
  dialog.show();
  // The whole game: 4,655,200 pass, too many for a set.
  QTest::mouseClick(dialog.makeButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.countLabel()->text(), "4,655,200 combinations pass the filters; a ticket set holds at most 32767.");
  EXPECT_TRUE(dialog.isVisible());
  testing::ClickBox(dialog.overWheeledBox());
  QTest::mouseClick(dialog.makeButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), kFiltersMadeTicketSet);
  // 1 to 8 has four odd and four even numbers; three of each can be taken in 4 x 4 = 16 ways.
  EXPECT_EQ(dialog.madeSet().ticketCount(), 16);
  EXPECT_EQ(dialog.madeSet().header.numbersToWheel, 8);
  EXPECT_EQ(dialog.filters(), odd);
}

TEST(FilterResultWidget, ListsTheFailingTicketsAndRemovesThem) {
  TicketSet set;
  set.header = {"Three", 0, 3, 0, 6, 0};
  // Three tickets of six, one after another: the first has the run 1 2 3, the second no
  // neighbours, the third the run 5 6 7 8. With runs of at most 2, only the second passes.
  set.tickets = {1, 2, 3, 20, 30, 40, 7, 15, 22, 31, 38, 45, 5, 6, 7, 8, 40, 41};
  TicketFilters filters;
  filters.maxRun = 2;
  FilterResultWidget window(set, filters, FilterGame{6, 49, {}});
  EXPECT_EQ(window.summary()->text(), "1 of 3 tickets pass the filters.");
  ASSERT_EQ(window.list()->count(), 2);
  EXPECT_EQ(window.list()->item(0)->text(), "Ticket 1: 1 2 3 20 30 40 - 3 consecutive numbers, more than 2");
  QTest::mouseClick(window.removeButton(), Qt::LeftButton);
  EXPECT_TRUE(window.removed());
  // The window works on the caller's set, so the removal shows here.
  EXPECT_EQ(set.ticketCount(), 1);
  EXPECT_EQ(set.tickets, (std::vector<int16_t>{7, 15, 22, 31, 38, 45}));
  EXPECT_EQ(set.modified, 1);
  EXPECT_FALSE(window.removeButton()->isEnabled());
}

}  // namespace
}  // namespace pelmora
