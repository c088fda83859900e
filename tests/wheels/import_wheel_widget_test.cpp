// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/import_wheel_widget.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "common/file_io.h"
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
#include "wheels/wheel_table.h"

namespace pelmora {
namespace {

using testing::ClickBox;
using testing::FixedClock;


// Radios and check boxes are clicked on their indicator, other buttons in the middle.
void Click(QAbstractButton* button, int times = 1) {
  // The middle is right for push and tool buttons, whose whole face takes clicks.
  QPoint at = button->rect().center();
  // A check box or radio may be laid out wider than its indicator and label, and a click in the
  // middle could then land on empty space and do nothing. The style knows where the indicator is
  // drawn, so its middle is used.
  if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
    QStyleOptionButton option;
    // Fills in the rectangle and state of this button, which the style needs to place the
    // indicator.
    option.initFrom(button);
    const auto element = qobject_cast<QCheckBox*>(button) ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator;
    at = button->style()->subElementRect(element, &option, button).center();
  }
  for (int i = 0; i < times; ++i) QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

// The dialog running modally now; when it is not a T the test fails and
// that dialog is closed, so the test cannot hang.
template <class T>
T* RunningDialog() {
  // Null when no modal dialog is open; the cast below then gives null as well, and the caller must
  // stop there.
  QWidget* modal = QApplication::activeModalWidget();
  auto* found = qobject_cast<T*>(modal);
  if (!found) {
    ADD_FAILURE() << "the expected dialog is not running";
    // Closing ends the dialog's own event loop, so the call that opened it returns and the test
    // can finish as failed.
    if (modal) modal->close();
  }
  return found;
}

// Runs `step` once the event loop of the next dialog is running.
void Then(std::function<void()> step) { QTimer::singleShot(0, qApp, std::move(step)); }

// Puts the real widget on top of a real dialog model with fake sound and help. Tests click the
// controls and read the fields on screen, so they check that each change of the model gets through
// to the widget.
class ImportWheelWidgetTest : public ::testing::Test {
 protected:
  // The members are built in the order they are declared below, whatever this list says: dialog
  // needs state and clips, and widget needs dialog and help.
  ImportWheelWidgetTest() : dialog(state, clips), widget(dialog, help) { widget.show(); }

  QString Field(int id) const { return widget.field(id)->text(); }
  QAbstractButton* Control(int id) const { return widget.control(id); }

