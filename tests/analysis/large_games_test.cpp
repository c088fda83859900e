// SPDX-License-Identifier: GPL-3.0-or-later
// The analyses of games above 60 numbers and of a second drum, checked
// against plain loops over known drawings: a SuperEnalotto-style 6 of 90
// with a bonus and a Powerball-style 5 of 69 + 1 of 26.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "analysis/analysis_fixture.h"
#include "analysis/chart_window.h"
#include "analysis/past_performance.h"
#include "analysis/patterns.h"
#include "analysis/picks.h"
#include "analysis/statistics.h"
#include "platform/processing_dialog.h"
#include "platform/recording_canvas.h"

namespace pelmora {
namespace {

using testing::StateWith;

// `count` drawings of `kind` distinct numbers of 1..highest (a bonus from
// the same drum when asked), and `extra` second-drum numbers of 1..extraHighest.
std::vector<DrawRecord> KnownDrawings(unsigned seed, int count, int kind, int highest, bool bonus, int extra,
                                      int extraHighest) {
  // A fixed seed repeats the same drawings on every run with one standard library. `std::shuffle`
  // may order them differently in another, so the tests work out their expected values from the
  // drawings instead of writing them down.
  std::mt19937 random(seed);
  std::vector<DrawRecord> draws;
  for (int i = 0; i < count; ++i) {
    // Shuffling the whole drum and taking its first numbers keeps them distinct without checking
    // for repeats. They stay in shuffled order, not ascending.
    std::vector<int16_t> drum(static_cast<size_t>(highest));
    std::iota(drum.begin(), drum.end(), int16_t{1});
    std::shuffle(drum.begin(), drum.end(), random);
    DrawRecord record;
    for (int k = 0; k < kind; ++k) record.numbers[static_cast<size_t>(k)] = drum[static_cast<size_t>(k)];
    // The bonus is the next number of the same shuffled drum, so it differs from the main ones.
    // `highest` must therefore be greater than `kind`.
    if (bonus) record.bonus = drum[static_cast<size_t>(kind)];
    // A game without a second drum passes 0 for both values, which gives an empty drum and an
    // inner loop that does not run.
    std::vector<int16_t> second(static_cast<size_t>(extraHighest));
    std::iota(second.begin(), second.end(), int16_t{1});
    std::shuffle(second.begin(), second.end(), random);
    for (int k = 0; k < extra; ++k) record.extra[static_cast<size_t>(k)] = second[static_cast<size_t>(k)];
    draws.push_back(record);
  }
  return draws;
}

ProgramState SuperEnalotto() {
  ProgramState state = StateWith(6, 90, true, KnownDrawings(90, 400, 6, 90, true, 0, 0), "Enalotto Test");
  state.database.game.bonusDistinct = 1;
  // Each tier is main matches, then second matches, and here the bonus is the second one: `{5, 1}`
  // is five numbers and the bonus. Tier counts are compared by position, so the order matters.
  state.database.game.tiers = {{6, 0}, {5, 1}, {5, 0}, {4, 0}, {3, 0}, {2, 0}};
  return state;
}

ProgramState Powerball() {
  ProgramState state = StateWith(5, 69, false, KnownDrawings(69, 300, 5, 69, false, 1, 26), "Powerball Test");
  GameRules& game = state.database.game;
  game.extraCount = 1;
  game.extraHighest = 26;
  game.extraName = "Powerball";
  game.tiers = {{5, 1}, {5, 0}, {4, 1}, {4, 0}, {3, 1}, {3, 0}, {2, 1}, {1, 1}, {0, 1}};
  return state;
}

// The end is exclusive: 400 drawings give `{0, 400}`.
DrawRange Whole(const DrawDatabase& db) { return {0, static_cast<int>(db.draws.size())}; }

// The numbers a drawing counts, as the charts take them.
std::vector<int> Counted(const DrawDatabase& db, const DrawRecord& record, bool bonus) {
  // Only the first `kind` slots are taken, since a record has room for more numbers than these
  // games draw.
  std::vector<int> numbers(record.numbers.begin(), record.numbers.begin() + db.kind);
  if (bonus) numbers.push_back(record.bonus);
  return numbers;
}

TEST(LargeGames, MainDrumTablesCountEveryNumberOfTheGame) {
  for (const ProgramState& state : {SuperEnalotto(), Powerball()}) {
    const DrawDatabase& db = state.database;
    const int h = db.numbersInLotto;
    for (bool bonus : {false, true}) {
      SCOPED_TRACE(db.name + (bonus ? " with bonus" : ""));
      // The wish for the bonus is first settled against what the database offers. The plain count
      // and the analyses then get the same answer, so they add up the same numbers.
      const bool counted = BonusCounted(db, bonus);
      std::vector<int> plain(static_cast<size_t>(h) + 1, 0);
      // Keys have the higher number first and `a > b` lets through one order only, so a drawing of
      // six adds 15 pairs and not 30. Looking up a pair that was not drawn gives 0.
      std::map<std::pair<int, int>, int> pairs;
      for (const DrawRecord& record : db.draws) {
        const std::vector<int> numbers = Counted(db, record, counted);
        for (int n : numbers) ++plain[static_cast<size_t>(n)];
        for (int a : numbers)
          for (int b : numbers)
            if (a > b) ++pairs[{a, b}];
      }
      const FrequencyTable chart = CountNumbers(db, Whole(db), counted, FrequencyOrder::NumberOrder);
      for (int n = 1; n <= h; ++n) ASSERT_EQ(chart[static_cast<size_t>(n - 1)].count, plain[static_cast<size_t>(n)]) << n;

      const PairMatrix matrix = BuildPairMatrix(db, Whole(db), counted);
      // Only cells below the diagonal are compared: row r - 1, column c - 1, with c below r. The
      // extra parentheses round the map lookup keep the comma in its braces from splitting the
      // macro's arguments.
      for (int r = 1; r <= h; ++r)
        for (int c = 1; c < r; ++c)
          ASSERT_EQ(matrix[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)], (pairs[{r, c}])) << r << "," << c;

      NoProcessingDialog notice;
      const PairList list = ListPairs(db, Whole(db), counted, notice);
      const int listed = PairCountOf(db);
      // Pairs that were not drawn are listed too: 90 x 89 / 2 = 4005 for the first game and 69 x
      // 68 / 2 = 2346 for the second.
      ASSERT_EQ(listed, h * (h - 1) / 2);
      ASSERT_EQ(list.size(), static_cast<size_t>(listed));
      std::map<std::pair<int, int>, int> seen;
      for (int k = 0; k < listed; ++k) {
        const PairEntry& entry = list[static_cast<size_t>(k)];
        if (k > 0) {
          ASSERT_GE(list[static_cast<size_t>(k - 1)].count, entry.count);
        }
        // A pair listed twice would bring its counter to 2. The check before it asks for falling
        // counts, with ties in no particular order.
        ASSERT_EQ((++seen[{entry.higher, entry.lower}]), 1);
        ASSERT_EQ(entry.count, (pairs[{entry.higher, entry.lower}]));
        ASSERT_LE(entry.higher, h);
      }
    }
  }
}

// Gaps between a number's drawings, oldest to newest: column gap - 1, the
// last column for 60 and more.
SkipMatrix PlainSkips(const DrawDatabase& db) {
  SkipMatrix matrix{};
  // Indexed by the number itself, so 100 places are enough for 90. The -1 marks a number not met
  // yet, whose first drawing closes no gap.
  std::vector<int> last(100, -1);
  // Index 0 is the newest drawing, so counting down goes forward in time and `last - i` is
  // positive. A number drawn at index 9 and next at index 7 has a gap of 2 and goes to column 1.
  for (int i = static_cast<int>(db.draws.size()) - 1; i >= 0; --i) {
    for (int n : Counted(db, db.draws[static_cast<size_t>(i)], false)) {
      if (last[static_cast<size_t>(n)] >= 0) {
        const int gap = last[static_cast<size_t>(n)] - i;
        ++matrix[static_cast<size_t>(n - 1)][static_cast<size_t>(std::min(gap, kSkipColumns) - 1)];
      }
      last[static_cast<size_t>(n)] = i;
    }
  }
  return matrix;
}

TEST(LargeGames, SkipsOfBothDrumsMatchPlainGaps) {
  const ProgramState enalotto = SuperEnalotto();
  const ProgramState powerball = Powerball();
  // The second drum is turned into a database of one number a drawing, so the same skip code and
  // the same plain loop can check it.
  const DrawDatabase drum = SecondDrumDatabase(powerball.database);
  for (const DrawDatabase* db : {&enalotto.database, &powerball.database, &drum}) {
    SCOPED_TRACE(db->numbersInLotto);
    const SkipTable skips = BuildSkipMatrix(*db, Whole(*db), false);
    EXPECT_EQ(skips.matrix, PlainSkips(*db));
    for (int r = 0; r < db->numbersInLotto; ++r) {
      const auto& row = skips.matrix[static_cast<size_t>(r)];
      EXPECT_EQ(skips.peak[static_cast<size_t>(r)], *std::max_element(row.begin(), row.end()));
    }
  }
  // The 6 of 90 over 400 drawings skips 60 and more often enough to fill
  // the last column of some number above 60.
  const SkipTable skips = BuildSkipMatrix(enalotto.database, Whole(enalotto.database), false);
  // Rows 60 to 89 are the numbers 61 to 90. The sum need only be above 0, because the exact count
  // depends on the shuffled drawings.
  int wide = 0;
  for (int r = 60; r < 90; ++r) wide += skips.matrix[static_cast<size_t>(r)][kSkipColumns - 1];
  EXPECT_GT(wide, 0);
}

TEST(LargeGames, TheSecondDrumIsAGameOfItsOwn) {
  const ProgramState state = Powerball();
  const DrawDatabase drum = SecondDrumDatabase(state.database);
  EXPECT_EQ(drum.kind, 1);
  EXPECT_EQ(drum.numbersInLotto, 26);
  EXPECT_EQ(drum.hasBonus, 0);
  ASSERT_EQ(drum.draws.size(), state.database.draws.size());
  const DrawRange range{20, 250};
  const FrequencyTable chart = CountNumbers(drum, range, false, FrequencyOrder::NumberOrder);
  const std::vector<FrequencyEntry> extra = CountExtraNumbers(state.database, range);
  ASSERT_EQ(extra.size(), 26u);
  // Both tables are in number order with an entry for each of the 26 numbers, so they can be
  // compared place by place.
  for (size_t k = 0; k < extra.size(); ++k) EXPECT_EQ(chart[k], extra[k]);
  int total = 0;
  for (const FrequencyEntry& entry : extra) total += entry.count;
  // This drum gives one number a drawing, so the counts must add up to the number of drawings in
  // the range.
  EXPECT_EQ(total, range.size());
  // A game without a second drum has none to count.
  EXPECT_TRUE(SecondDrumDatabase(SuperEnalotto().database).draws.empty());
}

TEST(LargeGames, WindowsShowEveryNumberAndTheSecondDrumUnderItsName) {
  const ProgramState enalotto = SuperEnalotto();
  const ProgramState powerball = Powerball();
  NoProcessingDialog notice;
  struct Case {
    const ProgramState* state;
    ChartKind kind;
    ChartDrum drum;
    const char* title;
    const char* fileWord;
    size_t csvLines;  // with the heading
  };
  // The line counts are the rows plus the heading: 90 + 1 numbers, 4005 + 1 pairs, and 26 + 1 for
  // the second drum.
  const Case cases[] = {
      {&enalotto, ChartKind::Numbers, ChartDrum::Main, "Winning Numbers Chart for Enalotto Test", "frequency", 91},
      {&enalotto, ChartKind::Pairs, ChartDrum::Main, "Winning Pairs Table for Enalotto Test", "pairs", 4006},
      {&enalotto, ChartKind::Skipping, ChartDrum::Main, "Skipping Habit Table for Enalotto Test", "skipping", 91},
      {&powerball, ChartKind::Numbers, ChartDrum::Second, "Powerball Frequency for Powerball Test",
       "Powerball frequency", 27},
      {&powerball, ChartKind::Skipping, ChartDrum::Second, "Powerball Skipping Habit Table for Powerball Test",
       "Powerball skipping", 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const ChartView view(*c.state, c.kind, {8, 16}, notice, c.drum);
    EXPECT_EQ(view.title(), c.title);
    EXPECT_EQ(view.FileWord(), c.fileWord);
    const std::string csv = view.Csv();
    EXPECT_EQ(static_cast<size_t>(std::count(csv.begin(), csv.end(), '\n')), c.csvLines);
    // Every number's label is drawn, the highest included.
    RecordingCanvas canvas;
    const ChartScroll scroll = view.ScrollRanges({800, 600});
    // The scroll ranges are in cells of 8 by 16, so they are turned into pixels and the window
    // size is added. That takes in the whole chart, where one window of 800 by 600 could leave out
    // the highest number.
    view.Paint(canvas, {0, 0, 800, 600, scroll.columns * 8 + 800, scroll.lines * 16 + 600});
    const std::string highest = c.drum == ChartDrum::Second ? "26" : "90";
    const std::vector<CanvasCall> texts = canvas.TextCalls();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const CanvasCall& call) { return call.text == highest; }))
        << highest;
  }
  // The second drum's chart counts what the drum drew.
  const ChartView chart(powerball, ChartKind::Numbers, {8, 16}, notice, ChartDrum::Second);
  const std::vector<FrequencyEntry> extra = CountExtraNumbers(powerball.database, Whole(powerball.database));
  for (size_t k = 0; k < extra.size(); ++k) EXPECT_EQ(chart.frequencies()[k], extra[k]);
  EXPECT_EQ(chart.highest(), 26);
}

