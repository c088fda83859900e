// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog of the hot and cold picks and of the statistics.
#include "analysis/pick_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/fake_sound_device.h"
#include "common/program_state.h"

namespace pelmora {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks the options dialog from its setup to Ok. A dialog takes its texts and radios from
// ProgramState, its setters and clicks change only the dialog, and Ok writes to the state only
// when the date range is accepted. Tests that open one dialog after another rely on this: the
// later one shows what the earlier Ok stored. Date takes month, day and year and turns them into
// the record's own order of year, day, month.
DrawDate Date(int month, int day, int year) {
  return DrawDate{static_cast<int16_t>(year), static_cast<int8_t>(day), static_cast<int8_t>(month)};
}

// The numbers stay unset, because the tests here depend on the drawings' dates alone.
DrawRecord DrawOn(DrawDate date) {
  DrawRecord record;
  record.date = date;
  return record;
}

class PickOptionsTest : public ::testing::Test {
 protected:
  // Drawings from 01/02/96 to 03/01/96, newest first.
  PickOptionsTest() {
    state.databaseOpen = 1;
    state.database.kind = 6;
    state.database.draws = {DrawOn(Date(3, 1, 96)), DrawOn(Date(2, 1, 96)), DrawOn(Date(1, 2, 96))};
  }

  ProgramState state;
  FakeClipPlayer clips;
};

TEST_F(PickOptionsTest, SetupShowsTheRecordOfItsKind) {
  // The fields are mode, end date and start date. Mode 0 selects single numbers and mode 1 pairs,
  // and the two records differ in every field, so a dialog reading the wrong one is noticed.
  state.hotPick = PickOptions{1, Date(3, 1, 96), Date(1, 2, 96)};
  state.coldPick = PickOptions{0, Date(2, 24, 96), Date(1, 3, 96)};

  auto hot = PickOptionsDialog::ForHotPick(state, clips);
  EXPECT_EQ(hot.templateId(), 995);
  EXPECT_EQ(hot.caption(), "Select Hot Pick Options");
  EXPECT_EQ(hot.numbersRadioText(), "Use Most Occuring Numbers");
  EXPECT_EQ(hot.pairsRadioText(), "Use Most Occuring Pairs");
  EXPECT_FALSE(hot.numbersChecked());
  EXPECT_TRUE(hot.pairsChecked());
  EXPECT_EQ(hot.endDateText(), "03/01/96");
  EXPECT_EQ(hot.startDateText(), "01/02/96");

  auto cold = PickOptionsDialog::ForColdPick(state, clips);
  EXPECT_EQ(cold.caption(), "Select Cold Pick Options");
  EXPECT_EQ(cold.numbersRadioText(), "Use Least Occuring Numbers");
  EXPECT_EQ(cold.pairsRadioText(), "Use Least Occuring Pairs");
  EXPECT_TRUE(cold.numbersChecked());
  EXPECT_EQ(cold.endDateText(), "02/24/96");
  EXPECT_EQ(cold.startDateText(), "01/03/96");

  // The bonus radios follow this setting, which is kept apart from the statistics record.
  state.useBonus = 1;
  auto stats = PickOptionsDialog::ForStatistics(state, clips);
  EXPECT_EQ(stats.templateId(), 992);
  EXPECT_EQ(stats.caption(), "Select Statistics Options");
  EXPECT_TRUE(stats.bonusYesChecked());
  EXPECT_FALSE(stats.bonusNoChecked());
  EXPECT_THAT(clips.played, IsEmpty());
}

TEST_F(PickOptionsTest, OkAcceptsOnlyARangeInsideTheDatabase) {
  struct Case {
    const char* end;
    const char* start;
    bool accepted;
    const char* why;  // the refusal, when refused
  };
  // Each refused row breaks a single rule, so the message shows which check gave the refusal.
  // Equal dates are refused too, which makes one day apart the shortest range accepted.
  const Case cases[] = {
      {"01/03/96", "01/02/96", true, ""},   // one day apart
      {"03/01/96", "01/02/96", true, ""},   // the whole table
      {"2/1/96", "1/2/96", true, ""},       // short forms parse too
      {"01/02/96", "01/02/96", false, "The end date must come after the start date."},
      {"01/02/96", "01/03/96", false, "The end date must come after the start date."},
      {"03/02/96", "01/02/96", false, "The end date is after the newest drawing, 03/01/96."},
      {"03/01/96", "01/01/96", false, "The start date is before the oldest drawing, 01/02/96."},
      {"13/01/96", "01/02/96", false, "The end date \"13/01/96\" is not a date: write it MM/DD/YY, as 05/15/96."},
      {"03/01/96", "1-2-96", false, "The start date \"1-2-96\" is not a date: write it MM/DD/YY, as 05/15/96."},
      {"", "01/02/96", false, "The end date \"\" is not a date: write it MM/DD/YY, as 05/15/96."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.end) + " .. " + c.start);
    // Each case works on its own copy, so the dates stored by an accepted case cannot leak into
    // the next one.
    ProgramState s = state;
    const PickOptions before = s.hotPick;
    FakeClipPlayer sound;
    auto dialog = PickOptionsDialog::ForHotPick(s, sound);
    dialog.SetEndDateText(c.end);
    dialog.SetStartDateText(c.start);
    EXPECT_EQ(dialog.Ok(), c.accepted);
    EXPECT_EQ(dialog.refusal(), c.why);
    if (c.accepted) {
      // Reading the parsed date without a test is possible only in this branch, since accepted
      // texts are dates.
      EXPECT_EQ(s.hotPick.endDate, *ParseDrawDate(c.end));
      EXPECT_EQ(s.hotPick.startDate, *ParseDrawDate(c.start));
    } else {
      EXPECT_EQ(s.hotPick, before);
    }
    // Ok on the hot pick must leave the records of the other two kinds alone.
    EXPECT_EQ(s.coldPick, state.coldPick);
    EXPECT_EQ(s.statistics, state.statistics);
    EXPECT_THAT(sound.played, IsEmpty()) << "refused without a sound";
  }
}

