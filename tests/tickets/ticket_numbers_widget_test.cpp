// SPDX-License-Identifier: GPL-3.0-or-later
#include "tickets/ticket_numbers_widget.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/fake_file_dialog.h"
#include "platform/fake_help_viewer.h"
#include "platform/fake_message_box.h"
#include "platform/fake_processing_dialog.h"
#include "platform/fake_sound_device.h"
#include "shell/main_frame_widget.h"
#include "shell/settings.h"
#include "support/fixed_clock.h"
#include "support/temp_folder.h"
#include "support_qt/main_window_test.h"
#include "support_qt/widget_clicks.h"

namespace pelmora {
namespace {

using testing::ClickBox;
using testing::FixedClock;


// Drives the ticket entry dialog through Qt mouse clicks, key presses and focus changes, and
// checks that the widgets, the model behind them and the ProgramState agree. The first fixture
// builds the dialog directly, with fakes for sound, messages, help and processing. The second
// reaches it through the main window's menu command. Where a call returns only after the dialog
// has ended, the steps are queued on a zero timer beforehand.
void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Reads an inclusive range of boxes. Checked means chosen, Unchecked means free, and
// PartiallyChecked is how a grayed, unavailable number appears.
std::vector<Qt::CheckState> States(TicketNumbersWidget& dialog, int first, int last) {
  std::vector<Qt::CheckState> states;
  for (int n = first; n <= last; ++n) states.push_back(dialog.box(n)->checkState());
  return states;
}

class TicketNumbersWidgetTest : public ::testing::Test {
 protected:
  // Uses show() instead of Run(), so control returns at once and the test can click step by step.
  // The caller owns the dialog.
  std::unique_ptr<TicketNumbersWidget> Open(int pickSize = 6, const std::string& lotto = "49") {
    auto dialog = std::make_unique<TicketNumbersWidget>(state, clips, picks, help, pickSize, lotto);
    dialog->show();
    return dialog;
  }

