// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/wheel_numbers_widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <vector>

#include "platform/fake_message_box.h"
#include "platform/fake_processing_dialog.h"
#include "platform/fake_sound_device.h"

#include "support/fixed_clock.h"
#include "support_qt/widget_clicks.h"

namespace pelmora {
namespace {

using testing::ClickBox;
using testing::FixedClock;


// Drives the number-choosing dialog through simulated clicks and key presses, then checks its
// caption, box states, model and the shared program state. Each test gets a new fixture, so state
// and the recorded clips start afresh. Most tests get a dialog from Open, which shows it and
// returns at once. Those concerned with accepting or rejecting call Run, which blocks, so their
// clicks are queued on a zero timer beforehand. The chosen numbers reach state.ticketSet only when
// Run ends in Accepted.
class WheelNumbersWidgetTest : public ::testing::Test {
 protected:
  // Six numbers a ticket suits most tests; the second drum test overrides it with 5 before it
  // opens its dialog.
  WheelNumbersWidgetTest() { state.ticketSet.header.numbersPerTicket = 6; }

  // The caller owns the dialog as a local of the test body, so it is destroyed before the fixture
  // members it was built with.
  std::unique_ptr<WheelNumbersWidget> Open(int need, const std::string& lotto = "49") {
    auto dialog = std::make_unique<WheelNumbersWidget>(state, clips, picks, need, lotto);
    dialog->show();
    return dialog;
  }

