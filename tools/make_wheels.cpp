// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the wheel tables shipped in resources/tables/ with MakeWheel.
//
//   make_wheels --list
//       prints the library's cells, one a line: pick N match if seconds
//   make_wheels FOLDER PICK N MATCH IF SECONDS [RECORDS.csv [SIZES.csv]]
//       makes one cell within SECONDS and saves it in FOLDER, unless FOLDER
//       already holds a wheel of that guarantee that is as small. The search
//       stops early at the best known size of RECORDS (covering designs,
//       columns v,k,t,size) or SIZES (columns N,pick,match,if,size).
//   make_wheels --start WHEEL FOLDER PICK N MATCH IF SECONDS [...]
//       the same, starting from the tickets of WHEEL (made by a construction
//       or an orbit search) instead of a greedy cover, to make it smaller.
//   make_wheels --group GROUP FOLDER PICK N MATCH IF SECONDS [...]
//       the same, searching only wheels the group maps onto themselves
//       (groups as `wheel make --group` names them).
//
// tools/make-library runs every cell, a few at a time. The files are named
// "%dn%dt.wl%d" after N and T; a test proves every shipped table.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/text_format.h"
#include "wheels/group_wheel.h"
#include "wheels/make_wheel.h"
#include "wheels/wheel_table.h"

namespace {

struct Cell {
  int pick, numbers, match, ifCount;
};

std::vector<Cell> LibraryCells() {
  std::vector<Cell> cells;
  for (int n = 7; n <= 20; ++n)
    for (auto [k, t] : {std::pair{3, 3}, {4, 4}, {5, 5}, {3, 6}, {4, 6}, {5, 6}})
      cells.push_back({6, n, k, t});
  for (int n = 21; n <= 30; ++n)
    for (int k : {3, 4}) cells.push_back({6, n, k, 6});
  for (int n = 6; n <= 18; ++n)
    for (auto [k, t] : {std::pair{3, 3}, {4, 4}, {3, 5}, {4, 5}}) cells.push_back({5, n, k, t});
  for (int n = 8; n <= 20; ++n) {
    for (int t : {3, 4, 5}) cells.push_back({7, n, t, t});
    if (n <= 14) cells.push_back({7, n, 6, 6});
    for (int k : {3, 4, 5, 6}) cells.push_back({7, n, k, 7});
  }
  // Full wheels up to a few hundred tickets.
  for (int n = 8; n <= 10; ++n) cells.push_back({7, n, 7, 7});
  for (int n = 7; n <= 10; ++n) cells.push_back({6, n, 6, 6});
  for (int n = 6; n <= 10; ++n) cells.push_back({5, n, 5, 5});
  // Guarantees shipped before the library was made.
  cells.push_back({5, 15, 3, 4});
  cells.push_back({6, 12, 4, 5});
  cells.push_back({6, 14, 3, 4});
  // A Steiner system S(3,6,22), made by tools/steiner_systems.py.
  cells.push_back({6, 22, 3, 3});
  return cells;
}

// Larger cells get more time; the search stops earlier where it reaches the
// best known size.
int Budget(const Cell& c) {
  if (c.numbers <= 10) return 20;
  if (c.numbers <= 12) return 40;
  if (c.numbers <= 14) return 80;
  if (c.numbers <= 16) return 140;
  if (c.numbers <= 20) return 200;
  return 150;
}

int KnownSize(const char* path, const pelmora::MakeWheelRequest& request) {
  std::string table;
  if (!pelmora::ReadWholeFile(path, table)) return 0;
  return pelmora::BestKnownSize(table, request);
}

// The smallest wheel of the cell's guarantee already in the folder, or 0.
int ExistingSize(const std::string& folder, const Cell& c, std::vector<std::string>& files) {
  int smallest = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != pelmora::Format(".wl%d", c.pick)) continue;
    pelmora::WheelTable wheel;
    if (!pelmora::ReadWheelFile(entry.path().string(), wheel)) continue;
    const auto& h = wheel.header;
    if (h.numbersToWheel != c.numbers || h.guaranteeMatch != c.match || h.guaranteeIf != c.ifCount)
      continue;
    files.push_back(entry.path().string());
    // A wheel that leaves a number out is replaced whatever its size.
    std::vector<bool> used(static_cast<size_t>(c.numbers) + 1, false);
    for (int16_t v : wheel.rows) used[static_cast<size_t>(v)] = true;
    if (std::count(used.begin() + 1, used.end(), false) > 0) continue;
    if (smallest == 0 || h.ticketCount < smallest) smallest = h.ticketCount;
  }
  return smallest;
}

}  // namespace

