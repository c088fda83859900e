// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawings of one game in memory: each drawing, a slice of the table,
// and the table with its header values, newest first.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/draw_date.h"
#include "common/lotto_game.h"

namespace pelmora {

struct DrawRecord {
  DrawDate date;
  // The first `kind` values are the numbers drawn, in entry order; the rest 0.
  std::array<int16_t, 7> numbers{};
  int16_t bonus = 0;  // 0 when the database has no bonus
  // The second drum's numbers, in entry order; 0 when the game has none.
  std::array<int16_t, kMaxExtraNumbers> extra{};
  friend bool operator==(const DrawRecord&, const DrawRecord&) = default;
};

// Slice [first, limit) of the newest-first draw table; empty when limit <= first.
struct DrawRange {
  int first = 0;
  int limit = 0;
  int size() const { return limit > first ? limit - first : 0; }
  bool empty() const { return size() == 0; }
};

// The table holds at most this many drawings (`count` is a 16-bit field).
inline constexpr int kMaxDraws = 32767;
// The name is at most 24 characters.
inline constexpr size_t kDatabaseNameLength = 24;

struct DrawDatabase {
  int16_t hasBonus = 0;
  // The table differs from the file.
  int16_t changed = 0;
  // Description, at most 24 characters (blank-padded as read from a file).
  std::string name;
  int16_t kind = 0;            // numbers per drawing: 5, 6 or 7
  int16_t numbersInLotto = 0;  // highest number of the game
  // The second drum, the bonus rule and the prize tiers; empty for the
  // one-drum games of the plain layout.
  GameRules game;
  // A bare name inside `folder`, or a full path.
  std::string fileName;
  std::string folder = "data";
  // Newest first: index 0 is the most recent drawing.
  std::vector<DrawRecord> draws;

  int16_t count() const { return static_cast<int16_t>(draws.size()); }
};

}  // namespace pelmora
