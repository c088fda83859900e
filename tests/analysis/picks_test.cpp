// SPDX-License-Identifier: GPL-3.0-or-later
// The Quick, Hot and Cold buttons over the wheel-number and ticket-number
// grids.
#include "analysis/picks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "analysis/random.h"
#include "history/draw_database.h"
#include "platform/fake_message_box.h"
#include "platform/fake_processing_dialog.h"
#include "platform/fake_sound_device.h"
#include "common/program_state.h"
#include "support/fixed_clock.h"
#include "tickets/ticket_numbers_dialog.h"
#include "wheels/wheel_numbers_dialog.h"

namespace pelmora {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Gives the scripted values, then 0, 1, 2, ... so a pick always ends.
class ScriptedRandom final : public RandomGenerator {
 public:
  // Only records the seed and leaves the values alone, so a test can tell whether a pick seeds the
  // generator.
  void Seed(uint32_t seed) override { seeds.push_back(seed); }
  int Next() override {
    if (next_ < script.size()) return script[next_++];
    // The fallback counts from 0 whatever the length of the script, and the remainder keeps the
    // values within 0..32767.
    return fallback_++ % 32768;
  }
  std::vector<int> script;
  std::vector<uint32_t> seeds;

 private:
  size_t next_ = 0;
  int fallback_ = 0;
};


// Takes month, day and year in the written order and stores them in the record's order. The
// numbers fill the array from the front; the rest keeps its default.
DrawRecord Draw(int month, int day, int year, std::initializer_list<int> numbers, int bonus = 0) {
  DrawRecord record;
  record.date = DrawDate{static_cast<int16_t>(year), static_cast<int8_t>(day),
                         static_cast<int8_t>(month)};
  size_t i = 0;
  for (int n : numbers) record.numbers[i++] = static_cast<int16_t>(n);
  record.bonus = static_cast<int16_t>(bonus);
  return record;
}

class PicksTest : public ::testing::Test {
 protected:
  // Hot and Cold compare this with the kind of the database, so a test that uses another kind must
  // change both.
  PicksTest() { state.ticketSet.header.numbersPerTicket = 6; }

  // A pick-6 game of ten numbers; counts over all four drawings:
  // 7 four times; 1, 2, 3 three times; 5, 6, 8, 9, 10 twice; 4 once.
  void OpenSmallGame(int bonus = 0) {
    DrawDatabase& db = state.database;
    db.kind = 6;
    db.numbersInLotto = 10;
    // One bonus serves all four drawings, and 0 stands for a game without a bonus.
    db.hasBonus = bonus != 0 ? 1 : 0;
    db.draws = {Draw(4, 4, 96, {4, 7, 10, 1, 2, 3}, bonus), Draw(3, 3, 96, {7, 3, 5, 6, 8, 9}, bonus),
                Draw(2, 2, 96, {7, 8, 9, 10, 1, 2}, bonus), Draw(1, 1, 96, {1, 2, 3, 5, 6, 7}, bonus)};
    state.databaseOpen = 1;
    // Must follow the filling of the table, because the ranges are read from its first and last
    // drawing.
    WholeRange(state.hotPick);
    WholeRange(state.coldPick);
  }
  // The drawings run newest first, so the front gives the end date. The table must not be empty.
  void WholeRange(PickOptions& options) {
    options.endDate = state.database.draws.front().date;
    options.startDate = state.database.draws.back().date;
  }