  ProgramState state;
  FakeClipPlayer clips;
  FakeHelpViewer help;
  ImportWheelDialog dialog;
  ImportWheelWidget widget;
};

TEST_F(ImportWheelWidgetTest, OpensWithTheStartValues) {
  EXPECT_EQ(widget.windowTitle(), "Import Wheeling Table");
  EXPECT_EQ(widget.description()->text(), "Description");
  EXPECT_EQ(Field(kImportNumbersToWheelId), "10");
  EXPECT_EQ(Field(kImportGuaranteeMatchId), " 3");
  EXPECT_EQ(Field(kImportGuaranteeIfId), " 6");
  // Read-only fields leave the arrows and the pick radios as the ways to change the numbers, so
  // typing can't get past the limits.
  for (int id : {kImportNumbersToWheelId, kImportGuaranteeMatchId, kImportGuaranteeIfId})
    EXPECT_TRUE(widget.field(id)->isReadOnly()) << id;
  EXPECT_TRUE(Control(kImportPick6RadioId)->isChecked());
  EXPECT_FALSE(Control(kImportPick5RadioId)->isChecked());
  EXPECT_TRUE(Control(kImportTextFileRadioId)->isChecked());
  EXPECT_FALSE(Control(kImportConfirmGuaranteeId)->isChecked());
  EXPECT_EQ(Control(kImportEnterManuallyRadioId)->text(), "&Enter Manually");
  QStringList labels;
  // The labels have no accessors, so they are looked up by their text among the children of the
  // widget.
  for (QLabel* label : widget.findChildren<QLabel*>()) labels << label->text();
  for (const char* label : {"Wheel Description :", "Numbers To Wheel:", "Prize Guarantee :", "if"})
    EXPECT_TRUE(labels.contains(label)) << label;
  Click(widget.helpButton());
  // The fake notes which help topic was asked for. This dialog asks for 262; the rows dialog has
  // its own, 259.
  EXPECT_EQ(help.shown, (std::vector<int>{262}));
}

TEST_F(ImportWheelWidgetTest, SpinnersStopAtTheirLimitsAndThePickClampsOnScreen) {
  // 44 clicks reach 54 and six are spare; of the 60 down clicks, 48 reach 6.
  Click(Control(kImportNumbersToWheelUpId), 50);
  EXPECT_EQ(Field(kImportNumbersToWheelId), "54");
  Click(Control(kImportNumbersToWheelDownId), 60);
  EXPECT_EQ(Field(kImportNumbersToWheelId), " 6") << "N stops at p";

  Click(Control(kImportGuaranteeMatchUpId), 5);
  EXPECT_EQ(Field(kImportGuaranteeMatchId), " 6");
  // One click on a radio has to refresh other fields too: k and n go from 6 to 5, while N may stay
  // at 6.
  Click(Control(kImportPick5RadioId));
  EXPECT_TRUE(Control(kImportPick5RadioId)->isChecked());
  EXPECT_FALSE(Control(kImportPick6RadioId)->isChecked());
  EXPECT_EQ(Field(kImportNumbersToWheelId), " 6");
  EXPECT_EQ(Field(kImportGuaranteeMatchId), " 5");
  EXPECT_EQ(Field(kImportGuaranteeIfId), " 5");
  Click(Control(kImportNumbersToWheelDownId));
  EXPECT_EQ(Field(kImportNumbersToWheelId), " 5");

  // With k = 0 the down arrow of n does nothing.
  Click(Control(kImportGuaranteeMatchDownId), 7);
  EXPECT_EQ(Field(kImportGuaranteeMatchId), " 0");
  Click(Control(kImportGuaranteeIfDownId));
  EXPECT_EQ(Field(kImportGuaranteeIfId), " 5");

  // Pick 7 raises N to 7; k and n may then go up to 7.
  Click(Control(kImportPick7RadioId));
  EXPECT_TRUE(Control(kImportPick7RadioId)->isChecked());
  EXPECT_FALSE(Control(kImportPick5RadioId)->isChecked());
  EXPECT_EQ(Control(kImportPick7RadioId)->text(), "Pick &7");
  EXPECT_EQ(Field(kImportNumbersToWheelId), " 7");
  // k is still 0, which blocks n on the way down but not on the way up. Two clicks take it from 5
  // to 7 and the third is held.
  Click(Control(kImportGuaranteeIfUpId), 3);
  EXPECT_EQ(Field(kImportGuaranteeIfId), " 7");
  EXPECT_EQ(clips.PlayedNames().size(), 50u + 60 + 5 + 1 + 1 + 7 + 1 + 1 + 3) << "every click clicks";
}

TEST_F(ImportWheelWidgetTest, OkEndsWithTheCodeOfTheChosenMethod) {
  struct Case {
    int method;
    bool confirm;
    int code;
  };
  for (const Case c : {Case{kImportTextFileRadioId, false, kImportFromText},
                       Case{kImportTextFileRadioId, true, kImportFromTextVerified},
                       Case{kImportEnterManuallyRadioId, false, kImportByHand},
                       Case{kImportEnterManuallyRadioId, true, kImportByHandVerified}}) {
    SCOPED_TRACE(c.code);
    // A new model for each case, so the method and check box chosen in the last one don't carry
    // over.
    ImportWheelDialog model(state, clips);
    QtImportDialogRunner runner(help, nullptr);
    int result = 0;
    // Has to be queued before the dialog is run, because the run call below blocks until the
    // dialog closes. The locals captured by reference are still alive when the step runs inside
    // that call.
    Then([&] {
      auto* shown = RunningDialog<ImportWheelWidget>();
      if (!shown) return;
      Click(shown->control(c.method));
      if (c.confirm) Click(shown->control(kImportConfirmGuaranteeId));
      // The typed text is added to the "Description" already there, which would make 32
      // characters; the first 24 are kept.
      QTest::keyClicks(shown->description(), " of thirty characters");
      Click(shown->okButton());
    });
    result = runner.RunImportWheelDialog(model);
    EXPECT_EQ(result, c.code);
    EXPECT_EQ(state.importWheel.wheel.header.description, "Description of thirty ch") << "cut at 24 characters";
  }
  ImportWheelDialog model(state, clips);
  QtImportDialogRunner runner(help, nullptr);
  // Escape must give the same code as the cancel button would, and not one of the four import
  // codes.
  Then([] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
  EXPECT_EQ(runner.RunImportWheelDialog(model), kImportCancelled);
}

// Reads a box on screen at the moment a message is shown.
class BoxWatchingMessages final : public MessageBox {
 public:
  int Show(WindowHandle, const std::string&, const std::string&, int) override {
    // Takes down the state during the call, while the message would be on screen; after it
    // returns, the box could have been corrected too late to notice. PartiallyChecked marks a
    // message shown with no box being watched.
    seen.push_back(watched ? watched->checkState() : Qt::PartiallyChecked);
    return kAnswerOk;
  }
  QCheckBox* watched = nullptr;
  std::vector<Qt::CheckState> seen;
};

TEST(WheelRowsWidgetTest, ARefusedPositionIsSeenUncheckedWhileItsMessageIsUp) {
  ProgramState state;
  state.importWheel.wheel.header.numbersToWheel = 10;
  FakeClipPlayer clips;
  BoxWatchingMessages messages;
  FakeHelpViewer help;
  WheelRowsDialog model(state, clips, messages, 6);
  WheelRowsWidget widget(model, help);
  widget.show();
  // Can be set no earlier: the widget needs the model and the model needs the messages, so the box
  // comes into being last.
  messages.watched = widget.box(11);
  ClickBox(widget.box(11));
  // Qt checks a box by itself before it reports the click. The widget therefore has to show the
  // refusal on the box before the message opens. The list also proves that there was one message.
  EXPECT_EQ(messages.seen, (std::vector<Qt::CheckState>{Qt::Unchecked}));
}

// Add takes only a whole row: it is disabled until the row is complete, so
// Enter (Add is the default button) does nothing with a half-made one.
TEST(WheelRowsWidgetTest, AddIsEnabledOnlyForACompleteRow) {
  ProgramState state;
  state.importWheel.wheel.header.numbersToWheel = 10;
  FakeClipPlayer clips;
  FakeMessageBox messages;
  FakeHelpViewer help;
  WheelRowsDialog model(state, clips, messages, 5);
  WheelRowsWidget widget(model, help);
  widget.show();
  EXPECT_FALSE(widget.addButton()->isEnabled());
  for (int n : {1, 2, 3, 4}) ClickBox(widget.box(n));
  EXPECT_FALSE(widget.addButton()->isEnabled());
  // Four of five numbers are in, so the default button is disabled and Return goes nowhere. The
  // row must still hold its four numbers afterwards.
  QTest::keyClick(&widget, Qt::Key_Return);
  EXPECT_EQ(model.rowsEntered(), 0);
  EXPECT_EQ(model.row().size(), 4u);
  ClickBox(widget.box(5));
  EXPECT_TRUE(widget.addButton()->isEnabled());
  // Same key, but with the fifth number in place it adds the row. That empties the row, so the
  // button is disabled again and a second Return could not add the ticket twice.
  QTest::keyClick(&widget, Qt::Key_Return);
  EXPECT_EQ(model.rowsEntered(), 1);
  EXPECT_FALSE(widget.addButton()->isEnabled());
}

TEST(WheelRowsWidgetTest, RowsAreTwoStateAndPositionsAboveNAreRefused) {
  ProgramState state;
  state.importWheel.wheel.header.numbersToWheel = 10;
  FakeClipPlayer clips;
  FakeMessageBox messages;
  FakeHelpViewer help;
  WheelRowsDialog model(state, clips, messages, 6);
  WheelRowsWidget widget(model, help);
  widget.show();
  EXPECT_EQ(widget.windowTitle(), "Choose 6 More Numbers");
  EXPECT_FALSE(widget.box(1)->isTristate());

  ClickBox(widget.box(11));
  EXPECT_EQ(widget.box(11)->checkState(), Qt::Unchecked);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].caption, "Invalid Entry");
  // The refused click plays the warning alone, without the usual click sound.
  EXPECT_EQ(clips.PlayedNames(), (std::vector<std::string>{"ClipAttention"}));

