#pragma once
// Makes a small wheel for a guarantee "k out of p if n" on N numbers: a
// greedy cover first, then a simulated annealing over the ticket set that
// moves one number of one ticket at a time and, each time every drawing is
// covered, gives up one ticket and searches again. The smallest cover found
// is proved by the guarantee check before it is returned; it uses every
// number 1..N and spreads the numbers as evenly as its size allows.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/status.h"
#include "common/wheel_records.h"

namespace pelmora {

struct MakeWheelRequest {
  int numbers = 0;   // N
  int pick = 6;      // p: 5 or 6 (the guarantee check proves no other)
  int match = 0;     // k
  int ifCount = 0;   // n, k <= n <= p
  double seconds = 10;    // time budget; 0 for none
  uint64_t maxMoves = 0;  // effort budget in moves; 0 for none
  uint64_t seed = 1;      // the same seed and effort budget give the same wheel
  // Stop as soon as a wheel of at most this many tickets is found (0: search
  // the whole budget, or down to the lower bound).
  int stopAt = 0;
};

struct MakeProgress {
  int tickets = 0;      // size of the smallest wheel found so far; 0 before the first
  int trying = 0;       // size being searched now
  double seconds = 0;
  uint64_t moves = 0;
};

// Called now and then while the search runs; returning false cancels it.
using MakeProgressCallback = std::function<bool(const MakeProgress&)>;

struct MakeWheelResult {
  Status status;        // not ok: refused request, cancelled, or a failed proof
  bool cancelled = false;  // then `wheel` is empty
  WheelTable wheel;     // header filled (description empty), rows sorted ascending
  double seconds = 0;
  uint64_t moves = 0;
};

// Refuses what cannot be made and proved: p other than 5 and 6, k outside
// 1..n, n outside k..p, N outside p..60, drawings too many to count
// (C(N, n) above kMaxMakeDrawings) and wheels that need more tickets than a
// wheel file holds.
inline constexpr uint64_t kMaxMakeDrawings = 5'000'000;
inline constexpr int kMaxMadeTickets = 32767;
Status CheckMakeRequest(const MakeWheelRequest& request);

// The fewest tickets any wheel of the guarantee can have that this search
// knows of: the Schoenheim bound for n = k, and at least enough tickets to
// hold every number once.
int MakeWheelLowerBound(const MakeWheelRequest& request);

MakeWheelResult MakeWheel(const MakeWheelRequest& request,
                          const MakeProgressCallback& progress = {});

// The best known size for the request's guarantee in a table of sizes, 0
// when the table does not know it. Two kinds of table are read, told apart
// by their header line: covering designs "v,k,t,size,..." (the size of a
// t if t wheel of v numbers and tickets of k) and wheel sizes
// "N,pick,match,if,size,...".
int BestKnownSize(std::string_view table, const MakeWheelRequest& request);
// Whether the header line of `table` is one of those two kinds.
bool IsSizeTable(std::string_view table);

// The description a made wheel carries: "Full Wheel %d Numbers" when every
// p-subset is a ticket (k = n = p), otherwise "%d Numbers %d if %d".
std::string MadeWheelDescription(int numbers, int pick, int match, int ifCount);

// The catalogue's name for a wheel of N numbers and T tickets, "%dn%dt.wl%d",
// with a letter from "b" on before the extension when `taken` says the plain
// name is used.
std::string FreeWheelFileName(int numbers, int tickets, int pick,
                              const std::function<bool(const std::string&)>& taken);

}  // namespace pelmora
