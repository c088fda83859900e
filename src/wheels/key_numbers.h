// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Key numbers: one or two numbers put on every ticket, the wheel spreading
// the player's other numbers over the remaining places. A wheel of pick p
// over N numbers with the guarantee k if n and K keys makes tickets of
// p + K numbers over N + K numbers. Whatever is drawn, the set keeps k if
// n + K (the header says so); when every key is drawn it keeps k + K if
// n + K, which KeyGuaranteeText states in words.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"
#include "common/ticket_set.h"

namespace pelmora {

inline constexpr int kMaxKeyNumbers = 2;

inline constexpr const char* kKeyNumbersCaption = "Key Numbers";

// "7" or "7, 21" (commas or blanks between): the keys in the order given;
// blank text gives none. A sentence when it is not such a list.
Status ParseKeyNumbers(std::string_view text, std::vector<int16_t>& keys);

// Whether `keys` can go on the tickets of the expanded set `set`: at most
// two, none twice, each in 1..highest, none among the wheeled numbers, and
// tickets of at most 7 numbers. A sentence otherwise.
Status CheckKeyNumbers(const TicketSet& set, const std::vector<int16_t>& keys, int highest);

// Puts the keys in front of every ticket and of the wheeled numbers and
// raises the header's pick and wheeled counts by their number; the header's
// guarantee becomes k if n + K. Checked as CheckKeyNumbers (with highest
// 60, or a game's highest number); refused sets are left as they were. No
// keys change nothing.
Status AddKeyNumbers(TicketSet& set, const std::vector<int16_t>& keys, int highest = 60);

// The places (1..N) of the keys among the numbers filling a wheel's
// positions 1..N, for a wheel made with key numbers; a sentence naming the
// first key that is not among them.
Status KeyPositionsAmong(const std::vector<int16_t>& keys, const std::vector<int16_t>& numbers,
                         std::vector<int>& positions);

// "Key number 7 is on every ticket. Whenever it is drawn with 4 of your
// other 10 numbers, at least one ticket matches 4 of the numbers drawn."
// `wheel` is the header of the wheel itself (before the keys).
std::string KeyGuaranteeText(const WheelHeader& wheel, const std::vector<int16_t>& keys);
// The same for a wheel of N numbers made with the keys among them, its
// guarantee "k if n" counting the keys.
std::string MadeKeyGuaranteeText(int numbers, int match, int ifCount, const std::vector<int16_t>& keys);

}  // namespace pelmora
