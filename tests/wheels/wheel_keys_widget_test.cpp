// SPDX-License-Identifier: GPL-3.0-or-later
// The key numbers field of the wheel number dialog.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/fake_message_box.h"
#include "platform/fake_processing_dialog.h"
#include "platform/fake_sound_device.h"
#include "support/fixed_clock.h"
#include "support_qt/widget_clicks.h"
#include "wheels/key_numbers.h"
#include "wheels/wheel_numbers_widget.h"

namespace pelmora {
namespace {

// Types entries into the key numbers field, presses OK and checks whether the dialog accepts them.
// Each case gets a new dialog with all three wheel numbers already ticked, so only the typed text
// can decide. Accepted keys are read from the dialog; a refusal is read from the fake message box,
// and the dialog has to stay open.
class WheelKeysWidgetTest : public ::testing::Test {
 protected:
  WheelKeysWidgetTest() {
    state.ticketSet.header.numbersPerTicket = 5;
    state.ticketSet.header.numbersToWheel = 3;
  }
  ProgramState state;
  FakeClipPlayer clips;
  FakeMessageBox messages;
  LinearRandom random;
  testing::FixedClock clock;
  FakeProcessingDialog processing;
  // Takes the fakes declared above it, so it stays below them: members are built in the order they
  // are declared.
  PickServices picks{messages, random, clock, processing, nullptr};
};

TEST_F(WheelKeysWidgetTest, OkTakesTheKeysAndRefusesOnesThatCannotBePlayed) {
  struct Case {
    const char* typed;
    bool accepted;
    std::vector<int16_t> keys;
    const char* message;
  };
  const Case cases[] = {
      {"", true, {}, nullptr},
      {"7", true, {7}, nullptr},
      {" 7, 21 ", true, {7, 21}, nullptr},
      {"12", false, {}, "The key number 12 is one of the wheeled numbers too."},
      {"7,x", false, {}, "Key numbers are written as 7, or 7,21 for two."},
      {"50", false, {}, "The key number 50 is outside 1 to 49."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The message box is shared by all cases, so without clearing it the count of one below would
    // include earlier refusals.
    messages.Clear();
    WheelNumbersWidget dialog(state, clips, picks, 3, "49");
    dialog.show();
    // Ticks exactly the 3 numbers the wheel needs. The 12 among them is what makes the typed key
    // 12 a clash.
    for (int n : {12, 30, 44}) testing::ClickBox(dialog.box(n));
    QTest::keyClicks(dialog.keyNumbersField(), c.typed);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
    if (c.accepted) {
      EXPECT_EQ(dialog.keyNumbers(), c.keys);
      EXPECT_TRUE(messages.shown().empty());
    } else {
      ASSERT_EQ(messages.shown().size(), 1u);
      EXPECT_EQ(messages.shown()[0].text, c.message);
      EXPECT_EQ(messages.shown()[0].caption, kKeyNumbersCaption);
      EXPECT_TRUE(dialog.isVisible()) << "the dialog stays for another try";
    }
  }
}

}  // namespace
}  // namespace pelmora