TEST_F(PickOptionsTest, OkIsRefusedWhileTheDatabaseHoldsNoDrawings) {
  // The dates typed below are accepted with the fixture's drawings, so the refusal comes from the
  // empty table.
  state.database.draws.clear();
  auto dialog = PickOptionsDialog::ForColdPick(state, clips);
  dialog.SetEndDateText("03/01/96");
  dialog.SetStartDateText("01/02/96");
  EXPECT_FALSE(dialog.Ok());
  EXPECT_EQ(state.coldPick, PickOptions{});
}

TEST_F(PickOptionsTest, OkIsRefusedForARangeBetweenTwoDrawings) {
  auto dialog = PickOptionsDialog::ForStatistics(state, clips);
  // Both dates lie inside the table, but no drawing falls between 02/01 and 03/01. Moving the
  // start back to 01/10 takes in the drawing of 02/01.
  dialog.SetEndDateText("02/20/96");
  dialog.SetStartDateText("02/10/96");
  EXPECT_FALSE(dialog.Ok());
  EXPECT_EQ(state.statistics, StatsOptions{});
  // The same dialog goes on after a refusal and keeps the end date typed before.
  dialog.SetStartDateText("01/10/96");
  EXPECT_TRUE(dialog.Ok());
}

TEST_F(PickOptionsTest, RangesAcrossTheYear2000KeepTheirOrder) {
  // Compared as plain numbers, year 0 would come before 99 and the range would look reversed.
  state.database.draws = {DrawOn(Date(1, 6, 0)), DrawOn(Date(12, 30, 99))};
  auto dialog = PickOptionsDialog::ForColdPick(state, clips);
  dialog.SetEndDateText("01/06/00");
  dialog.SetStartDateText("12/30/99");
  EXPECT_TRUE(dialog.Ok());
}

TEST_F(PickOptionsTest, RadiosChooseTheModeOfTheRecord) {
  auto cold = PickOptionsDialog::ForColdPick(state, clips);
  cold.ClickPairs();
  EXPECT_TRUE(cold.pairsChecked());
  EXPECT_FALSE(cold.numbersChecked());
  cold.SetEndDateText("03/01/96");
  cold.SetStartDateText("01/02/96");
  ASSERT_TRUE(cold.Ok());
  EXPECT_EQ(state.coldPick.mode, 1);
  // The hot record keeps its mode, as each dialog writes to its own record.
  EXPECT_EQ(state.hotPick.mode, 0);

  auto again = PickOptionsDialog::ForColdPick(state, clips);
  EXPECT_TRUE(again.pairsChecked());
  again.ClickNumbers();
  // No dates are typed here: the dialog was filled with those stored by the first Ok.
  ASSERT_TRUE(again.Ok());
  EXPECT_EQ(state.coldPick.mode, 0);
  // One clip for each of the two radio clicks, and none for Ok.
  EXPECT_THAT(clips.PlayedNames(), ElementsAre("ClipClick", "ClipClick"));
}

TEST_F(PickOptionsTest, StatisticsBonusChoiceCountsOnlyOnAnAcceptedOk) {
  // The statistics dialog has no radio for this mode, so an accepted Ok must carry the 2 through
  // unchanged.
  state.statistics.mode = 2;
  auto refused = PickOptionsDialog::ForStatistics(state, clips);
  EXPECT_TRUE(refused.bonusNoChecked());
  refused.ClickBonusYes();
  EXPECT_TRUE(refused.bonusYesChecked());
  // Equal dates force the refusal, so the bonus choice made above must not reach the state.
  refused.SetEndDateText("01/02/96");
  refused.SetStartDateText("01/02/96");
  EXPECT_FALSE(refused.Ok());
  EXPECT_EQ(state.useBonus, 0);
  refused.Cancel();
  EXPECT_EQ(state.useBonus, 0);

  auto accepted = PickOptionsDialog::ForStatistics(state, clips);
  accepted.ClickBonusYes();
  accepted.SetEndDateText("03/01/96");
  accepted.SetStartDateText("02/01/96");
  ASSERT_TRUE(accepted.Ok());
  EXPECT_EQ(state.useBonus, 1);
  EXPECT_EQ(state.statistics, (PickOptions{2, Date(3, 1, 96), Date(2, 1, 96)}));
  EXPECT_EQ(state.hotPick, PickOptions{});

  auto off = PickOptionsDialog::ForStatistics(state, clips);
  EXPECT_TRUE(off.bonusYesChecked());
  off.ClickBonusNo();
  ASSERT_TRUE(off.Ok());
  EXPECT_EQ(state.useBonus, 0);
}

}  // namespace
}  // namespace pelmora
