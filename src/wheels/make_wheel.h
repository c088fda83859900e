// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes a small wheel for a guarantee "k out of p if n" on N numbers: a
// greedy cover first, then a simulated annealing over the ticket set that
// moves one number of one ticket at a time and, each time every drawing is
// covered, gives up one ticket and searches again. Several such searches may
// run side by side, each from its own seed. The smallest cover found is
// proved by the guarantee check before it is returned; it uses every number
// 1..N and spreads the numbers as evenly as its size allows.
//
// The clock is read in every phase (the greedy start, the dropping of
// tickets, the annealing, the evening out), so a search with a time budget
// ends within a few hundredths of it; the proof comes on top.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"
#include "common/wheel_records.h"

namespace pelmora {

struct MakeWheelRequest {
  int numbers = 0;   // N
  int pick = 6;      // p: 5, 6 or 7 (the guarantee check proves no other)
  int match = 0;     // k
  int ifCount = 0;   // n, k <= n <= p
  // Time budget of the search, the proof not counted; 0 for none (then the
  // search runs until the lower bound, `stopAt`, `maxMoves` or a cancel).
  double seconds = 10;
  uint64_t maxMoves = 0;  // effort budget in moves of each search; 0 for none
  // The same seed, jobs and effort budget give the same wheel (without a
  // time budget cutting in first).
  uint64_t seed = 1;
  int jobs = 1;           // searches side by side, 1..kMaxMakeJobs
  // Tickets to start from instead of the greedy cover, p positions 1..N a
  // row (a wheel made otherwise, to be made smaller); it need not cover.
  std::vector<int16_t> start;
  // Stop as soon as a wheel of at most this many tickets is found (0: search
  // the whole budget, or down to the lower bound).
  int stopAt = 0;
  // The guarantee holds over chosen drawings only (those a player's filters
  // keep), each given as the set of positions 1..N it holds, a mask with bit
  // i - 1 for position i and n to p positions; empty `kept` keeps none. A
  // drawing is settled when a ticket shares k positions with it. The search
  // settles the n-subsets that are kept drawings themselves and every
  // n-subset of a larger kept drawing holding none of those; the proof is
  // over exactly the kept drawings.
  bool restricted = false;
  std::vector<uint64_t> kept;
};

struct MakeProgress {
  int tickets = 0;      // size of the smallest wheel found so far; 0 before the first
  int trying = 0;       // size being searched now
  double seconds = 0;
  uint64_t moves = 0;   // of all searches together
  double secondsLeft = -1;  // of the time budget; negative without one
};

// Called on the caller's thread about ten times a second while the search
// runs; returning false stops it, keeping the smallest wheel found so far.
using MakeProgressCallback = std::function<bool(const MakeProgress&)>;

struct MakeWheelResult {
  // Not ok: a refused request, no wheel found in the budget or before the
  // cancel, or a failed proof.
  Status status;
  // Stopped by the progress callback; `wheel` then holds the smallest wheel
  // found until then, proved, when the status is ok.
  bool cancelled = false;
  WheelTable wheel;     // header filled (description empty), rows sorted ascending
  // The guarantee of a restricted request holds over its kept drawings; the
  // header carries the one kept over every drawing: k lowered until the full
  // check proves it, 0 when even one number is not sure.
  double seconds = 0;
  uint64_t moves = 0;
};

// Refuses what cannot be made and proved: p other than 5, 6 and 7, k outside
// 1..n, n outside k..p, N outside p..60, drawings too many to count
// (C(N, n) above kMaxMakeDrawings), wheels that need more tickets than a
// wheel file holds, a time budget outside 0..kMaxMakeSeconds, jobs outside
// 1..kMaxMakeJobs, tickets to start from that are not tickets of N, and a
// restricted request keeping no drawing, more than kMaxMakeDrawings, or one
// that is not n to p of the positions 1..N.
inline constexpr uint64_t kMaxMakeDrawings = 5'000'000;
inline constexpr int kMaxMadeTickets = 32767;
inline constexpr int kMaxMakeJobs = 64;
inline constexpr int kMaxMakeSeconds = 1'000'000;
Status CheckMakeRequest(const MakeWheelRequest& request);

// The searches to run side by side by default: the machine's cores.
int DefaultMakeJobs();

// The fewest tickets any wheel of the guarantee can have that this search
// knows of: the Schoenheim bound for n = k, and at least enough tickets to
// hold every number once.
int MakeWheelLowerBound(const MakeWheelRequest& request);

MakeWheelResult MakeWheel(const MakeWheelRequest& request,
                          const MakeProgressCallback& progress = {});

// A wheel with key positions on every ticket: the request's guarantee "k if
// n" counts the keys and holds whenever every key is drawn; the other places
// of the tickets are a wheel of pick p - K over the N - K other positions,
// made by the search above for k - K if n - K. Positions are 1..N, the keys
// one or two of them. Both guarantees are proved: the keyed one over every
// drawing holding the keys, and the header's k - K if n, which holds
// whatever is drawn. Refused, in a sentence, as MakeWheel refuses, and for
// keys that are not one or two different positions or leave no guarantee
// (k must exceed K).
inline constexpr const char* kKeysWithFiltersRefused = "Key numbers and filters do not go together in one wheel.";
MakeWheelResult MakeKeyedWheel(const MakeWheelRequest& request, const std::vector<int>& keyPositions,
                               const MakeProgressCallback& progress = {});

// The wheel of the request's guarantee with these tickets (bit v - 1 for
// the number v), its rows in ascending order; not proved.
WheelTable MadeWheelTable(const MakeWheelRequest& request, const std::vector<uint64_t>& tickets);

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
// "%d Nos %d if %d Filtered": the guarantee over the drawings filters keep.
std::string FilteredWheelDescription(int numbers, int match, int ifCount);
// "%d Numbers %d Key %d if %d" ("Keys" for two): the guarantee when the keys
// are drawn.
std::string KeyedWheelDescription(int numbers, int keys, int match, int ifCount);

// The catalogue's name for a wheel of N numbers and T tickets, "%dn%dt.wl%d",
// with a letter from "b" on before the extension when `taken` says the plain
// name is used.
std::string FreeWheelFileName(int numbers, int tickets, int pick,
                              const std::function<bool(const std::string&)>& taken);

}  // namespace pelmora
