// SPDX-License-Identifier: GPL-3.0-or-later
// Every wheel table shipped with the program keeps the guarantee its header
// states, uses every number, and is as small as the library promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/file_io.h"
#include "common/text_format.h"
#include "platform/fake_message_box.h"
#include "platform/fake_processing_dialog.h"
#include "platform/fake_sound_device.h"
#include "wheels/make_wheel.h"
#include "wheels/verify_guarantee.h"
#include "wheels/wheel_table.h"

namespace pelmora {
namespace {

// pick, N, match, if
using Cell = std::tuple<int, int, int, int>;

struct Shipped {
  std::string name;
  WheelTable wheel;
};

std::vector<Shipped> ShippedTables() {
  std::vector<Shipped> tables;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(PELMORA_SOURCE_DIR) + "/resources/tables")) {
    Shipped shipped{entry.path().filename().string(), {}};
    EXPECT_TRUE(ReadWheelFile(entry.path().string(), shipped.wheel).ok()) << shipped.name;
    tables.push_back(std::move(shipped));
  }
  std::sort(tables.begin(), tables.end(),
            [](const Shipped& a, const Shipped& b) { return a.name < b.name; });
  return tables;
}

Cell CellOf(const WheelHeader& h) {
  return {h.numbersPerTicket, h.numbersToWheel, h.guaranteeMatch, h.guaranteeIf};
}

MakeWheelRequest RequestFor(const Cell& cell) {
  MakeWheelRequest request;
  std::tie(request.pick, request.numbers, request.match, request.ifCount) = cell;
  return request;
}

// The guarantees the library holds, each once.
std::vector<Cell> LibraryCells() {
  std::vector<Cell> cells;
  for (int n = 7; n <= 20; ++n)
    for (auto [k, t] : {std::pair{3, 3}, {4, 4}, {5, 5}, {3, 6}, {4, 6}, {5, 6}})
      cells.emplace_back(6, n, k, t);
  for (int n = 21; n <= 30; ++n)
    for (int k : {3, 4}) cells.emplace_back(6, n, k, 6);
  for (int n = 6; n <= 18; ++n)
    for (auto [k, t] : {std::pair{3, 3}, {4, 4}, {3, 5}, {4, 5}}) cells.emplace_back(5, n, k, t);
  for (int n = 8; n <= 20; ++n) {
    for (int t : {3, 4, 5}) cells.emplace_back(7, n, t, t);
    if (n <= 14) cells.emplace_back(7, n, 6, 6);
    for (int k : {3, 4, 5, 6}) cells.emplace_back(7, n, k, 7);
  }
  for (int n = 8; n <= 10; ++n) cells.emplace_back(7, n, 7, 7);
  for (int n = 7; n <= 10; ++n) cells.emplace_back(6, n, 6, 6);
  for (int n = 6; n <= 10; ++n) cells.emplace_back(5, n, 5, 5);
  cells.emplace_back(5, 15, 3, 4);
  cells.emplace_back(6, 12, 4, 5);
  cells.emplace_back(6, 14, 3, 4);
  cells.emplace_back(6, 22, 3, 3);
  return cells;
}

// The wheels shipped before the library, made by a greedy search.
const std::map<Cell, int> kGreedySizes = {
    {{5, 6, 5, 5}, 6},   {{5, 7, 5, 5}, 21},  {{5, 8, 4, 5}, 5},   {{5, 10, 3, 3}, 19},
    {{5, 10, 4, 5}, 21}, {{5, 12, 3, 5}, 6},  {{5, 15, 3, 4}, 28}, {{6, 7, 6, 6}, 7},
    {{6, 8, 6, 6}, 28},  {{6, 9, 5, 6}, 9},   {{6, 10, 3, 3}, 10}, {{6, 10, 4, 6}, 3},
    {{6, 12, 3, 6}, 2},  {{6, 12, 4, 5}, 15}, {{6, 14, 3, 4}, 14}, {{6, 15, 3, 3}, 34},
    {{6, 16, 4, 6}, 31},
};