TEST(LargeGames, PatternsReachNinety) {
  const ProgramState state = SuperEnalotto();
  const DrawDatabase& db = state.database;
  const PatternTable decades = ComputePatterns(db, Whole(db), PatternKind::Decades);
  ASSERT_EQ(decades.classes.size(), 10u);
  EXPECT_EQ(decades.classes.back().label, "90-90");
  std::vector<int64_t> plain(10, 0);
  // Dividing by 10 puts 1 to 9 in class 0 and leaves 90 alone in class 9, hence the label "90-90".
  // The total of 6 x 400 leaves the bonus out.
  for (const DrawRecord& record : db.draws)
    for (int k = 0; k < 6; ++k) ++plain[static_cast<size_t>(record.numbers[static_cast<size_t>(k)] / 10)];
  for (size_t c = 0; c < 10; ++c) EXPECT_EQ(decades.classes[c].observed, plain[c]) << c;
  EXPECT_EQ(decades.total, 6 * 400);

  // Repeats compare whole drawings, numbers above 64 included.
  const PatternTable repeats = ComputePatterns(db, Whole(db), PatternKind::Repeats);
  // Two neighbouring drawings can share 0 to 6 numbers, which makes seven classes. The loop stops
  // one short of the end because each drawing is compared with the next older one, giving 399
  // comparisons.
  std::vector<int64_t> shared(7, 0);
  for (size_t i = 0; i + 1 < db.draws.size(); ++i) {
    int same = 0;
    for (int a = 0; a < 6; ++a)
      for (int b = 0; b < 6; ++b) same += db.draws[i].numbers[static_cast<size_t>(a)] == db.draws[i + 1].numbers[static_cast<size_t>(b)];
    ++shared[static_cast<size_t>(same)];
  }
  ASSERT_EQ(repeats.classes.size(), 7u);
  for (size_t j = 0; j < 7; ++j) EXPECT_EQ(repeats.classes[j].observed, shared[j]) << j;
  // C(90, 6) combinations share out exactly.
  for (PatternKind kind : {PatternKind::OddEven, PatternKind::Sum, PatternKind::Consecutive, PatternKind::Repeats}) {
    const PatternTable table = ComputePatterns(db, Whole(db), kind);
    uint64_t all = 0;
    // Every possible combination belongs to exactly one class of a kind, so the classes must add
    // up to C(90, 6) with none lost or counted twice.
    for (const PatternClass& c : table.classes) all += c.combinations;
    EXPECT_EQ(all, 622614630u) << PatternKindName(kind);
  }
}

