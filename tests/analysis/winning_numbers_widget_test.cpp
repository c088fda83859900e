// SPDX-License-Identifier: GPL-3.0-or-later
// The Enter Winning Numbers and Enter Bonus Number dialogs on screen.
#include "analysis/winning_numbers_widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "analysis/random.h"
#include "history/draw_database.h"
#include "platform/fake_message_box.h"
#include "platform/fake_processing_dialog.h"
#include "platform/fake_sound_device.h"
#include "support/fixed_clock.h"
#include "support_qt/widget_clicks.h"

namespace pelmora {
namespace {

using testing::ClickBox;

void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Runs `step` once the event loop of the next modal dialog is running.
void Then(std::function<void()> step) { QTimer::singleShot(0, qApp, std::move(step)); }

BonusNumberWidget* VisibleBonusDialog() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* found = qobject_cast<BonusNumberWidget*>(widget); found && found->isVisible()) return found;
  }
  return nullptr;
}

class WinningNumbersWidgetTest : public ::testing::Test {
 protected:
  std::unique_ptr<WinningNumbersWidget> Open(int kind, int highest) {
    auto dialog = std::make_unique<WinningNumbersWidget>(state, clips, picks, messages, kind, highest, "03/05/26");
    dialog->show();
    return dialog;
  }

  // A pick-5 game of 39 numbers with a bonus.
  void OpenBonusDatabase() {
    state.databaseOpen = 1;
    state.database.kind = 5;
    state.database.numbersInLotto = 39;
    state.database.hasBonus = 1;
  }

  ProgramState state;
  FakeClipPlayer clips;
  FakeMessageBox messages;
  LinearRandom random;
  testing::FixedClock clock;
  FakeProcessingDialog processing;
  PickServices picks{messages, random, clock, processing, nullptr};
};

// A paste of two dates is refused in words, not cut to the first.
TEST_F(WinningNumbersWidgetTest, APastedLineBreakInTheDateIsRefusedWithASentence) {
  state.soundOn = 1;
  auto dialog = Open(6, 49);
  for (int n : {1, 2, 3, 4, 5, 6}) ClickBox(dialog->box(n));
  QApplication::clipboard()->setText(QStringLiteral("12/01/25\n12/02/25"));
  dialog->dateField()->selectAll();
  dialog->dateField()->setFocus();
  QTest::keySequence(dialog->dateField(), QKeySequence::Paste);
  Click(dialog->okButton());
  EXPECT_TRUE(dialog->isVisible());
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text,
            "The date holds a line break or another control character. Please enter one date, as mm/dd/yy.");
  EXPECT_EQ(dialog->dateField()->text(), "03/05/26");
  EXPECT_EQ(state.winningDraw, DrawRecord{});
}

TEST_F(WinningNumbersWidgetTest, OpensWithTodayAndTheGameAndOkEndsWithTheTypedDate) {
  auto dialog = Open(5, 39);
  EXPECT_EQ(dialog->windowTitle(), "Select Winning Numbers");
  EXPECT_EQ(dialog->dateField()->text(), "03/05/26");
  EXPECT_EQ(dialog->dateField()->objectName(), "12");
  // No limit of its own: a longer paste reaches OK whole and is refused there.
  EXPECT_EQ(dialog->dateField()->maxLength(), 32767);
  EXPECT_EQ(dialog->updateDatabaseBox()->text(), "&Update Database");
  EXPECT_EQ(dialog->simulateButton()->objectName(), "897");
  QStringList labels;
  for (QLabel* label : dialog->findChildren<QLabel*>()) labels << label->text();
  EXPECT_TRUE(labels.contains("Lotto Date:") && labels.contains("mm/dd/yy")) << labels.join("|").toStdString();
  EXPECT_EQ(dialog->box(39)->checkState(), Qt::Unchecked);
  EXPECT_EQ(dialog->box(40)->checkState(), Qt::PartiallyChecked);

  // Grayed numbers above the game stay grayed however often they are clicked.
  ClickBox(dialog->box(55));
  ClickBox(dialog->box(55));
  EXPECT_EQ(dialog->box(55)->checkState(), Qt::PartiallyChecked);

  for (int n : {30, 5, 12, 20}) ClickBox(dialog->box(n));
  EXPECT_EQ(dialog->windowTitle(), "Choose 1 More Numbers");
  EXPECT_FALSE(dialog->okButton()->isEnabled()) << "OK waits for the fifth number";
  Click(dialog->okButton());
  EXPECT_TRUE(dialog->isVisible());
  ClickBox(dialog->box(9));
  EXPECT_TRUE(dialog->okButton()->isEnabled());
  EXPECT_EQ(dialog->box(10)->checkState(), Qt::PartiallyChecked);
  dialog->dateField()->selectAll();
  QTest::keyClicks(dialog->dateField(), "5/8/96");
  Click(dialog->okButton());
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), kEndOk);
  EXPECT_EQ(state.winningDraw.date, (DrawDate{96, 8, 5}));
  EXPECT_EQ(state.winningDraw.numbers, (std::array<int16_t, 7>{30, 5, 12, 20, 9, 0, 0}));
}