// Cells whose wheel stays above its target (the best known size up to 12
// numbers, within 10 % of it above), each with the size shipped; none may grow.
const std::map<Cell, int> kAboveTarget = {
    {{7, 14, 5, 5}, 152}, // best known 138, target 151 (+10.1 %)
    {{7, 15, 5, 5}, 224}, // best known 189, target 207 (+18.5 %)
    {{7, 16, 5, 5}, 335}, // best known 283, target 311 (+18.4 %)
    {{7, 17, 4, 4}, 112}, // best known 99, target 108 (+13.1 %)
    {{7, 17, 5, 5}, 476}, // best known 398, target 437 (+19.6 %)
    {{7, 18, 4, 4}, 146}, // best known 126, target 138 (+15.9 %)
    {{7, 18, 5, 5}, 662}, // best known 548, target 602 (+20.8 %)
    {{7, 19, 4, 4}, 187}, // best known 151, target 166 (+23.8 %)
    {{7, 19, 5, 5}, 900}, // best known 703, target 773 (+28.0 %)
    {{7, 20, 4, 4}, 236}, // best known 198, target 217 (+19.2 %)
    {{7, 20, 5, 5}, 1205}, // best known 980, target 1078 (+23.0 %)
};

TEST(ShippedWheels, EveryTableIsWellFormedUsesEveryNumberAndKeepsItsGuarantee) {
  const auto tables = ShippedTables();
  ASSERT_FALSE(tables.empty());
  const std::regex plainName("([0-9]+)n([0-9]+)t[b-z]?\\.wl([567])");
  for (const Shipped& shipped : tables) {
    SCOPED_TRACE(shipped.name);
    WheelTable wheel = shipped.wheel;
    const WheelHeader& h = wheel.header;
    ASSERT_TRUE(CheckWheelRows(wheel).ok());
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(shipped.name, parts, plainName));
    EXPECT_EQ(std::stoi(parts[1]), h.numbersToWheel);
    EXPECT_EQ(std::stoi(parts[2]), h.ticketCount);
    EXPECT_EQ(std::stoi(parts[3]), h.numbersPerTicket);
    EXPECT_EQ(h.description,
              MadeWheelDescription(h.numbersToWheel, h.numbersPerTicket, h.guaranteeMatch, h.guaranteeIf));
    std::vector<bool> used(static_cast<size_t>(h.numbersToWheel) + 1, false);
    for (int16_t v : wheel.rows) used[static_cast<size_t>(v)] = true;
    EXPECT_EQ(std::count(used.begin() + 1, used.end(), false), 0);

    FakeMessageBox messages;
    messages.defaultYesNo = kAnswerNo;
    FakeClipPlayer sound;
    FakeProcessingDialog processing;
    const VerifyResult result = VerifyGuarantee(wheel, messages, sound, processing);
    EXPECT_TRUE(result.valid);
    EXPECT_EQ(result.added, 0);
    EXPECT_EQ(result.summary, "The prize guarantee for this wheeling system is valid !");
  }
}

TEST(ShippedWheels, TheLibraryHoldsEachGuaranteeOnceAndNoLargerThanTheGreedyWheel) {
  std::map<Cell, int> sizes;
  for (const Shipped& shipped : ShippedTables()) {
    const Cell cell = CellOf(shipped.wheel.header);
    EXPECT_EQ(sizes.count(cell), 0u) << shipped.name << " repeats a guarantee";
    sizes[cell] = shipped.wheel.header.ticketCount;
  }
  for (const Cell& cell : LibraryCells()) {
    const auto [p, n, k, t] = cell;
    EXPECT_EQ(sizes.count(cell), 1u) << n << " numbers " << k << " if " << t << " pick " << p;
  }
  EXPECT_EQ(sizes.size(), LibraryCells().size());
  for (const auto& [cell, greedy] : kGreedySizes) {
    ASSERT_EQ(sizes.count(cell), 1u);
    // The greedy 12 numbers 3 if 6 left number 12 out; two tickets still hold all.
    EXPECT_LE(sizes[cell], greedy) << std::get<1>(cell) << " numbers pick " << std::get<0>(cell);
  }
}