// Starts over when its values run out, so it needs at least one value. The class of the same name
// in the dialog test can coexist with it because both are in unnamed namespaces.
class ScriptedRandom final : public RandomGenerator {
 public:
  explicit ScriptedRandom(std::vector<int> values) : values_(std::move(values)) {}
  void Seed(uint32_t) override {}
  int Next() override { return values_[next_++ % values_.size()]; }

 private:
  std::vector<int> values_;
  size_t next_ = 0;
};

TEST(LargeGames, SecondDrumPicksTakeItsHotColdAndRandomNumbers) {
  ProgramState state = Powerball();
  DrawDatabase& db = state.database;
  // The newer date comes first: drawing 10 is the end of the range and drawing 200 its start. The
  // counts below use the same range, so they can judge the picks.
  PickOptions options{0, db.draws[10].date, db.draws[200].date};
  const std::vector<FrequencyEntry> counts = CountExtraNumbers(db, FindDrawRange(db, options.endDate, options.startDate));
  auto count = [&counts](int n) { return counts[static_cast<size_t>(n - 1)].count; };
  ScriptedRandom random({25, 51, 3});
  const std::vector<int16_t> hot = PickExtraNumbers(db, ExtraPick::Hot, options, random);
  const std::vector<int16_t> cold = PickExtraNumbers(db, ExtraPick::Cold, options, random);
  ASSERT_EQ(hot.size(), 1u);
  ASSERT_EQ(cold.size(), 1u);
  for (int n = 1; n <= 26; ++n) {
    // Checks that no number beats the pick instead of naming one, so any of several equal numbers
    // would pass.
    EXPECT_GE(count(hot[0]), count(n));
    EXPECT_LE(count(cold[0]), count(n));
  }
  // Quick: Next() mod 26, plus one.
  EXPECT_EQ(PickExtraNumbers(db, ExtraPick::Quick, options, random), (std::vector<int16_t>{26}));

  // Two of twelve: distinct, a number the player chose stays.
  db.game.extraCount = 2;
  db.game.extraHighest = 12;
  for (DrawRecord& record : db.draws) {
    // Folds the old 1..26 into two different numbers of 1..12. A 26 becomes 3 and 4, and a first
    // number of 12 wraps to a second of 1.
    const int16_t first = static_cast<int16_t>(record.extra[0] % 12 + 1);
    record.extra = {first, static_cast<int16_t>(first % 12 + 1)};
  }
  // Modulo 12 plus one, the first three values all give 5, so two are passed over as repeats
  // before 7 gives 8.
  ScriptedRandom repeating({4, 4, 16, 7});
  EXPECT_EQ(PickExtraNumbers(db, ExtraPick::Quick, options, repeating), (std::vector<int16_t>{5, 8}));
  EXPECT_EQ(PickExtraNumbers(db, ExtraPick::Hot, options, repeating, {9}).front(), 9);
  EXPECT_EQ(PickExtraNumbers(db, ExtraPick::Hot, options, repeating, {9}).size(), 2u);
  // Nothing for a game without a second drum.
  EXPECT_TRUE(PickExtraNumbers(SuperEnalotto().database, ExtraPick::Quick, options, random).empty());
}

