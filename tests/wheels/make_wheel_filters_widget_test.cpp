// SPDX-License-Identifier: GPL-3.0-or-later
// The Make Wheel dialog with filters and key numbers, driven by the keyboard
// and the mouse: what it asks of the filters, what it saves, what it says.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>

#include "platform/fake_file_dialog.h"
#include "platform/fake_message_box.h"
#include "platform/fake_processing_dialog.h"
#include "common/text_format.h"
#include "shell/settings.h"
#include "support/temp_folder.h"
#include "wheels/kept_drawings.h"
#include "wheels/make_wheel_widget.h"
#include "wheels/verify_guarantee.h"
#include "wheels/wheel_table.h"

namespace pelmora {
namespace {

class MakeWheelFiltersWidgetTest : public ::testing::Test {
 protected:
  MakeWheelFiltersWidgetTest() : state(MakeProgramState(folder.path())) {
    std::filesystem::create_directories(folder.File("tables"));
    // The filters keep the 6-sets of the ten numbers that hold the first.
    for (uint64_t m = 0; m < (1u << 10); ++m)
      if (std::popcount(m) == 6 && (m & 1)) kept.push_back(m);
    // Gives the same answer whatever is asked, so it suits only ten numbers with pick 6. The file
    // name is merely recorded, and no such file has to exist.
    source.keep = [this](const std::string& file, const std::vector<int16_t>& numbers, int pick, int ifCount,
                         std::vector<uint64_t>& out, uint64_t& drawings) {
      asked = {file, numbers, pick, ifCount};
      out = kept;
      drawings = kept.size();
      return Status::Ok();
    };
  }

  // Sends the text key by key to the focused field, as a player would; an empty text leaves the
  // field as it is.
  static void Type(QWidget* field, const char* text) {
    field->setFocus();
    QTest::keyClicks(field, text);
  }

  // One second keeps the search short. The ticket count it reaches is not fixed, so the tests take
  // it from the saved file.
  static void Guarantee(MakeWheelWidget& dialog, int numbers, int match, int ifCount) {
    dialog.numbers()->setValue(numbers);
    dialog.match()->setValue(match);
    dialog.ifCount()->setValue(ifCount);
    dialog.seconds()->setValue(1);
  }

  struct Asked {
    std::string file;
    std::vector<int16_t> numbers;
    int pick = 0, ifCount = 0;
  };

