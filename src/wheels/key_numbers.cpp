// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/key_numbers.h"

#include <algorithm>
#include <array>

#include "common/text_format.h"

namespace pelmora {

// Reads into a local list that is moved to `keys` only at the end, so a failure leaves the
// caller's keys as they were. Range and duplicates are left to CheckKeyNumbers.
Status ParseKeyNumbers(std::string_view text, std::vector<int16_t>& keys) {
  std::vector<int16_t> read;
  size_t at = 0;
  while (at < text.size()) {
    // Runs of separators are skipped, so "7,,21" reads like "7,21".
    if (text[at] == ' ' || text[at] == ',' || text[at] == '\t') {
      ++at;
      continue;
    }
    int value = 0;
    size_t digits = 0;
    // Three digits at most keep the value within int16_t. In "1234" reading stops before the 4,
    // which is no separator, so the text is refused.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 3) {
      value = value * 10 + (text[at] - '0');
      ++at;
      ++digits;
    }
    const bool ends = at == text.size() || text[at] == ' ' || text[at] == ',' || text[at] == '\t';
    if (digits == 0 || !ends) return Status::Fail("Key numbers are written as 7, or 7,21 for two.");
    read.push_back(static_cast<int16_t>(value));
  }
  keys = std::move(read);
  return Status::Ok();
}

Status CheckKeyNumbers(const TicketSet& set, const std::vector<int16_t>& keys, int highest) {
  if (static_cast<int>(keys.size()) > kMaxKeyNumbers)
    return Status::Fail(Format("At most %d key numbers go on every ticket; %zu were given.", kMaxKeyNumbers,
                               keys.size()));
  // The ticket size with the keys added: pick 6 takes one key (7), but not two (8).
  const int pick = set.numbersPerTicket() + static_cast<int>(keys.size());
  if (!keys.empty() && pick > 7)
    return Status::Fail(Format("With %zu key number%s the tickets would hold %d numbers; at most 7 can be played.",
                               keys.size(), keys.size() == 1 ? "" : "s", pick));
  // The clamp keeps the search below inside the 60 entries of chosenNumbers, whatever the header
  // says.
  const int wheeled = std::clamp<int>(set.header.numbersToWheel, 0, 60);
  if (!keys.empty() && wheeled + static_cast<int>(keys.size()) > 60)
    return Status::Fail("The wheel already spreads 60 numbers; no key number fits beside them.");
  for (size_t i = 0; i < keys.size(); ++i) {
    const int key = keys[i];
    if (key < 1 || key > highest) return Status::Fail(Format("The key number %d is outside 1 to %d.", key, highest));
    // Looks only at the keys before this one, so the second of two equal keys is reported.
    if (std::find(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(i), key) !=
        keys.begin() + static_cast<std::ptrdiff_t>(i))
      return Status::Fail(Format("The key number %d is given twice.", key));
    // Only the first `wheeled` entries are searched; those after them are not wheeled numbers.
    if (std::find(set.chosenNumbers.begin(), set.chosenNumbers.begin() + wheeled, key) !=
        set.chosenNumbers.begin() + wheeled)
      return Status::Fail(Format("The key number %d is one of the wheeled numbers too.", key));
  }
  return Status::Ok();
}

Status AddKeyNumbers(TicketSet& set, const std::vector<int16_t>& keys, int highest) {
  if (keys.empty()) return Status::Ok();
  // Must come before any change: it leaves a refused set untouched and ensures that the keys and
  // wheeled numbers fit the 60 places filled below.
  if (Status fits = CheckKeyNumbers(set, keys, highest); !fits) return fits;
  const size_t p = static_cast<size_t>(set.numbersPerTicket());
  const size_t k = keys.size();
  std::vector<int16_t> tickets;
  tickets.reserve(set.tickets.size() / p * (p + k));
  // Copies ticket by ticket with the keys in front: key 7 turns 3-9-12 into 7-3-9-12. An
  // incomplete ticket at the end is not carried over.
  for (size_t at = 0; at + p <= set.tickets.size(); at += p) {
    tickets.insert(tickets.end(), keys.begin(), keys.end());
    tickets.insert(tickets.end(), set.tickets.begin() + static_cast<std::ptrdiff_t>(at),
                   set.tickets.begin() + static_cast<std::ptrdiff_t>(at + p));
  }
  const int wheeled = set.header.numbersToWheel;
  std::array<int16_t, 60> chosen{};
  std::copy(keys.begin(), keys.end(), chosen.begin());
  std::copy(set.chosenNumbers.begin(), set.chosenNumbers.begin() + wheeled,
            chosen.begin() + static_cast<std::ptrdiff_t>(k));
  // The new tickets and numbers are complete here, so the set and its header change together.
  set.tickets = std::move(tickets);
  set.chosenNumbers = chosen;
  set.header.numbersPerTicket = static_cast<int16_t>(p + k);
  set.header.numbersToWheel = static_cast<int16_t>(wheeled + static_cast<int>(k));
  // guaranteeMatch stays. With one key, 3 if 4 becomes 3 if 5: of 5 numbers drawn from the
  // enlarged set at least 4 are wheeled ones, which the wheel already covers.
  set.header.guaranteeIf = static_cast<int16_t>(set.header.guaranteeIf + static_cast<int>(k));
  return Status::Ok();
}

// Gives 1-based places in the order of the keys; `positions` is replaced only when every key was
// found.
Status KeyPositionsAmong(const std::vector<int16_t>& keys, const std::vector<int16_t>& numbers,
                         std::vector<int>& positions) {
  std::vector<int> found;
  for (int16_t key : keys) {
    const auto at = std::find(numbers.begin(), numbers.end(), key);
    if (at == numbers.end()) return Status::Fail(Format("The key number %d is not one of the numbers to wheel.", key));
    found.push_back(static_cast<int>(at - numbers.begin()) + 1);
  }
  positions = std::move(found);
  return Status::Ok();
}

std::string KeyGuaranteeText(const WheelHeader& wheel, const std::vector<int16_t>& keys) {
  if (keys.empty()) return "";
  const int k = static_cast<int>(keys.size());
  // Any count other than one reads keys[1], and two are the most the sentence can name.
  const std::string subject =
      k == 1 ? Format("Key number %d is", keys[0]) : Format("Key numbers %d and %d are", keys[0], keys[1]);
  const char* drawn = k == 1 ? "it is" : "both are";
  // Each key is on the ticket and drawn, so it adds one match: a 2 if 3 wheel with two keys
  // promises 4.
  return Format("%s on every ticket. Whenever %s drawn with %d of your other %d numbers, at least one ticket "
                "matches %d of the numbers drawn.",
                subject.c_str(), drawn, wheel.guaranteeIf, wheel.numbersToWheel, wheel.guaranteeMatch + k);
}

// Takes the keys out of all three counts, since KeyGuaranteeText speaks of the other numbers and
// adds the keys to the match itself. 11 numbers with 4 if 5 and one key become 10 numbers with 3
// if 4.
std::string MadeKeyGuaranteeText(int numbers, int match, int ifCount, const std::vector<int16_t>& keys) {
  const int k = static_cast<int>(keys.size());
  WheelHeader others;
  others.numbersToWheel = static_cast<int16_t>(numbers - k);
  others.guaranteeMatch = static_cast<int16_t>(match - k);
  others.guaranteeIf = static_cast<int16_t>(ifCount - k);
  return KeyGuaranteeText(others, keys);
}

}  // namespace pelmora