// Quick in the ticket dialogs fills the second-drum choice beside the main
// numbers, keeping what the player checked and leaving a complete choice.
TEST(LargeGames, QuickFillsTheTicketDialogsSecondDrumChoice) {
  ProgramState state = Powerball();
  state.databaseOpen = 1;
  state.database.game.extraCount = 2;
  state.database.game.extraHighest = 12;
  SecondDrumChoice choice(TicketGame{69, 2, 12, "Lucky Stars", 5});
  choice.Toggle(9);
  // The 8 gives 9, which the player has already checked, so it is passed over, and 4 gives 5. The
  // player's own number stays in front.
  ScriptedRandom random({8, 4});
  PickSecondDrum(choice, state, ExtraPick::Quick, random);
  EXPECT_EQ(choice.numbers(), (std::vector<int16_t>{9, 5}));
  PickSecondDrum(choice, state, ExtraPick::Quick, random);
  EXPECT_EQ(choice.numbers(), (std::vector<int16_t>{9, 5})) << "a complete choice stays";
}

// Tickets over the whole drum, numbers above 63 included, each with a second-drum number.
TicketSet PowerballTickets() {
  TicketSet set;
  set.header.numbersPerTicket = 5;
  const std::vector<std::vector<int16_t>> tickets = {
      {1, 2, 3, 4, 5}, {10, 20, 30, 40, 50}, {60, 64, 65, 68, 69}, {7, 14, 21, 28, 35}, {33, 44, 55, 66, 67}};
  for (size_t t = 0; t < tickets.size(); ++t) {
    set.tickets.insert(set.tickets.end(), tickets[t].begin(), tickets[t].end());
    // The five tickets get the second numbers 1, 6, 11, 16 and 21. The third, with 60-64-65-68-69,
    // thus has 11, which the past performance test relies on.
    set.extraNumbers.push_back(static_cast<int16_t>(t * 5 + 1));
  }
  set.header.ticketCount = static_cast<int16_t>(tickets.size());
  set.gameHighest = 69;
  set.extraCount = 1;
  set.extraHighest = 26;
  return set;
}