TEST_F(WinningNumbersWidgetTest, UpdateDatabaseBoxWithAndWithoutADatabase) {
  auto without = Open(6, 60);
  Click(without->updateDatabaseBox());
  EXPECT_EQ(without->updateDatabaseBox()->checkState(), Qt::PartiallyChecked);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].caption, "Database Not Selected !");

  OpenBonusDatabase();
  auto with = Open(5, 39);
  Click(with->updateDatabaseBox());
  EXPECT_EQ(with->updateDatabaseBox()->checkState(), Qt::Checked);
  Click(with->updateDatabaseBox());
  EXPECT_EQ(with->updateDatabaseBox()->checkState(), Qt::Unchecked);
}

// OK with Update Database in a bonus game runs the bonus dialog: only the
// numbers above the game's highest are grayed there, a number just drawn can
// be the bonus; its Cancel returns to the first dialog with the numbers kept;
// its OK ends both with 14.
TEST_F(WinningNumbersWidgetTest, TheBonusDialogTakesADrawnNumberAndItsCancelReturns) {
  OpenBonusDatabase();
  auto dialog = Open(5, 39);
  for (int n : {30, 5, 12, 20, 9}) ClickBox(dialog->box(n));
  Click(dialog->updateDatabaseBox());

  bool sawBonus = false;
  Then([&] {
    BonusNumberWidget* bonus = VisibleBonusDialog();
    ASSERT_TRUE(bonus);
    sawBonus = true;
    EXPECT_EQ(bonus->windowTitle(), "Select Bonus Number");
    EXPECT_EQ(bonus->box(12)->checkState(), Qt::Unchecked);
    EXPECT_EQ(bonus->box(40)->checkState(), Qt::PartiallyChecked);
    Click(bonus->cancelButton());
  });
  Click(dialog->okButton());
  ASSERT_TRUE(sawBonus);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->box(12)->checkState(), Qt::Checked);
  EXPECT_EQ(state.winningDraw, DrawRecord{});

  Then([&] {
    BonusNumberWidget* bonus = VisibleBonusDialog();
    ASSERT_TRUE(bonus);
    ClickBox(bonus->box(40));  // above the highest: stays grayed
    EXPECT_EQ(bonus->box(40)->checkState(), Qt::PartiallyChecked);
    Click(bonus->okButton());
    EXPECT_TRUE(bonus->isVisible()) << "OK waits for a number";
    ClickBox(bonus->box(12));  // drawn too, from a second drum
    Click(bonus->okButton());
  });
  Click(dialog->okButton());
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), kEndUpdateDatabase);
  EXPECT_EQ(state.winningDraw.bonus, 12);
  EXPECT_EQ(state.winningDraw.numbers, (std::array<int16_t, 7>{30, 5, 12, 20, 9, 0, 0}));
}

// Powerball: 69 main boxes, then the Powerball's 26 in a grid of their own;
// OK waits for both and the drawing keeps the Powerball.
TEST_F(WinningNumbersWidgetTest, ASecondDrumIsTickedInItsOwnGridAfterTheMainNumbers) {
  ASSERT_TRUE(ParseDatabase(
      "Powerball                 5 69 0 0 game extra 1/26 tiers 5+1,5+0 name Powerball", state.database));
  state.databaseOpen = 1;
  auto dialog = Open(5, 69);
  ASSERT_NE(dialog->extraGrid(), nullptr);
  EXPECT_EQ(dialog->extraGrid()->boxCount(), 26);
  EXPECT_EQ(dialog->box(61)->objectName(), "401");
  EXPECT_EQ(dialog->extraBox(1)->objectName(), "501");
  for (int n : {69, 61, 7, 33, 45}) ClickBox(dialog->box(n));
  EXPECT_EQ(dialog->windowTitle(), "Choose 1 More Powerball");
  EXPECT_FALSE(dialog->okButton()->isEnabled());
  // The second grid lies under the first.
  EXPECT_GT(dialog->extraBox(1)->mapTo(dialog.get(), QPoint()).y(), dialog->box(10)->mapTo(dialog.get(), QPoint()).y());
  ClickBox(dialog->extraBox(26));
  EXPECT_EQ(dialog->extraBox(25)->checkState(), Qt::PartiallyChecked);
  EXPECT_TRUE(dialog->okButton()->isEnabled());
  dialog->dateField()->selectAll();
  QTest::keyClicks(dialog->dateField(), "12/20/25");
  Click(dialog->okButton());
  EXPECT_EQ(dialog->result(), kEndOk);
  EXPECT_EQ(state.winningDraw.numbers, (std::array<int16_t, 7>{69, 61, 7, 33, 45, 0, 0}));
  EXPECT_EQ(state.winningDraw.extra, (std::array<int16_t, 2>{26, 0}));
}