int main(int argc, char** argv) {
  std::string start, group;
  while (argc > 2 && (std::string(argv[1]) == "--start" || std::string(argv[1]) == "--group")) {
    (std::string(argv[1]) == "--start" ? start : group) = argv[2];
    argv[2] = argv[0];
    argv += 2;
    argc -= 2;
  }
  if (argc == 2 && std::string(argv[1]) == "--list") {
    for (const Cell& c : LibraryCells())
      std::printf("%d %d %d %d %d\n", c.pick, c.numbers, c.match, c.ifCount, Budget(c));
    return 0;
  }
  if (argc < 7 || argc > 9) {
    std::fprintf(stderr,
                 "usage: make_wheels --list\n"
                 "       make_wheels [--start WHEEL | --group GROUP] FOLDER PICK N MATCH IF SECONDS [RECORDS.csv [SIZES.csv]]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const Cell cell{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
  pelmora::MakeWheelRequest request;
  request.pick = cell.pick;
  request.numbers = cell.numbers;
  request.match = cell.match;
  request.ifCount = cell.ifCount;
  request.seconds = std::atof(argv[6]);
  // Each cell has its own seed; MAKE_WHEELS_SEED shifts them all for another try.
  const char* shift = std::getenv("MAKE_WHEELS_SEED");
  request.seed = static_cast<uint64_t>(cell.pick * 1000000 + cell.numbers * 10000 + cell.match * 100 +
                                       cell.ifCount) +
                 (shift ? std::strtoull(shift, nullptr, 10) * 100000000ull : 0);
  if (!start.empty()) {
    pelmora::WheelTable from;
    if (pelmora::Status read = pelmora::ReadWheelFile(start, from); !read) {
      std::fprintf(stderr, "make_wheels: %s\n", read.reason().c_str());
      return 1;
    }
    request.start = from.rows;
  }
  // MAKE_WHEELS_JOBS runs that many searches for the cell side by side.
  if (const char* jobs = std::getenv("MAKE_WHEELS_JOBS")) request.jobs = std::atoi(jobs);
  int known = 0;
  for (int a = 7; a < argc && known == 0; ++a) known = KnownSize(argv[a], request);
  request.stopAt = known;

  std::vector<std::string> older;
  const int existing = ExistingSize(folder, cell, older);
  if (existing > 0 && existing <= std::max(known, pelmora::MakeWheelLowerBound(request))) {
    std::printf("%d %d %d %d: kept %d tickets (best known %d)\n", cell.pick, cell.numbers,
                cell.match, cell.ifCount, existing, known);
    return 0;
  }
  pelmora::MakeWheelResult made;
  if (group.empty()) {
    made = pelmora::MakeWheel(request);
  } else {
    pelmora::WheelGroup moves;
    if (pelmora::Status parsed = pelmora::ParseWheelGroup(group, cell.numbers, moves); !parsed) {
      std::fprintf(stderr, "make_wheels: %s\n", parsed.reason().c_str());
      return 2;
    }
    made = pelmora::MakeGroupWheel(request, moves);
  }
  if (!made.status) {
    std::fprintf(stderr, "make_wheels: %s\n", made.status.reason().c_str());
    return 1;
  }
  const int tickets = made.wheel.header.ticketCount;
  if (existing > 0 && existing <= tickets) {
    std::printf("%d %d %d %d: kept %d tickets, made %d (best known %d) in %.1f s\n", cell.pick,
                cell.numbers, cell.match, cell.ifCount, existing, tickets, known, made.seconds);
    return 0;
  }
  pelmora::WheelTable wheel = made.wheel;
  wheel.header.description =
      pelmora::MadeWheelDescription(cell.numbers, cell.pick, cell.match, cell.ifCount);
  for (const std::string& file : older) std::filesystem::remove(file);
  // Cells made side by side may want the same name: a name is claimed by
  // creating its file exclusively, and the wheel then replaces that file.
  const std::string name = pelmora::FreeWheelFileName(
      cell.numbers, tickets, cell.pick, [&](const std::string& n) {
        std::FILE* claim = std::fopen((folder + "/" + n).c_str(), "wx");
        if (!claim) return true;
        std::fclose(claim);
        return false;
      });
  if (pelmora::Status saved = pelmora::WriteWheelFile(folder + "/" + name, wheel); !saved) {
    std::fprintf(stderr, "make_wheels: %s\n", saved.reason().c_str());
    return 1;
  }
  std::printf("%d %d %d %d: %s %d tickets (best known %d) in %.1f s, %llu moves\n", cell.pick,
              cell.numbers, cell.match, cell.ifCount, name.c_str(), tickets, known, made.seconds,
              static_cast<unsigned long long>(made.moves));
  return 0;
}