  testing::TempFolder folder;
  ProgramState state;
  FakeMessageBox messages;
  FakeProcessingDialog notice;
  // Bit 0 is position 1. Each mask holds it and five of the other nine positions, which makes 126
  // drawings, the number the message must state.
  std::vector<uint64_t> kept;
  MakeWheelFilterSource source;
  Asked asked;
};

TEST_F(MakeWheelFiltersWidgetTest, AFilterFileGivesAWheelOverTheDrawingsItKeepsSaidWithBothNumbers) {
  MakeWheelWidget dialog(state, 6, messages, notice, nullptr, source);
  dialog.show();
  Guarantee(dialog, 10, 3, 6);
  Type(dialog.playerNumbers(), "3, 7, 8, 12, 21, 24, 30, 38, 41, 45");
  // Down twice: past the filters of Options, greyed while it holds none.
  dialog.filterChoice()->setFocus();
  // One key press moves from entry 0 to entry 2, because a combo box steps over a disabled entry.
  QTest::keyClick(dialog.filterChoice(), Qt::Key_Down);
  EXPECT_EQ(dialog.filterChoice()->currentIndex(), 2);
  EXPECT_TRUE(dialog.filterFile()->isEnabled());
  Type(dialog.filterFile(), "mine.flt");
  QTest::mouseClick(dialog.makeButton(), Qt::LeftButton);

  // If the widget refused, its first message is printed here as the reason.
  ASSERT_EQ(dialog.result(), QDialog::Accepted) << (messages.shown().empty() ? "" : messages.shown()[0].text);
  EXPECT_EQ(asked.file, "mine.flt");
  EXPECT_EQ(asked.numbers, (std::vector<int16_t>{3, 7, 8, 12, 21, 24, 30, 38, 41, 45}));
  EXPECT_EQ(asked.pick, 6);
  EXPECT_EQ(asked.ifCount, 6);
  WheelTable saved;
  ASSERT_TRUE(ReadWheelFile(folder.File("tables/" + dialog.madeFile()), saved));
  EXPECT_EQ(saved.header.description, "10 Nos 3 if 6 Filtered");
  // The promise over the kept drawings and the guarantee in the saved header are proved
  // separately, as passing one does not show the other.
  EXPECT_TRUE(ProveKeptDrawings(saved, 3, kept));
  EXPECT_TRUE(ProveGuarantee(saved));
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text,
            Format("3 if 6 over the 126 drawings your filters keep: %d tickets.", saved.header.ticketCount));
}

TEST_F(MakeWheelFiltersWidgetTest, BrowseChoosesAFilterFileAndCancelLeavesTheChoice) {
  FakeFileDialog files;
  // The first Browse is answered as cancelled, the second with a path.
  files.ScriptAnswers({std::nullopt, std::string("/home/p/mine.flt")});
  source.files = &files;
  source.folder = "/home/p";
  MakeWheelWidget dialog(state, 6, messages, notice, nullptr, source);
  dialog.show();
  QTest::mouseClick(dialog.browse(), Qt::LeftButton);
  EXPECT_EQ(dialog.filterChoice()->currentIndex(), 0);
  EXPECT_TRUE(dialog.filterFile()->text().isEmpty());
  QTest::mouseClick(dialog.browse(), Qt::LeftButton);
  // Picking a file also switches the choice to the filter file entry, so the player need not
  // select it first.
  EXPECT_EQ(dialog.filterChoice()->currentIndex(), 2);
  EXPECT_EQ(dialog.filterFile()->text(), "/home/p/mine.flt");
  ASSERT_EQ(files.requests().size(), 2u);
  EXPECT_EQ(files.requests()[0].startFolder, "/home/p");
  EXPECT_EQ(files.requests()[0].filter, "*.flt");
  // Without a way to filter, nothing to browse.
  MakeWheelWidget plain(state, 6, messages, notice);
  EXPECT_FALSE(plain.browse()->isEnabled());
}

TEST_F(MakeWheelFiltersWidgetTest, KeyNumbersStandOnEveryTicketAndTheirGuaranteeIsSaid) {
  MakeWheelWidget dialog(state, 6, messages, notice, nullptr, source);
  dialog.show();
  Guarantee(dialog, 12, 4, 6);
  Type(dialog.keys(), "7");
  QTest::mouseClick(dialog.makeButton(), Qt::LeftButton);
  ASSERT_EQ(dialog.result(), QDialog::Accepted) << (messages.shown().empty() ? "" : messages.shown()[0].text);
  // No numbers of the player's own were typed, so the wheel runs over 1 to 12 and key 7 is also
  // the value 7 in the rows.
  WheelTable saved;
  ASSERT_TRUE(ReadWheelFile(folder.File("tables/" + dialog.madeFile()), saved));
  EXPECT_EQ(saved.header.description, "12 Numbers 1 Key 4 if 6");
  for (int r = 0; r < saved.rowCount(); ++r) {
    const auto row = saved.rows.begin() + r * 6;
    EXPECT_NE(std::find(row, row + 6, 7), row + 6);
  }
  ASSERT_EQ(messages.shown().size(), 1u);
  // The words count the key apart: 6 drawn less the key leaves 5, and 12 numbers less the key
  // leaves 11. The match of 4 includes the key.
  EXPECT_EQ(messages.shown()[0].text,
            Format("Key number 7 is on every ticket. Whenever it is drawn with 5 of your other 11 numbers, at "
                   "least one ticket matches 4 of the numbers drawn. %d tickets.",
                   saved.header.ticketCount));
}

TEST_F(MakeWheelFiltersWidgetTest, WhatDoesNotGoTogetherIsRefusedAndTheDialogStays) {
  // Each case is refused for the first thing found wrong. The fourth has no file name either, yet
  // it is the clash of keys and filters that must be reported.
  const struct {
    const char* numbers;
    const char* keys;
    bool file;
    const char* says;
  } cases[] = {
      {"1, 2, 3", "", false, "Give 10 numbers of your own, or none to wheel 1 to 10."},
      {"", "11", false, "The key number 11 is not one of the numbers to wheel."},
      {"", "1 2 3", false, "One or two key numbers go on every ticket, not 3."},
      {"", "4", true, "Key numbers and filters do not go together in one wheel."},
      {"", "", true, "Choose a filter file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    // A fresh message box for each case, so that the count of one below covers this case alone.
    FakeMessageBox shown;
    MakeWheelWidget dialog(state, 6, shown, notice, nullptr, source);
    dialog.show();
    Guarantee(dialog, 10, 3, 6);
    Type(dialog.playerNumbers(), c.numbers);
    Type(dialog.keys(), c.keys);
    // Selects the filter file entry but leaves its name empty, which is the whole fault in the
    // last case.
    if (c.file) {
      dialog.filterChoice()->setFocus();
      QTest::keyClick(dialog.filterChoice(), Qt::Key_Down);
    }
    QTest::mouseClick(dialog.makeButton(), Qt::LeftButton);
    // A refusal must not close the dialog, so that the player can correct the entry.
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(shown.shown().size(), 1u);
    EXPECT_EQ(shown.shown()[0].text, c.says);
  }
}

}  // namespace
}  // namespace pelmora