TEST(LargeGames, PastPerformanceCountsTheTicketsOfEachPrizeTier) {
  ProgramState powerball = Powerball();
  // Drawings that hit the tickets, so that the tiers fill.
  powerball.database.draws[3].numbers = {60, 64, 65, 68, 69, 0, 0};
  powerball.database.draws[3].extra = {11, 0};
  powerball.database.draws[4].numbers = {60, 64, 65, 68, 1, 0, 0};
  powerball.database.draws[4].extra = {11, 0};
  const TicketSet set = PowerballTickets();
  const DrawDatabase& db = powerball.database;
  const PastPerformance result = ComputePastPerformance(set, db, db.draws.front().date, db.draws.back().date);
  ASSERT_EQ(result.tiers, db.game.tiers);
  ASSERT_EQ(result.rows.size(), db.draws.size());
  std::vector<int32_t> totals(db.game.tiers.size(), 0);
  for (size_t i = 0; i < result.rows.size(); ++i) {
    const DrawRecord& draw = db.draws[i];
    std::vector<int32_t> wins(db.game.tiers.size(), 0);
    for (int t = 0; t < set.ticketCount(); ++t) {
      int main = 0;
      for (int k = 0; k < 5; ++k)
        for (int d = 0; d < 5; ++d) main += set.tickets[static_cast<size_t>(t * 5 + k)] == draw.numbers[static_cast<size_t>(d)];
      const int extra = set.extraNumbers[static_cast<size_t>(t)] == draw.extra[0] ? 1 : 0;
      // The first listed tier with these main matches and no more second ones.
      for (size_t j = 0; j < db.game.tiers.size(); ++j) {
        // With equal main matches the tier with the second number is listed first, so a 5+1 ticket
        // stops there and is not counted again under 5+0. Two main matches alone win nothing,
        // because the list has 2+1 but no 2+0.
        if (db.game.tiers[j].main == main && db.game.tiers[j].extra <= extra) {
          ++wins[j];
          break;
        }
      }
    }
    ASSERT_EQ(result.rows[i].tierWins, wins) << i;
    for (size_t j = 0; j < wins.size(); ++j) totals[j] += wins[j];
  }
  EXPECT_EQ(result.tierTotals, totals);
  EXPECT_EQ(result.rows[3].tierWins[0], 1);  // 5+1
  EXPECT_EQ(result.rows[4].tierWins[2], 1);  // 4+1

  EXPECT_EQ(PastPerformanceHeading(result), "  Date\tWinning Numbers\t5+1\t5+0\t4+1\t4+0\t3+1\t3+0\t2+1\t1+1\t0+1\t");
  const std::string row = PastPerformanceRowText(result, result.rows[3]);
  EXPECT_NE(row.find("60-64-65-68-69 + 11\t1\t"), std::string::npos) << row;
  const std::string csv = PastPerformanceCsv(result);
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "date,numbers,extra,5+1,5+0,4+1,4+0,3+1,3+0,2+1,1+1,0+1,condition met");
  // The label fills the date column and the numbers and extra columns stay empty, so three commas
  // come before the first total. The comma added in the check below leaves the last column, the
  // condition, empty.
  std::string totalsLine = "total,,";
  for (int32_t total : totals) totalsLine += "," + std::to_string(total);
  EXPECT_NE(csv.find(totalsLine + ",\n"), std::string::npos) << csv.substr(csv.rfind("total"));
}

