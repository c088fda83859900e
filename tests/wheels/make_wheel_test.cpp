// SPDX-License-Identifier: GPL-3.0-or-later
// The wheel maker: proved, small, every number used, repeatable, refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "wheels/make_wheel.h"
#include "wheels/verify_guarantee.h"

namespace pelmora {
namespace {

// Asks MakeWheel for small wheels and checks the flat row table it returns without trusting the
// reported status alone: ProveGuarantee tests the promise again and NumberUse counts how often a
// number occurs. Request fills in a budget of 30 seconds and 2,000,000 moves, and a test then
// adjusts stopAt, seconds, maxMoves, seed, jobs or start before the search runs. Refused requests
// are recognised by their reason text. The lower bound, the lookup of known sizes and the naming
// helpers are checked on their own, with no search behind them.
MakeWheelRequest Request(int numbers, int pick, int match, int ifCount) {
  MakeWheelRequest request;
  request.numbers = numbers;
  request.pick = pick;
  request.match = match;
  request.ifCount = ifCount;
  request.seconds = 30;
  request.maxMoves = 2'000'000;
  return request;
}

// How many tickets hold each number 1..N.
std::vector<int> NumberUse(const WheelTable& wheel) {
  // Slot v - 1 counts number v. The at() call matters: a row value of 0 or one above
  // numbersToWheel throws instead of writing outside the vector.
  std::vector<int> use(static_cast<size_t>(wheel.header.numbersToWheel), 0);
  for (int16_t v : wheel.rows) ++use.at(static_cast<size_t>(v - 1));
  return use;
}

// When match, ifCount and pick are equal the wheel must hold every combination, so best is a
// binomial coefficient: 8 numbers, pick 6, 6 if 6 gives C(8,6) = 28. At the loose end, places
// decide: 13 numbers do not fit in the 12 places of two pick-6 tickets, so 3 if 6 takes 3 tickets.
struct SmallCell {
  int numbers, pick, match, ifCount;
  int best;  // the fewest tickets possible with every number used
};

// Small cells whose minimum is known, t if t and m if t, every pick, and
// cells where using every number costs a ticket more than the guarantee
// alone (7 numbers 3 if 6 is kept by one ticket that leaves a number out).
const SmallCell kSmallCells[] = {
    {10, 6, 3, 3, 10}, {9, 6, 5, 5, 30}, {11, 6, 4, 6, 5}, {10, 6, 5, 6, 14}, {9, 6, 4, 4, 12},
    {10, 5, 4, 4, 51}, {9, 5, 4, 5, 9},  {11, 5, 3, 3, 20}, {8, 5, 3, 5, 2},
    {7, 6, 3, 6, 2},   {13, 6, 3, 6, 3}, {6, 5, 4, 5, 2},   {8, 6, 6, 6, 28}, {7, 5, 5, 5, 21},
    {9, 7, 4, 4, 6},   {10, 7, 4, 4, 10}, {9, 7, 5, 5, 9},  {14, 7, 3, 7, 2}, {9, 7, 7, 7, 36},
};

// The trace names the cell in a failure message, since all cells run through the same lines. A
// failed ASSERT ends the whole loop, while a failed EXPECT lets the remaining cells run.
TEST(MakeWheel, SmallCellsReachTheirMinimumProvedAndUsingEveryNumber) {
  for (const SmallCell& cell : kSmallCells) {
    SCOPED_TRACE(MadeWheelDescription(cell.numbers, cell.pick, cell.match, cell.ifCount) +
                 " pick " + std::to_string(cell.pick));
    // Told where to stop, as below that no wheel exists.
    MakeWheelRequest request = Request(cell.numbers, cell.pick, cell.match, cell.ifCount);
    // This is a place to stop and no promise: a search that used up its budget first would return
    // a larger wheel, which the ticketCount check below catches.
    request.stopAt = cell.best;
    const MakeWheelResult made = MakeWheel(request);
    ASSERT_TRUE(made.status.ok()) << made.status.reason();
    const WheelHeader& h = made.wheel.header;
    EXPECT_EQ(h.ticketCount, cell.best);
    EXPECT_EQ(h.numbersToWheel, cell.numbers);
    EXPECT_EQ(h.numbersPerTicket, cell.pick);
    EXPECT_EQ(h.guaranteeMatch, cell.match);
    EXPECT_EQ(h.guaranteeIf, cell.ifCount);
    // Checks the rows themselves, so a wrong table with an ok status still fails.
    EXPECT_TRUE(ProveGuarantee(made.wheel).ok());
    const std::vector<int> use = NumberUse(made.wheel);
    // Counts the zeros in use, that is, the numbers that no ticket holds.
    EXPECT_EQ(std::count(use.begin(), use.end(), 0), 0);
    // Rows are ascending and no two are the same.
    std::set<std::vector<int16_t>> rows;
    // Rows lie end to end, row r at places r * pick up to but not including (r + 1) * pick: with
    // pick 6, row 2 is places 12 to 17.
    for (int r = 0; r < h.ticketCount; ++r) {
      std::vector<int16_t> row(made.wheel.rows.begin() + r * cell.pick,
                               made.wheel.rows.begin() + (r + 1) * cell.pick);
      // Ascending order also makes the comparison of rows meaningful, as the same six numbers in
      // another order would enter the set as a different row.
      EXPECT_TRUE(std::is_sorted(row.begin(), row.end()));
      rows.insert(row);
    }
    // A set keeps equal rows once, so its size falls below ticketCount as soon as one ticket is
    // repeated.
    EXPECT_EQ(rows.size(), static_cast<size_t>(h.ticketCount));
  }
}

TEST(MakeWheel, SpreadsTheNumbersEvenlyWhereTheSizeAllows) {
  // 12 numbers in 2 tickets of 6: each number exactly once; 10 numbers 3 if 3
  // in 10 tickets: 60 places, 6 for each number.
  for (const SmallCell& cell : {SmallCell{12, 6, 3, 6, 2}, SmallCell{10, 6, 3, 3, 10}}) {
    MakeWheelRequest request = Request(cell.numbers, cell.pick, cell.match, cell.ifCount);
    request.stopAt = cell.best;
    const MakeWheelResult made = MakeWheel(request);
    ASSERT_TRUE(made.status.ok());
    ASSERT_EQ(made.wheel.header.ticketCount, cell.best);
    const std::vector<int> use = NumberUse(made.wheel);
    const auto [least, most] = std::minmax_element(use.begin(), use.end());
    // The places divide evenly in both cells, so a gap of at most 1 forces an exact share. With 60
    // places for 10 numbers, a mix of 5s and 6s adds up to less than 60 and a mix of 6s and 7s to
    // more, which leaves 6 each.
    EXPECT_LE(*most - *least, 1) << cell.numbers;
  }
}

// Repeatability needs a budget counted in moves. A clock would end two runs at different moves and
// could give different wheels.
TEST(MakeWheel, TheSameSeedJobsAndEffortGiveTheSameWheel) {
  MakeWheelRequest request = Request(14, 6, 4, 4);
  // Zero takes the time limit away, so the 50,000 moves alone end the search, as the exact move
  // count below confirms.
  request.seconds = 0;
  request.maxMoves = 50'000;
  const MakeWheelResult first = MakeWheel(request);
  const MakeWheelResult second = MakeWheel(request);
  ASSERT_TRUE(first.status.ok());
  EXPECT_EQ(first.wheel.rows, second.wheel.rows);
  EXPECT_EQ(first.moves, 50'000u);
  request.seed = 2;
  // A different seed has to lead to different rows, otherwise the equality above would also hold
  // for a search that ignores its seed.
  EXPECT_NE(MakeWheel(request).wheel.rows, first.wheel.rows);

  // Side by side, each search makes its own moves; the first is the lone one.
  request.seed = 1;
  // The move limit counts for each job, so 3 jobs make 3 * 50,000 = 150,000 moves in total.
  request.jobs = 3;
  const MakeWheelResult three = MakeWheel(request);
  ASSERT_TRUE(three.status.ok());
  EXPECT_EQ(three.moves, 150'000u);
  // The lone search is one of the three, so the best of them cannot be larger than what it found
  // alone.
  EXPECT_LE(three.wheel.header.ticketCount, first.wheel.header.ticketCount);
  // With several jobs the choice among their wheels must not depend on which one finishes first,
  // or this repeat could differ.
  EXPECT_EQ(MakeWheel(request).wheel.rows, three.wheel.rows);
}

TEST(MakeWheel, StopsAtTheGivenSizeAndReportsProgressUntilCancelledKeepingTheBestFound) {
  MakeWheelRequest request = Request(15, 6, 3, 3);
  // The size is compared exactly below, so the search has to end on reaching 34 and may not go on
  // to a smaller wheel.
  request.stopAt = 34;
  const MakeWheelResult stopped = MakeWheel(request);
  ASSERT_TRUE(stopped.status.ok());
  EXPECT_EQ(stopped.wheel.header.ticketCount, 34);

  request = Request(18, 6, 4, 4);
  // Zero means no move limit here. The 30 seconds from Request still hold, but the callback ends
  // the search earlier.
  request.maxMoves = 0;
  request.jobs = 2;
  std::vector<MakeProgress> reports;
  // The callback returns true to go on. After the third report the size is 3, 3 < 3 is false and
  // the search is told to stop. The vector has no lock, so the two jobs must deliver their reports
  // one at a time.
  const MakeWheelResult cancelled = MakeWheel(request, [&](const MakeProgress& progress) {
    reports.push_back(progress);
    return reports.size() < 3;
  });
  EXPECT_TRUE(cancelled.cancelled);
  // Exactly three: once the callback has returned false it must not be called again, even though
  // two jobs were running.
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_GT(reports[0].tickets, 0);
  // The reported size is the smallest found so far, so it may stay or fall between reports but not
  // rise. The size being tried lies at or below it.
  EXPECT_LE(reports[2].tickets, reports[0].tickets);
  EXPECT_LE(reports[2].trying, reports[2].tickets);
  EXPECT_GT(reports[2].secondsLeft, 0);
  EXPECT_LT(reports[2].secondsLeft, request.seconds);
  // The smallest cover found by then is kept, proved.
  ASSERT_TRUE(cancelled.status.ok()) << cancelled.status.reason();
  // A job may still finish a smaller cover after the last report, so the final wheel can be
  // smaller than reported but not larger.
  EXPECT_LE(cancelled.wheel.header.ticketCount, reports[2].tickets);
  EXPECT_TRUE(ProveGuarantee(cancelled.wheel).ok());
}

TEST(MakeWheel, StartsFromTheTicketsGivenAndMakesThemSmaller) {
  // Every ticket of 10 numbers: 210, where 10 do for 3 if 3.
  MakeWheelRequest request = Request(10, 6, 3, 3);
  // Each loop starts one above the loop outside it, which lists every ascending set of six once:
  // C(10,6) = 210 tickets, laid end to end as 1260 values.
  for (int a = 1; a <= 10; ++a)
    for (int b = a + 1; b <= 10; ++b)
      for (int c = b + 1; c <= 10; ++c)
        for (int d = c + 1; d <= 10; ++d)
          for (int e = d + 1; e <= 10; ++e)
            for (int f = e + 1; f <= 10; ++f) request.start.insert(request.start.end(), {
                  static_cast<int16_t>(a), static_cast<int16_t>(b), static_cast<int16_t>(c),
                  static_cast<int16_t>(d), static_cast<int16_t>(e), static_cast<int16_t>(f)});
  ASSERT_EQ(request.start.size(), 210u * 6);
  request.stopAt = 10;
  const MakeWheelResult made = MakeWheel(request);
  ASSERT_TRUE(made.status.ok()) << made.status.reason();
  EXPECT_EQ(made.wheel.header.ticketCount, 10);
  EXPECT_TRUE(ProveGuarantee(made.wheel).ok());

  // Six values make a whole ticket, but the 5 occurs twice. The message counts tickets from 1.
  request.start = {1, 2, 3, 4, 5, 5};
  EXPECT_EQ(MakeWheel(request).status.reason(),
            "Ticket 1 to start from does not hold 6 different numbers of 1 to 10.");
  // Three values are not a multiple of the pick of 6, so they cannot be cut into tickets at all.
  request.start = {1, 2, 3};
  EXPECT_EQ(MakeWheel(request).status.reason(), "The tickets to start from are not whole tickets of a wheel.");
}

TEST(MakeWheel, RefusesWhatCannotBeMadeOrProved) {
  struct Case {
    int numbers, pick, match, ifCount;
    const char* reasonStart;
  };
  // The last two rows are refused for size alone. 60 numbers with 6 drawn give C(60,6) =
  // 50,063,860 drawings to prove, and 5 if 5 on 40 numbers needs all C(40,5) = 658,008 tickets.
  const Case cases[] = {
      {10, 8, 3, 3, "Only pick-5, pick-6 and pick-7"},
      {10, 4, 3, 3, "Only pick-5, pick-6 and pick-7"},
      {10, 6, 4, 3, "The guarantee needs a match count"},
      {10, 6, 0, 3, "The guarantee needs a match count"},
      {10, 5, 3, 6, "The guarantee needs an \"if\" count"},
      {5, 6, 3, 3, "A pick-6 wheel spreads 6 to 60 numbers, not 5."},
      {61, 6, 3, 3, "A pick-6 wheel spreads"},
      {60, 6, 4, 6, "A wheel of 60 numbers 4 if 6 has too many drawings"},
      {40, 5, 5, 5, "A wheel of 40 numbers 5 if 5 needs more than 32767 tickets."},
  };
  // NaN compares false with everything, so a check written only as "below 0 or above 1000000"
  // would let it through. It has to get the same message as -1 and 2,000,000.
  for (double seconds : {-1.0, std::nan(""), 2e6}) {
    MakeWheelRequest request = Request(10, 6, 3, 3);
    request.seconds = seconds;
    EXPECT_EQ(MakeWheel(request).status.reason(),
              "The time budget must be a number of seconds from 0 to 1000000.");
  }
  MakeWheelRequest noJobs = Request(10, 6, 3, 3);
  noJobs.jobs = 0;
  EXPECT_EQ(MakeWheel(noJobs).status.reason(), "The search runs 1 to 64 jobs side by side, not 0.");
  for (const Case& c : cases) {
    const MakeWheelResult made = MakeWheel(Request(c.numbers, c.pick, c.match, c.ifCount));
    ASSERT_FALSE(made.status.ok()) << c.reasonStart;
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix. Anything else gives npos.
    EXPECT_EQ(made.status.reason().rfind(c.reasonStart, 0), 0u) << made.status.reason();
    // The prefix says nothing about the end of the message, so the closing full stop is checked
    // separately.
    EXPECT_EQ(made.status.reason().back(), '.');
  }
}

// The Schoenheim bound agrees with the bound the records list beside every
// covering design of tickets of 5, 6 and 7.
TEST(MakeWheelLowerBound, MatchesTheRecordsSchoenheimColumn) {
  std::ifstream in(std::string(PELMORA_SHARED_DATA) + "/covering-records.csv");
  if (!in) GTEST_SKIP() << "the covering records are not at hand";
  std::string line;
  // Drops the row of column names, which std::stoi could not read.
  std::getline(in, line);
  int compared = 0;
  while (std::getline(in, line)) {
    std::stringstream fields(line);
    std::string v, k, t, size, low, schoenheim;
    std::getline(fields, v, ',');
    std::getline(fields, k, ',');
    std::getline(fields, t, ',');
    std::getline(fields, size, ',');
    std::getline(fields, low, ',');
    std::getline(fields, schoenheim, ',');
    // The strength t goes in as both match and ifCount, because a covering design is a wheel that
    // promises t if t.
    MakeWheelRequest request = Request(std::stoi(v), std::stoi(k), std::stoi(t), std::stoi(t));
    if (request.pick < 5 || request.pick > 7) continue;
    if (request.numbers > 60) continue;
    SCOPED_TRACE(line);
    // Using every number needs at least numbers / pick tickets, rounded up, and the larger bound
    // wins: 13 numbers with pick 6 give (13 + 5) / 6 = 3.
    EXPECT_EQ(MakeWheelLowerBound(request),
              std::max(std::stoi(schoenheim), (request.numbers + request.pick - 1) / request.pick));
    ++compared;
  }
  // Guards against an empty pass, when the file opens but no row falls within pick 5 to 7 and 60
  // numbers.
  EXPECT_GT(compared, 0);
}

// The two texts differ on purpose: one has CRLF line ends and no match or if columns, the other
// has plain line ends and no newline after its last row, which must still be found.
TEST(BestKnownSize, ReadsBothTablesAndOnlyTheMatchingRow) {
  const std::string covering =
      "v,k,t,size,low_bd\r\n12,6,4,41,40\r\n12,6,3,15,15\r\n12,5,4,113,113\r\n";
  const std::string sizes = "N,pick,match,if,size,how,lower_bound\n12,6,4,6,6,found,5\n12,6,4,5,14,found,10";
  // The row gives size 41 and lower bound 40. The size is the answer.
  EXPECT_EQ(BestKnownSize(covering, Request(12, 6, 4, 4)), 41);
  EXPECT_EQ(BestKnownSize(covering, Request(12, 5, 4, 4)), 113);
  EXPECT_EQ(BestKnownSize(covering, Request(12, 6, 3, 3)), 15);
  EXPECT_EQ(BestKnownSize(covering, Request(13, 6, 4, 4)), 0);
  // A covering design answers only for t if t.
  EXPECT_EQ(BestKnownSize(covering, Request(12, 6, 4, 6)), 0);
  EXPECT_EQ(BestKnownSize(sizes, Request(12, 6, 4, 6)), 6);
  EXPECT_EQ(BestKnownSize(sizes, Request(12, 6, 4, 5)), 14);
  EXPECT_EQ(BestKnownSize(sizes, Request(12, 6, 4, 4)), 0);
  // Without the expected column names there is nothing to look up, and the answer is 0 as for a
  // missing row, not an error.
  EXPECT_EQ(BestKnownSize("a,b\n1,2\n", Request(12, 6, 4, 4)), 0);
  EXPECT_EQ(BestKnownSize("", Request(12, 6, 4, 4)), 0);
}

TEST(MadeWheelNames, DescriptionAndAFreeFileName) {
  // All four values matter, but when match and if both equal the pick the name changes to a full
  // wheel.
  EXPECT_EQ(MadeWheelDescription(20, 6, 4, 6), "20 Numbers 4 if 6");
  EXPECT_EQ(MadeWheelDescription(8, 6, 6, 6), "Full Wheel 8 Numbers");
  EXPECT_EQ(MadeWheelDescription(8, 5, 5, 5), "Full Wheel 8 Numbers");
  std::set<std::string> taken;
  // Captures taken by reference, so the names put in later are seen by the same function.
  auto isTaken = [&](const std::string& name) { return taken.count(name) > 0; };
  EXPECT_EQ(FreeWheelFileName(12, 41, 6, isTaken), "12n41t.wl6");
  taken = {"12n41t.wl6", "12n41tb.wl6"};
  // The plain name and the one with b are taken, so the next letter is c. There is no name with an
  // a.
  EXPECT_EQ(FreeWheelFileName(12, 41, 6, isTaken), "12n41tc.wl6");
  // The pick size is part of the extension, so a pick-6 file of the same stem does not block a
  // pick-5 name.
  EXPECT_EQ(FreeWheelFileName(12, 41, 5, isTaken), "12n41t.wl5");
}

}  // namespace
}  // namespace pelmora