// tools/wheel-library.txt says what made each wheel: one line a shipped
// file, with the file's own cell and size.
TEST(ShippedWheels, TheLibraryListNamesEveryWheelWithItsCellAndSize) {
  std::string listing;
  ASSERT_TRUE(ReadWholeFile(std::string(PELMORA_SOURCE_DIR) + "/tools/wheel-library.txt", listing).ok());
  std::map<std::string, std::string> lines;  // file -> "pick N match if tickets"
  std::istringstream in(listing);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int pick = 0, numbers = 0, match = 0, ifCount = 0, tickets = 0;
    std::string best, file, method;
    fields >> pick >> numbers >> match >> ifCount >> tickets >> best >> file >> method;
    ASSERT_FALSE(method.empty()) << line;
    EXPECT_EQ(lines.count(file), 0u) << file << " is listed twice";
    lines[file] = Format("%d %d %d %d %d", pick, numbers, match, ifCount, tickets);
  }
  const auto tables = ShippedTables();
  EXPECT_EQ(lines.size(), tables.size());
  for (const Shipped& shipped : tables) {
    const WheelHeader& h = shipped.wheel.header;
    ASSERT_EQ(lines.count(shipped.name), 1u) << shipped.name << " is not listed";
    EXPECT_EQ(lines[shipped.name], Format("%d %d %d %d %d", h.numbersPerTicket, h.numbersToWheel,
                                          h.guaranteeMatch, h.guaranteeIf, h.ticketCount));
  }
}

// Each wheel against the best known size: the covering records for t if t,
// the measured wheel sizes for m if t.
TEST(ShippedWheels, SizesMeetTheirTargets) {
  std::string records, measured;
  if (!ReadWholeFile(std::string(PELMORA_SHARED_DATA) + "/covering-records.csv", records) ||
      !ReadWholeFile(std::string(PELMORA_SHARED_DATA) + "/wheel-sizes.csv", measured))
    GTEST_SKIP() << "the tables of best known sizes are not at hand";
  for (const Shipped& shipped : ShippedTables()) {
    SCOPED_TRACE(shipped.name);
    const WheelHeader& h = shipped.wheel.header;
    const Cell cell = CellOf(h);
    const MakeWheelRequest request = RequestFor(cell);
    // Below this no wheel holds every number.
    const int hold = MakeWheelLowerBound(request);
    int target = 0;
    if (h.guaranteeMatch == h.guaranteeIf && h.guaranteeIf < h.numbersPerTicket) {
      const int best = BestKnownSize(records, request);
      ASSERT_GT(best, 0);
      target = h.numbersToWheel <= 12 ? best : best + best / 10;
    } else if (h.guaranteeMatch == h.guaranteeIf) {
      target = hold;  // a full wheel: every p-subset once
    } else {
      // m if t: the sizes measured for this project, with the same 10 %
      // above 12 numbers; below them a wheel may need more to hold every number.
      const int best = BestKnownSize(measured, request);
      if (best == 0) continue;  // nothing measured
      target = std::max(h.numbersToWheel <= 12 ? best : best + best / 10, hold);
    }
    const auto above = kAboveTarget.find(cell);
    if (above != kAboveTarget.end()) {
      EXPECT_GT(above->second, target) << "meets its target now; take it off the list";
      EXPECT_LE(h.ticketCount, above->second);
    } else {
      EXPECT_LE(h.ticketCount, target);
    }
  }
}

}  // namespace
}  // namespace pelmora