TEST(LargeGames, ABonusGameNamesItsTiersByTheBonus) {
  ProgramState state = SuperEnalotto();
  DrawDatabase& db = state.database;
  // The bonus 80 is not among the main numbers, so a ticket holding it gains the second match
  // without a sixth main one.
  db.draws[0].numbers = {70, 71, 72, 73, 74, 90, 0};
  db.draws[0].bonus = 80;
  TicketSet set;
  set.header.numbersPerTicket = 6;
  set.header.ticketCount = 3;
  set.tickets = {70, 71, 72, 73, 74, 80,   // 5 and the bonus: 5+1
                 70, 71, 72, 73, 74, 1,    // 5+0
                 70, 71, 72, 73, 89, 88};  // 4 (4+0)
  // Using one date for both ends narrows the range to a single drawing, and therefore to one row.
  const PastPerformance result = ComputePastPerformance(set, db, db.draws[0].date, db.draws[0].date);
  ASSERT_EQ(result.rows.size(), 1u);
  // One win each for 5+1, 5+0 and 4+0. The ticket with the bonus is counted once, in the higher of
  // the two tiers for five numbers.
  EXPECT_EQ(result.rows[0].tierWins, (std::vector<int32_t>{0, 1, 1, 1, 0, 0}));
  EXPECT_EQ(PastPerformanceTotalsText(result), "Total Winnings \t0\t1\t1\t1\t0\t0\t");
}

}  // namespace
}  // namespace pelmora