  ProgramState state;
  FakeClipPlayer clips;
  FakeMessageBox messages;
  ScriptedRandom random;
  testing::FixedClock clock{829000000};
  FakeProcessingDialog processing;
  // Declared after the members it is built from, as members are initialised in the order of their
  // declaration.
  PickServices services{messages, random, clock, processing};
};

TEST_F(PicksTest, HotChecksTheMostFrequentFirstAndColdTheLeast) {
  OpenSmallGame();
  WheelNumbersDialog hot(state, clips, 6, "10");
  HotPick(hot, services);
  ASSERT_EQ(hot.entryOrder().size(), 6u);
  EXPECT_EQ(hot.entryOrder()[0], 7);
  // 1, 2 and 3 were drawn equally often, so their order among themselves is left open. The last
  // two places go to numbers drawn twice and are not checked.
  EXPECT_THAT(std::vector<int16_t>(hot.entryOrder().begin() + 1, hot.entryOrder().begin() + 4),
              UnorderedElementsAre(1, 2, 3));
  EXPECT_TRUE(hot.complete());

  WheelNumbersDialog cold(state, clips, 6, "10");
  ColdPick(cold, services);
  ASSERT_EQ(cold.entryOrder().size(), 6u);
  EXPECT_EQ(cold.entryOrder()[0], 4);
  // After the 4 exactly five numbers share the next count of two, so the ticket is determined
  // except for their order.
  EXPECT_THAT(std::vector<int16_t>(cold.entryOrder().begin() + 1, cold.entryOrder().end()),
              UnorderedElementsAre(5, 6, 8, 9, 10));
  EXPECT_THAT(messages.shown(), IsEmpty());
}

TEST_F(PicksTest, HotKeepsTheChosenNumbersAndTakesOnlyFreeOnes) {
  OpenSmallGame();
  TicketNumbersDialog dialog(state, clips, 6, "10");
  // Three places remain. 7 leads the counts but is already chosen, so Hot passes on to 1, 2 and 3.
  for (int n : {7, 4, 10}) dialog.ClickBox(n);
  clips.played.clear();
  HotPick(dialog, services);
  EXPECT_THAT(dialog.ChosenNumbers(), ElementsAre(1, 2, 3, 4, 7, 10));
  // The pick's own clip comes first, then one click for each number it adds; the three numbers
  // chosen before make no sound.
  EXPECT_THAT(clips.PlayedNames(), ElementsAre("ClipHot", "ClipClick", "ClipClick", "ClipClick"));

  clips.played.clear();
  HotPick(dialog, services);  // complete: no clip, nothing added
  EXPECT_THAT(clips.played, IsEmpty());
  EXPECT_THAT(dialog.ChosenNumbers(), ElementsAre(1, 2, 3, 4, 7, 10));
}

TEST_F(PicksTest, EachPickCountsOverItsOwnDateRangeAndTheBonusRule) {
  struct Case {
    const char* name;
    bool hotOnNewest;   // the hot range holds only the newest drawing
    bool coldOnNewest;  // the cold range does
    int bonus;
    int16_t useBonus;
    std::vector<int16_t> hot;  // what Hot checks, ascending
  };
  const Case cases[] = {
      {"hot range", true, false, 0, 0, {1, 2, 3, 4, 7, 10}},
      {"cold range is not used", false, true, 0, 0, {}},
      {"bonus counted", false, false, 4, 1, {}},
      {"bonus not counted", false, false, 4, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets both ranges back to the whole table, so the narrowing done for one case does not reach
    // the next.
    OpenSmallGame(c.bonus);
    state.useBonus = c.useBonus;
    // Start equal to end leaves only the drawing of 04/04/96, whose six numbers are then the whole
    // hot ticket.
    if (c.hotOnNewest) state.hotPick.startDate = state.hotPick.endDate;
    if (c.coldOnNewest) state.coldPick.startDate = state.coldPick.endDate;
    WheelNumbersDialog dialog(state, clips, 6, "10");
    HotPick(dialog, services);
    if (!c.hot.empty()) {
      EXPECT_EQ(dialog.ChosenNumbers(), c.hot);
    } else {
      // 7 leads unless the bonus 4 is counted (4 + 1 = 5 times).
      EXPECT_EQ(dialog.entryOrder().front(), c.useBonus ? 4 : 7);
    }
  }
}

TEST_F(PicksTest, EmptyRangeTakesNumbersInNumberOrderOnTheTicketGrid) {
  // The table is open but has no drawings. The ticket grid accepts that, while the wheel grid
  // refuses it, as the case of the empty wheel further down shows.
  state.databaseOpen = 1;
  state.database.kind = 6;
  state.database.numbersInLotto = 49;
  TicketNumbersDialog hot(state, clips, 6, "49");
  HotPick(hot, services);
  // With every count at zero Hot ends up with the six highest numbers and Cold with the six
  // lowest.
  EXPECT_THAT(hot.ChosenNumbers(), ElementsAre(44, 45, 46, 47, 48, 49));
  TicketNumbersDialog cold(state, clips, 6, "49");
  ColdPick(cold, services);
  EXPECT_THAT(cold.ChosenNumbers(), ElementsAre(1, 2, 3, 4, 5, 6));
  EXPECT_THAT(messages.shown(), IsEmpty());
}

TEST_F(PicksTest, HotAndColdRefuseWithoutASuitableDatabase) {
  struct Case {
    const char* name;
    bool wheel;  // else the ticket grid
    bool open;
    int kind;
    int drawings;
    bool hot;
    const char* clip;
    const char* text;
    const char* caption;
  };
  const char* wheelText =
      "You Have Selected a Database Which Is NOT Compatible With This Wheeling System.";
  const char* ticketText =
      "You Have Selected a Database Which Is NOT Compatible With This Type of Ticket.";
  const char* noDatabase =
      "You Have NOT Selected a Historical Database.  This May Be Done From The History Menu.";
  // The cases with none open have a matching kind and two drawings, so the open flag alone decides
  // them. In the others the database is open, and the lack of drawings or the kind is at fault.
  const Case cases[] = {
      {"wheel, none open", true, false, 6, 2, true, "ClipNoDatabase", noDatabase,
       "Database Not Selected !"},
      {"ticket, none open", false, false, 6, 2, false, "ClipNoDatabase", noDatabase,
       "Database Not Selected !"},
      {"wheel, empty", true, true, 6, 0, true, "ClipWrongDatabase", wheelText,
       "Database Not Compatible !"},
      {"wheel, pick 5", true, true, 5, 2, false, "ClipWrongDatabase", wheelText,
       "Database Not Compatible !"},
      {"ticket, pick 5", false, true, 5, 2, true, "ClipWrongDatabase", ticketText,
       "Database Not Compatible !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A state of its own for each case, because both the open flag and the table vary.
    ProgramState s;
    s.ticketSet.header.numbersPerTicket = 6;
    s.databaseOpen = c.open ? 1 : 0;
    s.database.kind = static_cast<int16_t>(c.kind);
    s.database.numbersInLotto = 49;
    for (int i = 0; i < c.drawings; ++i) s.database.draws.push_back(Draw(1, 1 + i, 96, {1, 2, 3, 4, 5, 6}));
    FakeClipPlayer sound;
    FakeMessageBox box;
    PickServices with{box, random, clock, processing};
    WheelNumbersDialog wheel(s, sound, 6, "49");
    TicketNumbersDialog ticket(s, sound, 6, "49");
    // The two dialogs are different types, so one side is cast to the common base to give the
    // conditional expression a single type.
    NumberGridDialog& grid = c.wheel ? static_cast<NumberGridDialog&>(wheel) : ticket;
    if (c.hot) {
      HotPick(grid, with);
    } else {
      ColdPick(grid, with);
    }
    // The attention clip must come before the clip that names the reason.
    EXPECT_THAT(sound.PlayedNames(), ElementsAre("ClipAttention", c.clip));
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].text, c.text);
    EXPECT_EQ(box.shown()[0].caption, c.caption);
    EXPECT_EQ(box.shown()[0].style, 64);
    EXPECT_EQ(grid.CountChosen(), 0);
  }
}

TEST_F(PicksTest, PairsTakeBothNumbersOfTheMostFrequentPair) {
  state.ticketSet.header.numbersPerTicket = 5;
  state.database.kind = 5;
  state.database.numbersInLotto = 20;
  // 4 and 9 are together in all three drawings, and no other pair is together more than once.
  state.database.draws = {Draw(3, 3, 96, {4, 9, 11, 12, 13}), Draw(2, 2, 96, {4, 9, 6, 7, 8}),
                          Draw(1, 1, 96, {4, 9, 1, 2, 3})};
  state.databaseOpen = 1;
  WholeRange(state.hotPick);
  state.hotPick.mode = 1;
  WheelNumbersDialog dialog(state, clips, 2, "20");
  size_t eventsAtRepaint = 0;
  // Keeps the number of notice events seen at the latest repaint. A repaint while the notice is
  // still open would leave 1 instead of 2.
  dialog.SetRepaintHandler([&] { eventsAtRepaint = processing.events.size(); });
  HotPick(dialog, services);
  // The larger number of the pair is entered first.
  EXPECT_THAT(dialog.entryOrder(), ElementsAre(9, 4));
  EXPECT_THAT(processing.events, ElementsAre("open:Processing Pairs Data.", "close"));
  EXPECT_EQ(eventsAtRepaint, 2u) << "repainted once the busy notice is gone";
}

TEST_F(PicksTest, PairsTakeASmallerNumberOnlyWhenTheLargerIsWithinTheCount) {
  // (9, 4) is drawn three times, (3, 1) twice, nothing else together twice.
  state.ticketSet.header.numbersPerTicket = 5;
  state.database.kind = 5;
  state.database.numbersInLotto = 60;
  // The days run downwards, 9, 8, 7 and then 4, 3, to keep the table newest first as WholeRange
  // needs.
  for (int day = 1; day <= 3; ++day) state.database.draws.push_back(Draw(1, 10 - day, 96, {4, 9, 15, 16, 17}));
  for (int day = 1; day <= 2; ++day) state.database.draws.push_back(Draw(1, 5 - day, 96, {1, 3, 50, 51, 52}));
  state.databaseOpen = 1;
  WholeRange(state.hotPick);
  state.hotPick.mode = 1;

  // Numbers In Lotto 8; only 3, 4 and 9 (freed by a click above the count) are free.
  WheelNumbersDialog dialog(state, clips, 3, "8");
  // The first click chooses a number and the second takes it out of the free ones, which leaves it
  // neither chosen nor free. The 9 starts out not free, since it is above the count, and a single
  // click frees it.
  for (int n : {1, 2, 5, 6, 7, 8}) {
    dialog.ClickBox(n);
    dialog.ClickBox(n);
  }
  dialog.ClickBox(9);
  ASSERT_EQ(dialog.CountFree(), 3);
  // Three numbers are needed and three are free, so all of them are entered in the end; only their
  // order shows which pair brought in which number.
  HotPick(dialog, services);
  // 9 comes from (9, 4), but 4 not with it since 9 is above 8; then 3 from (3, 1).
  EXPECT_THAT(dialog.entryOrder(), ElementsAre(9, 3, 4));
}

TEST_F(PicksTest, ColdPairsStartWithTheLeastFrequentPairWithinTheCount) {
  // Six numbers, five a drawing: 6 and 5 are left out twice each, 4 once, so
  // (6, 5) is the only pair of 1..6 drawn just once.
  state.ticketSet.header.numbersPerTicket = 5;
  state.database.kind = 5;
  state.database.numbersInLotto = 6;
  state.database.draws = {Draw(1, 5, 96, {1, 2, 3, 4, 5}), Draw(1, 4, 96, {1, 2, 3, 4, 5}),
                          Draw(1, 3, 96, {1, 2, 3, 4, 6}), Draw(1, 2, 96, {1, 2, 3, 4, 6}),
                          Draw(1, 1, 96, {1, 2, 3, 5, 6})};
  state.databaseOpen = 1;
  WholeRange(state.coldPick);
  // Only the cold record is set to pairs; the hot one stays on single numbers, so reading the
  // wrong record would change the result.
  state.coldPick.mode = 1;
  WheelNumbersDialog dialog(state, clips, 2, "6");
  // Both numbers of the pair fill the two places, the larger first, as with Hot.
  ColdPick(dialog, services);
  EXPECT_THAT(dialog.entryOrder(), ElementsAre(6, 5));
  EXPECT_EQ(clips.PlayedNames().front(), "ClipCold");
}

TEST_F(PicksTest, QuickKeepsTheChosenNumbersAndAddsTheMissingOnes) {
  TicketNumbersDialog dialog(state, clips, 6, "49");
  for (int n : {1, 2, 3, 4}) dialog.ClickBox(n);
  // Drops the clicks of the four numbers above, so that only the sounds of the pick are compared.
  clips.played.clear();
  // 0 -> 1 is taken already, 109 -> 50 is above the count, 64 -> 5, 5 -> 6.
  random.script = {0, 109, 64, 5, 30};
  // A value becomes a number as its remainder by 60 plus 1: 64 gives 5 and 109 gives 50. Numbers
  // already taken or above the count are drawn again, and the 30 at the end is not needed.
  QuickPick(dialog, services);
  EXPECT_THAT(dialog.ChosenNumbers(), ElementsAre(1, 2, 3, 4, 5, 6));
  EXPECT_THAT(random.seeds, IsEmpty());  // seeded once for the run, not per press
  EXPECT_THAT(clips.PlayedNames(), ElementsAre("ClipQuick", "ClipClick", "ClipClick"));

  clips.played.clear();
  QuickPick(dialog, services);  // complete: plays and adds nothing
  EXPECT_THAT(clips.played, IsEmpty());
  EXPECT_EQ(dialog.CountChosen(), 6);
}

// The clock tells the same second for every press, as a player pressing
// quickly sees it.
TEST_F(PicksTest, QuickPressedAgainWithinASecondGivesAnotherTicket) {
  LinearRandom generator;
  // Seeded once before the loop. The presses go on along one sequence, and the fixed clock would
  // give them equal tickets if each press seeded from it.
  generator.Seed(SeedForThisRun());
  PickServices sameSecond{messages, generator, clock, processing};
  std::vector<std::vector<int16_t>> tickets;
  for (int press = 0; press < 4; ++press) {
    // A new, empty dialog for each press, so all six numbers of each ticket come from the
    // generator.
    TicketNumbersDialog dialog(state, clips, 6, "49");
    QuickPick(dialog, sameSecond);
    ASSERT_TRUE(dialog.complete());
    tickets.push_back(dialog.ChosenNumbers());
  }
  for (size_t a = 0; a < tickets.size(); ++a) {
    // Compares each of the six pairs of tickets once, not just neighbours.
    for (size_t b = a + 1; b < tickets.size(); ++b) EXPECT_NE(tickets[a], tickets[b]) << a << " " << b;
  }
}

TEST_F(PicksTest, QuickEntersItsNumbersInTheOrderDrawn) {
  WheelNumbersDialog dialog(state, clips, 3, "49");
  random.script = {41, 6, 16};
  QuickPick(dialog, services);
  // ChosenNumbers would give 7, 17, 42 in ascending order; entryOrder keeps the order in which the
  // numbers were drawn.
  EXPECT_THAT(dialog.entryOrder(), ElementsAre(42, 7, 17));
}

TEST_F(PicksTest, QuickRefusesWhenTooFewNumbersAreAvailable) {
  struct Case {
    int need;
    const char* lotto;
    bool refused;
  };
  // The last two cases lie on either side of the limit: 60 needed of 59 is refused, while 60 of 60
  // is allowed and takes every number.
  for (const Case& c : {Case{6, "3", true}, Case{60, "59", true}, Case{60, "60", false}}) {
    SCOPED_TRACE(c.lotto);
    FakeClipPlayer sound;
    FakeMessageBox box;
    // Without a script the generator counts up from 0, so its first 60 values give each of the
    // numbers 1..60 once and the full grid is reached.
    ScriptedRandom generator;
    PickServices with{box, generator, clock, processing};
    WheelNumbersDialog dialog(state, sound, c.need, c.lotto);
    QuickPick(dialog, with);
    if (c.refused) {
      ASSERT_EQ(box.shown().size(), 1u);
      EXPECT_EQ(box.shown()[0].text, "The Number Needed Exceeds the Number Available.");
      EXPECT_EQ(box.shown()[0].caption, "Number Needed NOT Available");
      EXPECT_EQ(box.shown()[0].style, 48);
      EXPECT_EQ(dialog.CountChosen(), 0);
      // The refusal comes before any clip is played or any number is entered.
      EXPECT_THAT(sound.played, IsEmpty());
      EXPECT_THAT(generator.seeds, IsEmpty());
    } else {
      EXPECT_THAT(box.shown(), IsEmpty());
      EXPECT_TRUE(dialog.complete());
      EXPECT_EQ(dialog.entryOrder().size(), 60u);
    }
  }
}

}  // namespace
}  // namespace pelmora

