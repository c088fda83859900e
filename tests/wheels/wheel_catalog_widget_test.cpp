// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/wheel_catalog_widget.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleOptionButton>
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
#include "wheels/wheel_table.h"

namespace pelmora {
namespace {

// Drives the wheel catalog window as a player would, with mouse clicks and row changes, and reads
// the results from its labels, list and buttons. The fixture writes two pick 6 wheels and one pick
// 5 wheel before a test builds the widget, which fills its list on opening. Choosing a radio
// button refills the list, the current row decides the description and whether OK is enabled, and
// OK puts the choice in state.ticketSet. The last test also goes through the modal dialog that
// makes a new wheel and returns to the list with it.
WheelTable Wheel(const std::string& description, int n, int pick, int k) {
  WheelTable wheel;
  wheel.header = {description, static_cast<int16_t>(n), 1, static_cast<int16_t>(k),
                  static_cast<int16_t>(pick), static_cast<int16_t>(pick)};
  for (int v = 1; v <= pick; ++v) wheel.rows.push_back(static_cast<int16_t>(v));
  return wheel;
}

// Clicks a radio button on its indicator, where the player would.
void ClickRadio(QRadioButton* radio) {
  // The style decides where the indicator is drawn, so its rectangle is asked for. The middle of
  // the widget would not do: a radio button stretched wider than its text need not react there.
  QStyleOptionButton option;
  option.initFrom(radio);
  const QRect indicator = radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
  QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, indicator.center());
}

QStringList Items(const QListWidget* list) {
  QStringList items;
  // Rows are read from top to bottom, so comparing the result checks their order as well as their
  // names.
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

class WheelCatalogWidgetTest : public ::testing::Test {
 protected:
  WheelCatalogWidgetTest() : state(MakeProgramState(folder.path())) {
    std::filesystem::create_directories(folder.File("tables"));
    // The 12-number wheel is written before the 10-number one, so the expected order cannot come
    // from the order of writing. EXPECT is used because the ASSERT macros return from the
    // function, which a constructor does not allow.
    EXPECT_TRUE(WriteWheelFile(folder.File("tables/12n15t.wl6"), Wheel("Twelve numbers", 12, 6, 4)));
    EXPECT_TRUE(WriteWheelFile(folder.File("tables/10n10t.wl6"), Wheel("Ten numbers", 10, 6, 3)));
    EXPECT_TRUE(WriteWheelFile(folder.File("tables/8n5t.wl5"), Wheel("Eight for five", 8, 5, 3)));
  }

  // Must stay ahead of state, whose initializer takes the folder's path; members are built in the
  // order they are declared.
  testing::TempFolder folder;
  ProgramState state;
  FakeClipPlayer clips;
  FakeHelpViewer help;
};

TEST_F(WheelCatalogWidgetTest, OpensOnPickSixWithTheFirstWheelDescribed) {
  WheelCatalogWidget dialog(state, clips, help);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Choose Wheeling System");
  EXPECT_TRUE(dialog.pick6()->isChecked());
  EXPECT_FALSE(dialog.pick5()->isChecked());
  // The ampersand is part of the text in Qt and makes 5 the shortcut key of the button.
  EXPECT_EQ(dialog.pick5()->text(), "Pick &5");
  EXPECT_EQ(Items(dialog.fileList()), (QStringList{"10n10t.wl6", "12n15t.wl6"}));
  EXPECT_EQ(dialog.fileList()->currentRow(), 0);
  EXPECT_EQ(dialog.description()->text(), "Ten numbers         \n3 out of 6 if 6\n10\n1");
  EXPECT_TRUE(dialog.okButton()->isEnabled());
  // The label is looked up by its object name. Its four caption lines stand for the four lines of
  // the description label, so the two have to keep the same order.
  const auto* captions = dialog.findChild<QLabel*>("65534");
  ASSERT_TRUE(captions);
  EXPECT_EQ(captions->text(), "Description:\nPrize Guaranted:\nNumbers to Wheel:\nNumber of Tickets:");
}

TEST_F(WheelCatalogWidgetTest, TypeChangeRefillsAndSelectingDescribes) {
  WheelCatalogWidget dialog(state, clips, help);
  dialog.show();
  ClickRadio(dialog.pick5());
  EXPECT_TRUE(dialog.pick5()->isChecked());
  EXPECT_EQ(Items(dialog.fileList()), (QStringList{"8n5t.wl5"}));
  EXPECT_EQ(dialog.description()->text(), "Eight for five      \n3 out of 5 if 5\n8\n1");
  // One clip for the whole sequence so far: opening the dialog, refilling the list and selecting
  // its first row add none of their own.
  EXPECT_EQ(clips.PlayedNames(), (std::vector<std::string>{"ClipClick"}));

  ClickRadio(dialog.pick6());
  // Changing the row from code sends the same signal as a player's selection, so the description
  // follows. Row 1 of the pick 6 list is "12n15t.wl6".
  dialog.fileList()->setCurrentRow(1);
  EXPECT_EQ(dialog.description()->text(), "Twelve numbers      \n4 out of 6 if 6\n12\n1");

  // Help is tried before OK, because OK closes the dialog.
  QTest::mouseClick(dialog.findChild<QPushButton*>("998"), Qt::LeftButton);
  EXPECT_EQ(help.shown, (std::vector<int>{258}));

  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(state.ticketSet.path, "12n15t.wl6");
  EXPECT_EQ(state.ticketSet.header.numbersToWheel, 12);
}

TEST_F(WheelCatalogWidgetTest, NamesInNaturalOrderFitTheListWithTheGuaranteeInWordsBelow) {
  const std::string longName = "a-wheel-for-the-saturday-draw-of-twelve.wl6";
  EXPECT_TRUE(WriteWheelFile(folder.File("tables/7n7t.wl6"), Wheel("Seven", 7, 6, 6)));
  EXPECT_TRUE(WriteWheelFile(folder.File("tables/" + longName), Wheel("Long", 12, 6, 3)));
  WheelCatalogWidget dialog(state, clips, help);
  dialog.show();
  // The layout gives the list its real width only once the window is shown, so the measurement
  // below has to wait for that.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(Items(dialog.fileList()),
            (QStringList{"7n7t.wl6", "10n10t.wl6", "12n15t.wl6", QString::fromStdString(longName)}));
  const QListWidget* list = dialog.fileList();
  // The viewport is the part of the list inside its frame and scroll bars, so its width is what a
  // name really has. The name is measured in the list's own font.
  EXPECT_GE(list->viewport()->width(), list->fontMetrics().horizontalAdvance(QString::fromStdString(longName)));
  EXPECT_EQ(dialog.guaranteeWords()->text(),
            "If 6 of the drawn numbers are among your 7, at least one ticket has 6 of them.");
  // The added "7n7t.wl6" has taken row 0, which moves the 10-number wheel to row 1.
  dialog.fileList()->setCurrentRow(1);
  EXPECT_EQ(dialog.guaranteeWords()->text(),
            "If 6 of the drawn numbers are among your 10, at least one ticket has 3 of them.");
}

TEST_F(WheelCatalogWidgetTest, AnUnreadableFileShowsNoDescriptionAndOkStaysDisabled) {
  // The name sorts between the 10- and 12-number wheels, so the dialog opens on a readable row 0
  // and the bad file is row 1. Its five bytes are fewer than the 35 of a wheel header.
  folder.Write("tables/11n1t.wl6", "short");
  WheelCatalogWidget dialog(state, clips, help);
  dialog.show();
  dialog.fileList()->setCurrentRow(1);
  ASSERT_EQ(dialog.fileList()->currentItem()->text(), "11n1t.wl6");
  EXPECT_EQ(dialog.description()->text(), "");
  EXPECT_EQ(dialog.guaranteeWords()->text(), "");
  EXPECT_FALSE(dialog.okButton()->isEnabled());
  // A readable wheel must bring OK back after the bad one.
  dialog.fileList()->setCurrentRow(2);
  EXPECT_TRUE(dialog.okButton()->isEnabled());
}

TEST_F(WheelCatalogWidgetTest, OkIsDisabledWhileTheListIsEmpty) {
  // Removes the only pick 5 wheel before the dialog is built, so the folder is there but that type
  // has nothing to list.
  std::filesystem::remove(folder.File("tables/8n5t.wl5"));
  WheelCatalogWidget dialog(state, clips, help);
  dialog.show();
  ClickRadio(dialog.pick5());
  EXPECT_EQ(dialog.fileList()->count(), 0);
  EXPECT_FALSE(dialog.okButton()->isEnabled());
  // With no row to describe, the label keeps the text of the pick 6 wheel shown before.
  EXPECT_EQ(dialog.description()->text(), "Ten numbers         \n3 out of 6 if 6\n10\n1");
}

TEST_F(WheelCatalogWidgetTest, PickSevenListsTakesAndMakesSevenNumberWheels) {
  EXPECT_TRUE(WriteWheelFile(folder.File("tables/10n6t.wl7"), Wheel("Ten for seven", 10, 7, 3)));
  EXPECT_TRUE(WriteWheelFile(folder.File("tables/8n4t.wl7"), Wheel("Eight for seven", 8, 7, 4)));
  WheelCatalogWidget dialog(state, clips, help);
  dialog.show();
  ASSERT_TRUE(dialog.pick7());
  EXPECT_EQ(dialog.pick7()->text(), "Pick &7");
  EXPECT_EQ(dialog.pick7()->objectName(), "204");
  EXPECT_FALSE(dialog.pick7()->isChecked());

  ClickRadio(dialog.pick7());
  EXPECT_TRUE(dialog.pick7()->isChecked());
  EXPECT_FALSE(dialog.pick6()->isChecked());
  EXPECT_FALSE(dialog.pick5()->isChecked());
  EXPECT_EQ(Items(dialog.fileList()), (QStringList{"8n4t.wl7", "10n6t.wl7"}));
  // The last line is the ticket count from the header, which is 1 in these test wheels; the "4t"
  // in the file name is not used for it.
  EXPECT_EQ(dialog.description()->text(), "Eight for seven     \n4 out of 7 if 7\n8\n1");
  EXPECT_EQ(clips.PlayedNames(), (std::vector<std::string>{"ClipClick"}));

  // Away and back: each radio shows only its own wheels.
  ClickRadio(dialog.pick5());
  EXPECT_FALSE(dialog.pick7()->isChecked());
  EXPECT_EQ(Items(dialog.fileList()), (QStringList{"8n5t.wl5"}));
  ClickRadio(dialog.pick7());
  EXPECT_EQ(Items(dialog.fileList()), (QStringList{"8n4t.wl7", "10n6t.wl7"}));

  // Make... opens on pick 7, and the wheel made is listed and selected.
  FakeMessageBox messages;
  FakeProcessingDialog notice;
  // MakeWheel does not return until its modal dialog closes, so the steps have to be queued before
  // the call. The timer fires once that dialog's event loop runs, when it is the active modal
  // widget. A failed ASSERT_TRUE inside leaves only the lambda, not the test.
  QTimer::singleShot(0, [&] {
    auto* make = qobject_cast<MakeWheelWidget*>(QApplication::activeModalWidget());
    ASSERT_TRUE(make);
    EXPECT_EQ(make->pick()->value(), 7);
    make->numbers()->setValue(9);
    make->match()->setValue(4);
    make->ifCount()->setValue(4);
    make->seconds()->setValue(5);
    QTest::mouseClick(make->makeButton(), Qt::LeftButton);
  });
  dialog.MakeWheel(messages, notice);
  EXPECT_TRUE(dialog.pick7()->isChecked());
  // The new file is named after its 9 numbers and 6 tickets. By number it belongs between 8 and
  // 10, so the selected row is the middle one and neither the first nor the last.
  EXPECT_EQ(Items(dialog.fileList()), (QStringList{"8n4t.wl7", "9n6t.wl7", "10n6t.wl7"}));
  ASSERT_TRUE(dialog.fileList()->currentItem());
  EXPECT_EQ(dialog.fileList()->currentItem()->text(), "9n6t.wl7");
  EXPECT_EQ(dialog.description()->text(), "9 Numbers 4 if 4    \n4 out of 7 if 4\n9\n6");

  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(state.ticketSet.path, "9n6t.wl7");
  // The header handed over belongs to the wheel just made, with 7 numbers a ticket and 6 tickets.
  EXPECT_EQ(state.ticketSet.header.numbersPerTicket, 7);
  EXPECT_EQ(state.ticketSet.header.ticketCount, 6);
}

}  // namespace
}  // namespace pelmora