  ProgramState state;
  FakeClipPlayer clips;
  FakeMessageBox messages;
  LinearRandom random;
  FixedClock clock;
  FakeProcessingDialog processing;
  // Declared last because members are initialised in order of declaration, and this one is built
  // from the fakes above it.
  PickServices picks{messages, random, clock, processing, nullptr};
};

TEST_F(WheelNumbersWidgetTest, SetupShowsTheCaptionTheFieldAndTheBoxesAboveIt) {
  auto dialog = Open(7, "44");
  EXPECT_EQ(dialog->windowTitle(), "Choose 7 More Numbers");
  EXPECT_EQ(dialog->numbersInLotto()->text(), "44");
  EXPECT_TRUE(dialog->numbersInLotto()->isReadOnly());
  // With a field of 44, 44 is the last free box and 45 the first grayed one. Boxes above the field
  // still exist up to 60.
  EXPECT_EQ(dialog->box(44)->checkState(), Qt::Unchecked);
  EXPECT_EQ(dialog->box(45)->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(dialog->box(60)->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(dialog->box(17)->text(), "17");
  // The object name is not the label: box 17 is named 117, that is 100 plus its number.
  EXPECT_EQ(dialog->box(17)->objectName(), "117");
}

TEST_F(WheelNumbersWidgetTest, ClicksCycleFreeChosenUnavailable) {
  auto dialog = Open(6);
  QCheckBox* box = dialog->box(5);
  ClickBox(box);
  EXPECT_EQ(box->checkState(), Qt::Checked);
  EXPECT_EQ(dialog->windowTitle(), "Choose 5 More Numbers");
  ClickBox(box);
  // Unchecking a chosen number while the selection is incomplete grays it instead of freeing it,
  // and the count of missing numbers goes back from 5 to 6.
  EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(dialog->windowTitle(), "Choose 6 More Numbers");
  ClickBox(box);
  EXPECT_EQ(box->checkState(), Qt::Unchecked);
  // A grayed number above the field, clicked once, becomes free and can be chosen.
  ClickBox(dialog->box(55));
  EXPECT_EQ(dialog->box(55)->checkState(), Qt::Unchecked);
  ClickBox(dialog->box(55));
  EXPECT_EQ(dialog->box(55)->checkState(), Qt::Checked);
  // Three clicks on box 5 and two on box 55 make five sounds.
  EXPECT_EQ(clips.PlayedNames().size(), 5u);  // every change clicks
}

TEST_F(WheelNumbersWidgetTest, SpinnerDownFromFortyNineDropsAChosenFortyNine) {
  auto dialog = Open(6);
  ClickBox(dialog->box(49));
  ClickBox(dialog->box(3));
  EXPECT_EQ(dialog->windowTitle(), "Choose 4 More Numbers");
  QTest::mouseClick(dialog->spinnerDown(), Qt::LeftButton);
  EXPECT_EQ(dialog->numbersInLotto()->text(), "48");
  // Shrinking the field to 48 takes 49 out of the selection as well as graying it, so the caption
  // goes from 4 to 5 missing and only 3 is left in the entry order.
  EXPECT_EQ(dialog->box(49)->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(dialog->windowTitle(), "Choose 5 More Numbers");
  EXPECT_EQ(dialog->model().entryOrder(), (std::vector<int16_t>{3}));
  QTest::mouseClick(dialog->spinnerUp(), Qt::LeftButton);
  EXPECT_EQ(dialog->numbersInLotto()->text(), "49");
  // Growing the field again frees 49 but does not restore the earlier choice.
  EXPECT_EQ(dialog->box(49)->checkState(), Qt::Unchecked);
}

TEST_F(WheelNumbersWidgetTest, CompletionGraysTheRestAndUncheckingFreesThem) {
  auto dialog = Open(3, "40");
  for (int n : {1, 2, 3}) ClickBox(dialog->box(n));
  EXPECT_EQ(dialog->windowTitle(), "Choose 0 More Numbers");
  // One number from the start, middle and end of the field of 40 stands for all those not chosen.
  for (int n : {4, 20, 40}) EXPECT_EQ(dialog->box(n)->checkState(), Qt::PartiallyChecked) << n;
  ClickBox(dialog->box(2));
  EXPECT_EQ(dialog->windowTitle(), "Choose 1 More Numbers");
  // Box 2 ends up free here, not grayed as in the click cycle, because reopening a complete
  // selection frees the numbers inside the field, including the one just unchecked.
  for (int n : {2, 4, 20, 40}) EXPECT_EQ(dialog->box(n)->checkState(), Qt::Unchecked) << n;
  EXPECT_EQ(dialog->box(41)->checkState(), Qt::PartiallyChecked) << "above the field stays grayed";
  EXPECT_EQ(dialog->box(1)->checkState(), Qt::Checked);
}

TEST_F(WheelNumbersWidgetTest, OrderOfCheckingIsKept) {
  auto dialog = Open(6);
  ClickBox(dialog->box(5));
  ClickBox(dialog->box(9));
  ClickBox(dialog->box(2));
  ClickBox(dialog->box(9));  // unchecks 9
  // Removing 9 closes the gap without reordering the others, and a later choice is appended at the
  // end.
  EXPECT_EQ(dialog->model().entryOrder(), (std::vector<int16_t>{5, 2}));
  ClickBox(dialog->box(30));
  EXPECT_EQ(dialog->model().entryOrder(), (std::vector<int16_t>{5, 2, 30}));
}

TEST_F(WheelNumbersWidgetTest, ActivationFollowsTheOpenDatabaseSilently) {
  auto dialog = Open(6);
  state.databaseOpen = 1;
  state.database.kind = 6;
  state.database.numbersInLotto = 44;
  QEvent activate(QEvent::WindowActivate);
  // Sending the event directly runs the handler before the next line and does not depend on a
  // window system to activate the dialog.
  QApplication::sendEvent(dialog.get(), &activate);
  EXPECT_EQ(dialog->numbersInLotto()->text(), "44");
  EXPECT_EQ(dialog->box(45)->checkState(), Qt::PartiallyChecked);
  EXPECT_TRUE(clips.played.empty());
  // The field changed from 49 to 44 without a sound, yet the sound setting must still be on
  // afterwards.
  EXPECT_EQ(state.soundOn, 1);
}

TEST_F(WheelNumbersWidgetTest, QuickFillsTheSelectionInTheOrderPicked) {
  auto dialog = Open(6);
  QTest::mouseClick(dialog->quickButton(), Qt::LeftButton);
  EXPECT_TRUE(dialog->model().complete());
  // Only the count and the matching boxes are checked, not particular numbers, so the test does
  // not depend on what the random source yields.
  EXPECT_EQ(dialog->model().entryOrder().size(), 6u);
  for (int16_t n : dialog->model().entryOrder()) EXPECT_EQ(dialog->box(n)->checkState(), Qt::Checked);
  EXPECT_EQ(dialog->windowTitle(), "Choose 0 More Numbers");
}

TEST_F(WheelNumbersWidgetTest, RunLeavesOtherWindowsUsableAndOkNeedsACompleteSelection) {
  WheelNumbersWidget dialog(state, clips, picks, 2, "49");
  // The three flags start at the values that fail the checks below, so a step that never ran
  // cannot pass unnoticed.
  bool otherWindowsBlocked = true;
  bool okEnabledHalfWay = true;
  bool runningAfterEnter = false;
  // Run blocks until the dialog closes, so the steps are queued first and fire inside its event
  // loop.
  QTimer::singleShot(0, &dialog, [&] {
    otherWindowsBlocked = QApplication::activeModalWidget() != nullptr;
    ClickBox(dialog.box(7));
    // One number short: OK is disabled and Enter keeps the half-made selection.
    okEnabledHalfWay = dialog.okButton()->isEnabled();
    QTest::keyClick(dialog.box(7), Qt::Key_Return);
    runningAfterEnter = dialog.isVisible() && dialog.model().CountChosen() == 1;
    // Ends Run; Enter has just left the dialog open, so nothing else here would close it.
    dialog.reject();
  });
  EXPECT_EQ(dialog.Run(), QDialog::Rejected);
  EXPECT_FALSE(otherWindowsBlocked);
  EXPECT_FALSE(okEnabledHalfWay);
  EXPECT_TRUE(runningAfterEnter);
  // Number 7 was chosen in the dialog, but rejecting it leaves the ticket set at zero.
  EXPECT_EQ(state.ticketSet.chosenNumbers[0], 0);

  WheelNumbersWidget second(state, clips, picks, 2, "49");
  QTimer::singleShot(0, &second, [&] {
    ClickBox(second.box(7));
    ClickBox(second.box(3));
    QTest::mouseClick(second.okButton(), Qt::LeftButton);
  });
  EXPECT_EQ(second.Run(), QDialog::Accepted);
  // The numbers arrive in the order they were clicked, 7 before 3, not sorted.
  EXPECT_EQ(state.ticketSet.chosenNumbers[0], 7);
  EXPECT_EQ(state.ticketSet.chosenNumbers[1], 3);
}

// Enter presses the button that has the focus, as a click on it would; OK
// only when the focus is elsewhere.
TEST_F(WheelNumbersWidgetTest, EnterPressesTheFocusedButton) {
  WheelNumbersWidget dialog(state, clips, picks, 2, "49");
  auto* cancel = dialog.findChild<QPushButton*>("2");
  // The lambda below dereferences this pointer, so the test must stop here if the button is not
  // found.
  ASSERT_TRUE(cancel);
  // No count can be -1, so this value shows up if the lambda does not get as far as reading it.
  int chosenAfterQuick = -1;
  QTimer::singleShot(0, &dialog, [&] {
    dialog.quickButton()->setFocus();
    QTest::keyClick(dialog.quickButton(), Qt::Key_Return);
    // Read before Cancel closes the dialog: Enter on the quick button must have filled both places
    // and kept the dialog open.
    chosenAfterQuick = dialog.model().CountChosen();
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
  });
  EXPECT_EQ(dialog.Run(), QDialog::Rejected);
  EXPECT_EQ(chosenAfterQuick, 2);
  EXPECT_EQ(state.ticketSet.chosenNumbers[0], 0) << "Cancel hands nothing over";

  WheelNumbersWidget second(state, clips, picks, 2, "49");
  QTimer::singleShot(0, &second, [&] {
    ClickBox(second.box(7));
    ClickBox(second.box(3));
    // A check box is not a push button, so Enter here goes to OK, which is enabled because both
    // numbers are chosen.
    second.box(3)->setFocus();
    QTest::keyClick(second.box(3), Qt::Key_Return);
  });
  EXPECT_EQ(second.Run(), QDialog::Accepted);
  EXPECT_EQ(state.ticketSet.chosenNumbers[0], 7);
}

}  // namespace
}  // namespace pelmora

namespace pelmora {
namespace {

// With a database of a game with a second drum open, the dialog shows that
// drum's boxes under its name; OK waits until one is checked.
TEST_F(WheelNumbersWidgetTest, AGamesSecondDrumIsChosenBesideTheNumbers) {
  state.ticketSet.header.numbersPerTicket = 5;
  // The three tickets are the base for the counts in the drum's summary below.
  state.ticketSet.header.ticketCount = 3;
  state.databaseOpen = 1;
  state.database.kind = 5;
  state.database.numbersInLotto = 39;
  state.database.game.extraCount = 1;
  state.database.game.extraHighest = 14;
  state.database.game.extraName = "Thunderball";
  auto dialog = Open(6, "39");
  SecondDrumWidget* drum = dialog->secondDrum();
  ASSERT_NE(drum, nullptr);
  EXPECT_EQ(drum->title(), "Thunderball");
  ASSERT_NE(drum->box(14), nullptr);
  // The drum has boxes for 1 to 14 only and gives null beyond them, unlike the main numbers, whose
  // boxes above the field exist but are grayed.
  EXPECT_EQ(drum->box(15), nullptr);
  for (int n = 1; n <= 6; ++n) ClickBox(dialog->box(n));
  EXPECT_FALSE(dialog->okButton()->isEnabled()) << "no Thunderball yet";
  ClickBox(drum->box(4));
  ClickBox(drum->box(9));
  EXPECT_TRUE(dialog->okButton()->isEnabled());
  // Two drum numbers on each of 3 tickets make 6 tickets. Spread play shares the drum numbers out
  // over the tickets, so the count falls back to 3.
  EXPECT_EQ(drum->summary()->text(), "Thunderball: choose 1 or more (6 tickets)");
  // On the radio's circle, at its left.
  QTest::mouseClick(drum->spreadRadio(), Qt::LeftButton, Qt::NoModifier, QPoint(6, drum->spreadRadio()->height() / 2));
  EXPECT_EQ(drum->summary()->text(), "Thunderball: choose 1 or more (3 tickets)");
  // Checked with ASSERT because the next lines dereference it.
  ASSERT_TRUE(dialog->model().secondDrum());
  EXPECT_EQ(dialog->model().secondDrum()->numbers(), (std::vector<int16_t>{4, 9}));
  EXPECT_EQ(dialog->model().secondDrum()->play(), ExtraPlay::Spread);

  // A plain database shows no second drum.
  state.database.game = {};
  // The temporary dialog lives until the end of this statement, long enough for the comparison.
  EXPECT_EQ(Open(6, "39")->secondDrum(), nullptr);
}

}  // namespace
}  // namespace pelmora