namespace pelmora {
namespace {

// Quick with filters: every pick passes and keeps the numbers chosen; a
// filter nothing can pass checks nothing and says so.
TEST_F(PicksTest, QuickWithFiltersPicksOnlyPassingTicketsAroundTheChosenNumbers) {
  TicketFilters filters;
  filters.sum = FilterRange{100, 140};
  // Equal ends ask for exactly three odd numbers. A ticket such as 5, 8, 21, 24, 33, 40 passes all
  // the filters: its sum is 131, and no decade holds more than two.
  filters.odd = FilterRange{3, 3};
  filters.maxPerDecade = 2;
  filters.exclude = {13};
  // The services keep a pointer to this local object, so it has to live as long as they are used,
  // and the change of the sum further down takes effect without setting it again.
  services.filters = &filters;
  // The game must agree with the dialogs below, six numbers of 49, or the check would judge by
  // other rules than the pick.
  const FilterGame game{6, 49, {}};
  // The generator is shared and goes on counting from trial to trial, so the picks do not all
  // start from the same values.
  for (int trial = 0; trial < 20; ++trial) {
    TicketNumbersDialog dialog(state, clips, 6, "49");
    dialog.ClickBox(8);
    QuickPick(dialog, services);
    ASSERT_TRUE(dialog.complete());
    const std::vector<int16_t> chosen = dialog.ChosenNumbers();
    EXPECT_TRUE(PassesFilters(filters, game, chosen.data())) << ::testing::PrintToString(chosen);
    EXPECT_NE(std::find(chosen.begin(), chosen.end(), 8), chosen.end());
  }
  EXPECT_THAT(messages.shown(), IsEmpty());

  // The smallest sum with 8 is 1 + 2 + 3 + 4 + 5 + 8 = 23, so no ticket can pass.
  filters.sum = FilterRange{0, 20};  // 8 and five more cannot sum to 20
  TicketNumbersDialog none(state, clips, 6, "49");
  none.ClickBox(8);
  QuickPick(none, services);
  // The 8 clicked by hand stays, and no part of a failed attempt may be left in the grid.
  EXPECT_THAT(none.ChosenNumbers(), ElementsAre(8));
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, kNoTicketPassesText);
}

}  // namespace
}  // namespace pelmora
