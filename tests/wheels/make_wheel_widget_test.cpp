// SPDX-License-Identifier: GPL-3.0-or-later
// The Make... button of the wheel catalogue and the Make Wheel dialog on screen.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fake_help_viewer.h"
#include "platform/fake_message_box.h"
#include "platform/fake_processing_dialog.h"
#include "platform/fake_sound_device.h"
#include "shell/settings.h"
#include "support/temp_folder.h"
#include "wheels/make_wheel_widget.h"
#include "wheels/wheel_catalog_widget.h"
#include "wheels/wheel_table.h"

namespace pelmora {
namespace {

// Drives the Make Wheel dialog, and the catalogue that opens it, by setting their fields and
// clicking their buttons. Real searches run and real wheel files are written, but into a temporary
// folder that belongs to the test. The fake message box and the fake processing notice stand in
// for the modal windows, record what would have been shown and, through cancelAt, press Cancel. A
// test therefore fills in the guarantee, clicks, and then reads three things: the dialog's result,
// the files in the tables folder and the recorded messages.
class MakeWheelWidgetTest : public ::testing::Test {
 protected:
  // The tables folder has to exist before a click on Make, as the finished wheel is saved there.
  MakeWheelWidgetTest() : state(MakeProgramState(folder.path())) {
    std::filesystem::create_directories(folder.File("tables"));
  }

  static void SetGuarantee(MakeWheelWidget& dialog, int numbers, int pick, int match, int ifCount) {
    dialog.numbers()->setValue(numbers);
    dialog.pick()->setValue(pick);
    dialog.match()->setValue(match);
    dialog.ifCount()->setValue(ifCount);
    // A second finds these small wheels at their least size.
    dialog.seconds()->setValue(1);
  }

  // Must stay above state: members are built in the order they are declared, and state is made
  // from this folder's path.
  testing::TempFolder folder;
  ProgramState state;
  FakeMessageBox messages;
  FakeProcessingDialog notice;
};

TEST_F(MakeWheelWidgetTest, MakeSavesTheWheelAndClosesTheDialog) {
  MakeWheelWidget dialog(state, 5, messages, notice);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Make Wheel");
  EXPECT_EQ(dialog.pick()->value(), 5);
  SetGuarantee(dialog, 10, 5, 3, 3);
  // The click is handled before mouseClick returns, with the search and the save inside it, so the
  // results can be read on the next line without waiting.
  QTest::mouseClick(dialog.makeButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The name tells the result: 10 numbers in 17 tickets, and wl5 for pick 5.
  EXPECT_EQ(dialog.madeFile(), "10n17t.wl5");
  EXPECT_TRUE(std::filesystem::exists(folder.File("tables/10n17t.wl5")));
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(MakeWheelWidgetTest, ARefusalIsShownAndTheDialogStaysOpen) {
  MakeWheelWidget dialog(state, 6, messages, notice);
  dialog.show();
  // A match of 5 with an if of 4 cannot be promised, as nobody can match 5 of 4 numbers.
  SetGuarantee(dialog, 12, 6, 5, 4);
  QTest::mouseClick(dialog.makeButton(), Qt::LeftButton);
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "The guarantee needs a match count from 1 to 4, not 5.");
  EXPECT_EQ(messages.shown()[0].caption, "Make Wheel");
  // The notice was never opened, so the request is refused before any search starts.
  EXPECT_TRUE(notice.events.empty());
}

TEST_F(MakeWheelWidgetTest, CancelInTheNoticeSavesTheBestWheelFoundSaysSoAndCloses) {
  MakeWheelWidget dialog(state, 6, messages, notice);
  dialog.show();
  SetGuarantee(dialog, 18, 6, 4, 4);
  // Has to follow SetGuarantee, which sets one second. With 60 seconds it is the cancel, not the
  // clock, that ends the search.
  dialog.seconds()->setValue(60);
  notice.cancelAt = 1;
  QTest::mouseClick(dialog.makeButton(), Qt::LeftButton);
  // Cancelling the search does not cancel the dialog: the wheel found so far is saved and the
  // dialog closes as accepted.
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  ASSERT_FALSE(dialog.madeFile().empty());
  EXPECT_TRUE(std::filesystem::exists(folder.File("tables/" + dialog.madeFile())));
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text.rfind("The search was stopped. The smallest wheel it had found, ", 0), 0u)
      << messages.shown()[0].text;
  EXPECT_EQ(messages.shown()[0].style, kStyleInformation);
}

TEST_F(MakeWheelWidgetTest, TheCatalogueListsAndSelectsTheWheelJustMade) {
  FakeClipPlayer clips;
  FakeHelpViewer help;
  // Puts one wheel into the folder before the catalogue is built, so that the list has an entry
  // which the new wheel must be told apart from.
  ASSERT_TRUE(WriteWheelFile(folder.File("tables/9n3t.wl6"), [] {
    WheelTable wheel;
    wheel.header = {"Nine", 9, 1, 3, 6, 6};
    wheel.rows = {1, 2, 3, 4, 5, 6};
    return wheel;
  }()));
  WheelCatalogWidget catalogue(state, clips, help);
  catalogue.show();
  ASSERT_TRUE(catalogue.makeButton());
  EXPECT_EQ(catalogue.makeButton()->text(), "&Make...");
  // After Help, on the same row.
  const QPoint helpAt = catalogue.helpButton()->mapTo(&catalogue, QPoint(0, 0));
  const QPoint makeAt = catalogue.makeButton()->mapTo(&catalogue, QPoint(0, 0));
  EXPECT_GT(makeAt.x(), helpAt.x());

  // The modal Make Wheel dialog is filled in and made once it shows.
  QTimer::singleShot(0, [&] {
    // Runs inside the modal loop that MakeWheel starts below. The test has no pointer to that
    // dialog, so it asks the application for the active modal widget. The timer has to be set
    // first, because MakeWheel does not return until the dialog closes.
    auto* dialog = qobject_cast<MakeWheelWidget*>(QApplication::activeModalWidget());
    // In a lambda a failed ASSERT leaves only the lambda, not the test.
    ASSERT_TRUE(dialog);
    SetGuarantee(*dialog, 10, 6, 3, 3);
    QTest::mouseClick(dialog->makeButton(), Qt::LeftButton);
  });
  catalogue.MakeWheel(messages, notice);
  // The older file and the new one. The selection must have moved to the new one, and its
  // description must be showing.
  ASSERT_EQ(catalogue.fileList()->count(), 2);
  EXPECT_EQ(catalogue.fileList()->currentItem()->text(), "10n10t.wl6");
  EXPECT_TRUE(catalogue.description()->text().startsWith("10 Numbers 3 if 3"));
}

}  // namespace
}  // namespace pelmora