  // The first click checks 4 and the second takes it out, so it is missing from the row compared
  // at the end.
  ClickBox(widget.box(4));
  ClickBox(widget.box(4));
  EXPECT_EQ(widget.box(4)->checkState(), Qt::Unchecked) << "a second click frees, never grays";
  for (int n : {9, 2, 5, 1, 7, 3}) ClickBox(widget.box(n));
  ClickBox(widget.box(8));  // a seventh position is undone
  EXPECT_EQ(widget.box(8)->checkState(), Qt::Unchecked);
  EXPECT_EQ(widget.windowTitle(), "Choose 0 More Numbers");
  // The row is in click order and not sorted, and the undone 8 has left no trace in it.
  EXPECT_EQ(model.row(), (std::vector<int16_t>{9, 2, 5, 1, 7, 3}));
  Click(widget.helpButton());
  EXPECT_EQ(help.shown, (std::vector<int>{259}));
}

// Import Wheeling Table from the main window's menu.
class ImportFromMenuTest : public testing::MainWindowTest {
 protected:
  ImportFromMenuTest() { window(); }

  // Describes a pick-6 wheel of N 7 to be entered by hand, then clicks the rows.
  void ImportByHand(const std::vector<std::vector<int>>& rows) {
    // Both steps copy rows, because the inner one runs in the second dialog, when the outer one
    // has already returned.
    Then([this, rows] {
      auto* describe = RunningDialog<ImportWheelWidget>();
      if (!describe) return;
      // Selected first so that typing replaces the text; without it the name would be added to the
      // default one.
      describe->description()->selectAll();
      QTest::keyClicks(describe->description(), "Seven by hand");
      // Three clicks take N from 10 to 7. Pick size, k and n keep their start values, which the
      // saved header shows later.
      Click(describe->control(kImportNumbersToWheelDownId), 3);
      Click(describe->control(kImportEnterManuallyRadioId));
      // Queued while the first dialog is still open. It fires in the event loop of the rows
      // dialog, which opens after OK has closed this one.
      Then([this, rows] {
        auto* enter = RunningDialog<WheelRowsWidget>();
        if (!enter) return;
        for (const auto& row : rows) {
          for (int n : row) ClickBox(enter->box(n));
          Click(enter->addButton());
        }
        // The title counts the rows added so far, with its own wording for a single ticket.
        EXPECT_EQ(enter->windowTitle(), rows.size() == 1 ? QString("1 Ticket Entered.") : QString("%1 Tickets Entered.").arg(rows.size()));
        Click(enter->doneButton());
      });
      Click(describe->okButton());
    });
    // Returns when the whole import is over, dialogs included, so the steps above must be queued
    // first and the tests can check results right after the call.
    window().action(kCmdImportWheelingTable)->trigger();
  }

};

TEST_F(ImportFromMenuTest, RowsEnteredByHandAreSavedInClickOrder) {
  const std::string path = folder.File("tables/seven.wl6");
  files.ScriptAnswers({path});
  ImportByHand({{6, 1, 2, 3, 4, 5}, {2, 3, 4, 5, 6, 7}});

  // One request, for saving: rows by hand skip the dialog that asks for a text file.
  ASSERT_EQ(files.requests().size(), 1u);
  EXPECT_TRUE(files.requests()[0].save);
  EXPECT_EQ(files.requests()[0].caption, "Save Wheel File");
  EXPECT_EQ(files.requests()[0].filter, "*.wl6");
  EXPECT_TRUE(messages.shown().empty());
  WheelTable saved;
  ASSERT_TRUE(ReadWheelFile(path, saved));
  EXPECT_EQ(saved.header.description, "Seven by hand");
  EXPECT_EQ(saved.header.numbersToWheel, 7);
  EXPECT_EQ(saved.header.ticketCount, 2);
  EXPECT_EQ(saved.header.guaranteeMatch, 3);
  EXPECT_EQ(saved.header.guaranteeIf, 6);
  EXPECT_EQ(saved.header.numbersPerTicket, 6);
  // The first row still begins with 6, as it was clicked; neither the widget nor the file sorts
  // it.
  EXPECT_EQ(saved.rows, (std::vector<int16_t>{6, 1, 2, 3, 4, 5, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(state.ticketSet.tickets.empty()) << "the open ticket set is not touched";
}

TEST_F(ImportFromMenuTest, DecliningToOverwriteKeepsTheOldFile) {
  const std::string path = folder.File("tables/seven.wl6");
  ASSERT_TRUE(WriteFileAtomically(path, "old"));
  files.ScriptAnswers({path});
  messages.ScriptAnswers({kAnswerNo});
  ImportByHand({{1, 2, 3, 4, 5, 6}});
  // One message and the import is over. The question about throwing away the tickets comes up
  // after a failed save, and none has happened here, even though the row was entered by hand.
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Overwrite Existing File ?");
  EXPECT_EQ(folder.Read("tables/seven.wl6"), "old");
}

}  // namespace
}  // namespace pelmora