// SuperEnalotto's Jolly never equals a number drawn: the bonus dialog keeps
// them grayed, its 90 boxes all there.
TEST_F(WinningNumbersWidgetTest, ADistinctBonusGraysTheNumbersJustDrawn) {
  ASSERT_TRUE(ParseDatabase("SuperEnalotto             6 90 0 1 game distinct", state.database));
  state.databaseOpen = 1;
  auto dialog = Open(6, 90);
  for (int n : {5, 17, 33, 61, 78, 90}) ClickBox(dialog->box(n));
  Click(dialog->updateDatabaseBox());
  Then([&] {
    BonusNumberWidget* bonus = VisibleBonusDialog();
    ASSERT_TRUE(bonus);
    EXPECT_EQ(bonus->box(61)->checkState(), Qt::PartiallyChecked);
    ClickBox(bonus->box(61));
    EXPECT_EQ(bonus->box(61)->checkState(), Qt::PartiallyChecked);
    ClickBox(bonus->box(89));
    Click(bonus->okButton());
  });
  Click(dialog->okButton());
  EXPECT_EQ(dialog->result(), kEndUpdateDatabase);
  EXPECT_EQ(state.winningDraw.bonus, 89);
}

// 99 boxes in ten columns of ten, each wide enough for its number, none on
// another; a 60-box grid keeps its six columns.
TEST_F(WinningNumbersWidgetTest, NinetyNineBoxesStayReadableInTenColumns) {
  struct Case {
    int highest;
    int columns;
  };
  for (const Case c : {Case{49, 6}, Case{99, 10}}) {
    auto dialog = Open(6, c.highest);
    QSet<int> xs;
    QSet<int> ys;
    std::vector<QRect> seen;
    const int boxes = c.highest > 60 ? c.highest : 60;
    for (int n = 1; n <= boxes; ++n) {
      QCheckBox* box = dialog->box(n);
      ASSERT_TRUE(box->isVisible()) << n;
      EXPECT_GE(box->width(), box->sizeHint().width()) << n;
      const QRect place(box->mapTo(dialog.get(), QPoint()), box->size());
      for (const QRect& other : seen) ASSERT_FALSE(place.intersects(other)) << n;
      seen.push_back(place);
      xs.insert(place.x());
      ys.insert(place.y());
    }
    EXPECT_EQ(xs.size(), c.columns) << c.highest;
    EXPECT_EQ(ys.size(), 10) << c.highest;
    // 61 heads the seventh column, beside 51.
    if (c.highest == 99) {
      EXPECT_EQ(dialog->box(61)->y(), dialog->box(51)->y());
      EXPECT_GT(dialog->box(61)->x(), dialog->box(51)->x());
      ClickBox(dialog->box(99));
      EXPECT_EQ(dialog->box(99)->checkState(), Qt::Checked);
    }
  }
}

TEST_F(WinningNumbersWidgetTest, ARefusedDateShowsTodayAgainAndCancelKeepsNothing) {
  state.soundOn = 0;
  auto dialog = Open(6, 49);
  Click(dialog->simulateButton());
  dialog->dateField()->selectAll();
  QTest::keyClicks(dialog->dateField(), "2/3/0");
  Click(dialog->okButton());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->dateField()->text(), "03/05/26");
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Please Reenter Date.\nWrite it MM/DD/YY, as 05/15/96.");

  Click(dialog->cancelButton());
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(state.winningDraw, DrawRecord{});
}

}  // namespace
}  // namespace pelmora