  ProgramState state;
  FakeClipPlayer clips;
  FakeMessageBox messages;
  FakeHelpViewer help;
  LinearRandom random;
  FixedClock clock;
  FakeProcessingDialog processing;
  // Built from the four members above it, so it must stay below them: members are initialised in
  // declaration order.
  PickServices picks{messages, random, clock, processing, nullptr};
};

TEST_F(TicketNumbersWidgetTest, OpensAsPickSixAndPickFiveGivesThirtyNine) {
  auto dialog = Open();
  EXPECT_EQ(dialog->windowTitle(), "Choose 6 More Numbers");
  EXPECT_EQ(dialog->numbersInLotto()->text(), "49");
  EXPECT_TRUE(dialog->pick6Radio()->isChecked());
  EXPECT_EQ(dialog->pick5Radio()->text(), "Pick &5");
  EXPECT_EQ(dialog->pick5Radio()->objectName(), "206");
  EXPECT_TRUE(dialog->quickButton()->isDefault());
  QStringList labels;
  for (QLabel* label : dialog->findChildren<QLabel*>()) labels << label->text();
  // The caption is split over two labels, so each half is looked for separately. On failure all
  // label texts are printed.
  EXPECT_TRUE(labels.contains("Numbers In") && labels.contains("Lotto:")) << labels.join("|").toStdString();

  // Checked before the switch to show that a choice survives it: Pick 5 needs five, one is there,
  // so the title asks for 4 more.
  ClickBox(dialog->box(12));
  Click(dialog->pick5Radio());
  EXPECT_TRUE(dialog->pick5Radio()->isChecked());
  EXPECT_FALSE(dialog->pick6Radio()->isChecked());
  EXPECT_EQ(dialog->numbersInLotto()->text(), "39");
  EXPECT_EQ(dialog->windowTitle(), "Choose 4 More Numbers");
  EXPECT_EQ(dialog->box(39)->checkState(), Qt::Unchecked);
  // 40 to 60 inclusive is 21 boxes.
  EXPECT_EQ(States(*dialog, 40, 60), std::vector<Qt::CheckState>(21, Qt::PartiallyChecked));
  EXPECT_EQ(dialog->box(12)->checkState(), Qt::Checked);

  // Back to Pick 6 frees the boxes up to 49 again.
  Click(dialog->pick6Radio());
  EXPECT_EQ(dialog->numbersInLotto()->text(), "49");
  EXPECT_EQ(States(*dialog, 40, 49), std::vector<Qt::CheckState>(10, Qt::Unchecked));
  EXPECT_EQ(dialog->box(50)->checkState(), Qt::PartiallyChecked);
}

TEST_F(TicketNumbersWidgetTest, RefusedPickSwitchPutsTheRadioBack) {
  auto dialog = Open();
  for (int n : {1, 2, 3, 4, 5, 6}) ClickBox(dialog->box(n));
  // Qt checks a clicked radio button by itself, so after a refusal the dialog has to set the
  // radios back to the model's pick size.
  Click(dialog->pick5Radio());
  EXPECT_TRUE(dialog->pick6Radio()->isChecked());
  EXPECT_FALSE(dialog->pick5Radio()->isChecked());
  EXPECT_EQ(dialog->model().need(), 6);

  // After one Add the radios and the spinner have no effect.
  Click(dialog->addButton());
  EXPECT_EQ(dialog->windowTitle(), "1 Ticket Entered.");
  EXPECT_EQ(States(*dialog, 1, 6), std::vector<Qt::CheckState>(6, Qt::Unchecked));
  Click(dialog->pick5Radio());
  Click(dialog->spinnerDown());
  EXPECT_TRUE(dialog->pick6Radio()->isChecked());
  EXPECT_EQ(dialog->numbersInLotto()->text(), "49");
  // Box 49 would be the first to turn gray if the spinner had lowered the count.
  EXPECT_EQ(dialog->box(49)->checkState(), Qt::Unchecked);
}

TEST_F(TicketNumbersWidgetTest, ActivationFollowsAPickSixDatabaseWhileNoTicketWasAdded) {
  auto dialog = Open();
  Click(dialog->pick5Radio());
  // The database is opened only after the dialog was switched to Pick 5, so both the return to
  // Pick 6 and the 44 must come from the activation.
  state.databaseOpen = 1;
  state.database.kind = 6;
  state.database.numbersInLotto = 44;
  clips.played.clear();
  // Sent directly, so the test doesn't depend on the window system activating the window.
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(dialog.get(), &activate);
  EXPECT_TRUE(dialog->pick6Radio()->isChecked());
  EXPECT_EQ(dialog->numbersInLotto()->text(), "44");
  EXPECT_EQ(dialog->box(45)->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(dialog->box(44)->checkState(), Qt::Unchecked);
  EXPECT_TRUE(clips.played.empty());
  EXPECT_EQ(state.soundOn, 1);
}

TEST_F(TicketNumbersWidgetTest, AddTakesOnlyACompleteTicketAndThenFixesThePickSize) {
  auto dialog = Open();
  EXPECT_FALSE(dialog->addButton()->isEnabled());
  for (int n : {1, 2, 3, 4, 5}) ClickBox(dialog->box(n));
  EXPECT_FALSE(dialog->addButton()->isEnabled());
  ClickBox(dialog->box(6));
  EXPECT_TRUE(dialog->addButton()->isEnabled());
  // A complete ticket alone doesn't lock the pick size; the controls stay usable until it is
  // added.
  EXPECT_TRUE(dialog->pick5Radio()->isEnabled());
  EXPECT_TRUE(dialog->spinnerUp()->isEnabled());
  Click(dialog->addButton());
  EXPECT_EQ(dialog->model().ticketsAdded(), 1);
  // Add has unchecked the boxes, so there is no complete ticket left to add.
  EXPECT_FALSE(dialog->addButton()->isEnabled());
  // The pick size and the count are fixed now, and look it.
  for (QWidget* fixed : std::initializer_list<QWidget*>{dialog->pick5Radio(), dialog->pick6Radio(),
                                                        dialog->spinnerUp(), dialog->spinnerDown()}) {
    EXPECT_FALSE(fixed->isEnabled()) << fixed->objectName().toStdString();
  }
}

TEST_F(TicketNumbersWidgetTest, HelpOpensTheTicketTopic) {
  auto dialog = Open();
  Click(dialog->helpButton());
  EXPECT_EQ(help.shown, (std::vector<int>{259}));
}

// Enter presses the focused button; Quick, the default, only from elsewhere.
TEST_F(TicketNumbersWidgetTest, EnterPressesTheFocusedButton) {
  auto dialog = Open();
  dialog->box(1)->setFocus();
  QTest::keyClick(dialog->box(1), Qt::Key_Return);
  // No box was checked before, so all six numbers come from Quick.
  EXPECT_EQ(dialog->model().CountChosen(), 6) << "Quick from a box";
  // The ticket is complete by now, yet Enter on the focused Help button must still reach Help.
  dialog->helpButton()->setFocus();
  QTest::keyClick(dialog->helpButton(), Qt::Key_Return);
  EXPECT_EQ(help.shown, (std::vector<int>{259}));
  dialog->cancelButton()->setFocus();
  QTest::keyClick(dialog->cancelButton(), Qt::Key_Return);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

// Once a ticket's numbers are checked Enter adds it; after an Add the focus
// is back on the numbers, so the next Enter never closes the dialog as Done.
TEST_F(TicketNumbersWidgetTest, EnterAddsACompleteTicketAndNeverFallsThroughToDone) {
  auto dialog = Open();
  dialog->show();
  // The focus checks further down need a window that is really on screen, so the test stops here
  // if it never appears.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  for (int n : {1, 2, 3, 4, 5, 6}) ClickBox(dialog->box(n));
  // The sixth number moves the default from Quick to Add, which is why Enter in a box adds the
  // ticket.
  EXPECT_TRUE(dialog->addButton()->isDefault());
  QTest::keyClick(dialog->box(6), Qt::Key_Return);
  EXPECT_EQ(dialog->model().ticketsAdded(), 1) << "Enter from a box adds";
  for (int n : {7, 8, 9, 10, 11, 12}) ClickBox(dialog->box(n));
  // The second ticket is added from the button itself, the case in which focus could go astray.
  dialog->addButton()->setFocus();
  QTest::keyClick(dialog->addButton(), Qt::Key_Return);
  EXPECT_EQ(dialog->model().ticketsAdded(), 2);
  // Add disables itself once the boxes are cleared, and Qt moves focus away from a widget that
  // gets disabled. The dialog must bring it to box 1, or the next Enter could press Done.
  EXPECT_FALSE(dialog->doneButton()->hasFocus());
  EXPECT_TRUE(dialog->box(1)->hasFocus());
  // Goes to whichever widget holds the focus, as a user's next Enter would.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
  EXPECT_EQ(dialog->model().ticketsAdded(), 2);
}

TEST_F(TicketNumbersWidgetTest, RunEndsOkOnlyAfterDoneWithTickets) {
  struct Case {
    const char* name;
    std::function<void(TicketNumbersWidget&)> steps;
    int result;
    // Counts stored numbers, not tickets: one Pick 6 ticket leaves 6.
    size_t ticketsLeft;
  };
  const Case cases[] = {
      {"Done with a ticket",
       [](TicketNumbersWidget& d) {
         for (int n : {1, 2, 3, 4, 5, 6}) ClickBox(d.box(n));
         Click(d.addButton());
         Click(d.doneButton());
       },
       QDialog::Accepted, 6},
      {"Done with numbers checked but not added",
       [](TicketNumbersWidget& d) {
         for (int n : {1, 2, 3, 4, 5, 6}) ClickBox(d.box(n));
         // Checked numbers count for nothing until Add, so Done without a ticket ends like Cancel.
         Click(d.doneButton());
       },
       QDialog::Rejected, 0},
      {"Cancel after an Add",
       [](TicketNumbersWidget& d) {
         for (int n : {1, 2, 3, 4, 5, 6}) ClickBox(d.box(n));
         Click(d.addButton());
         Click(d.cancelButton());
       },
       QDialog::Rejected, 0},
      {"close box after an Add",
       [](TicketNumbersWidget& d) {
         for (int n : {1, 2, 3, 4, 5, 6}) ClickBox(d.box(n));
         Click(d.addButton());
         // Closing the window must discard the added ticket just as the Cancel button does.
         d.close();
       },
       QDialog::Rejected, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the fixture's state, and the first one leaves six numbers behind.
    state.ticketSet.tickets.clear();
    TicketNumbersWidget dialog(state, clips, picks, help, 6, "49");
    // Starts as true so that the check after Run fails if the queued steps never ran.
    bool otherWindowsBlocked = true;
    // Queued before Run because Run returns only when the dialog ends; the timer fires once events
    // are processed inside it. Capturing locals by reference is fine, as they outlive that call.
    QTimer::singleShot(0, &dialog, [&] {
      // Run holds up its caller, but the dialog must not be modal, so that other windows still
      // take input.
      otherWindowsBlocked = QApplication::activeModalWidget() != nullptr;
      c.steps(dialog);
    });
    EXPECT_EQ(dialog.Run(), c.result);
    EXPECT_FALSE(otherWindowsBlocked);
    EXPECT_EQ(state.ticketSet.tickets.size(), c.ticketsLeft);
  }
}

// Enter Tickets Manually from the main window's menu.
class EnterTicketsManuallyTest : public testing::MainWindowTest {
 protected:
  EnterTicketsManuallyTest() { window(); }

  // Triggers command 112 and runs `steps` on the ticket dialog once it is shown.
  void EnterTickets(std::function<void(TicketNumbersWidget&)> steps) {
    // Queued before the command is triggered, since trigger() comes back only after the dialog is
    // finished. The steps are captured by copy, so the callback doesn't depend on the parameter's
    // lifetime.
    QTimer::singleShot(0, qApp, [this, steps] {
      TicketNumbersWidget* dialog = nullptr;
      // The command creates the dialog itself and hands out no pointer, so it is found among the
      // visible top-level windows.
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<TicketNumbersWidget*>(widget); found && found->isVisible()) dialog = found;
      }
      // Leaves only this callback. The steps are then skipped and grayedWhileShown stays false.
      ASSERT_TRUE(dialog);
      // The main window's menus stay usable, while the commands that would
      // make another ticket set are grayed.
      grayedWhileShown = !window().action(kCmdEnterTicketsManually)->isEnabled() &&
                         !window().action(kCmdUseWheelingTable)->isEnabled() &&
                         !window().action(kCmdOpenTicketFile)->isEnabled() &&
                         window().action(kCmdHelpIndex)->isEnabled() && !QApplication::activeModalWidget();
      steps(*dialog);
    });
    QAction* action = window().action(kCmdEnterTicketsManually);
    // Triggering a disabled action does nothing, so this is checked first.
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
  }

  // Set while the dialog is open and read after it has closed. It stays false if the callback
  // never gets that far.
  bool grayedWhileShown = false;
};

TEST_F(EnterTicketsManuallyTest, AddThenDoneShowsAnUntitledTicketWindow) {
  EnterTickets([](TicketNumbersWidget& dialog) {
    for (int n : {7, 3, 41, 22, 18, 9}) ClickBox(dialog.box(n));
    Click(dialog.addButton());
    for (int n : {1, 2, 3, 4, 5, 6}) ClickBox(dialog.box(n));
    Click(dialog.addButton());
    EXPECT_EQ(dialog.windowTitle(), "2 Tickets Entered.");
    Click(dialog.doneButton());
  });
  EXPECT_TRUE(grayedWhileShown);
  QMdiSubWindow* sub = window().ticketSubWindow();
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub->windowTitle(), "Untitled");
  EXPECT_EQ(state.ticketFileOpen, 1);
  // Numbers are sorted within each ticket, but the tickets keep the order in which they were
  // added, so 1 follows 41.
  EXPECT_EQ(state.ticketSet.tickets, (std::vector<int16_t>{3, 7, 9, 18, 22, 41, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(state.ticketSet.header.ticketCount, 2);
  // 12 numbers were entered and 3 is in both tickets, which leaves 11 different ones.
  EXPECT_EQ(state.ticketSet.header.numbersToWheel, 11);
  // The untitled set counts as an open ticket file, so entering another stays grayed while saving
  // and closing become available.
  EXPECT_FALSE(window().action(kCmdEnterTicketsManually)->isEnabled());
  EXPECT_TRUE(window().action(kCmdSaveAs)->isEnabled());
  EXPECT_TRUE(window().action(kCmdCloseTicketFile)->isEnabled());
}

TEST_F(EnterTicketsManuallyTest, CancelGivesTheCommandsBack) {
  EnterTickets([](TicketNumbersWidget& dialog) {
    for (int n : {1, 2, 3, 4, 5, 6}) ClickBox(dialog.box(n));
    // Adds a ticket first, so Cancel has something to throw away and still must open no ticket
    // window.
    Click(dialog.addButton());
    Click(dialog.cancelButton());
  });
  EXPECT_TRUE(grayedWhileShown);
  EXPECT_FALSE(window().ticketSubWindow());
  EXPECT_EQ(state.ticketFileOpen, 0);
  // The three commands that were grayed during entry must all be usable again.
  for (int id : {kCmdEnterTicketsManually, kCmdUseWheelingTable, kCmdOpenTicketFile})
    EXPECT_TRUE(window().action(id)->isEnabled()) << id;
  EXPECT_FALSE(window().action(kCmdSaveAs)->isEnabled());
}

}  // namespace
}  // namespace pelmora
