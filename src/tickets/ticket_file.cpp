// SPDX-License-Identifier: GPL-3.0-or-later
#include "tickets/ticket_file.h"

#include <cstddef>
#include <system_error>
#include <vector>

#include "common/byte_io.h"
#include "common/lotto_game.h"
#include "common/file_io.h"
#include "common/refusal_texts.h"
#include "common/text_format.h"
#include "wheels/wheel_header.h"

namespace pelmora {

namespace {

// Converts ticket sets to and from their file bytes and refuses contents that break the format.
// Reading runs from ReadTicketFile to DecodeTicketFile, which checks sizes and values before it
// fills the set; writing runs from WriteTicketFile, which applies the same value checks, to
// EncodeTicketFile. The layout is the header, 60 chosen numbers, the tickets, a bonus flag with
// its numbers and an optional game part, so the counts in the header decide where each later piece
// starts.
constexpr size_t kChosenBytes = 2 * 60;

// A zero or negative header value gives 0; cast straight to size_t, a negative one would become a
// huge count.
size_t TicketNumberCount(const WheelHeader& header) {
  if (header.ticketCount <= 0 || header.numbersPerTicket <= 0) return 0;
  return static_cast<size_t>(header.ticketCount) * static_cast<size_t>(header.numbersPerTicket);
}

size_t BonusCount(const WheelHeader& header) {
  return header.ticketCount > 0 ? static_cast<size_t>(header.ticketCount) : 0;
}

// The limit for tickets of a set without a game part; with one, the game's own highest number
// takes its place.
constexpr int kHighestTicketNumber = 60;
// The bonus field of the Insert Bonus Numbers dialog takes two digits.
constexpr int kHighestTicketBonus = 99;

Status CheckBonusNumbers(const std::vector<int16_t>& bonus) {
  for (size_t at = 0; at < bonus.size(); ++at) {
    if (bonus[at] < 1 || bonus[at] > kHighestTicketBonus) {
      return Status::Fail(TicketBonusImpossible(at + 1, bonus[at], kHighestTicketBonus));
    }
  }
  return Status::Ok();
}

// The game layout adds, after the bonus numbers: the signature, the game's
// highest main number, the second drum's count and highest number, then
// each ticket's second-drum numbers, ticket after ticket.
constexpr std::string_view kGameSignature{"GAME", 4};
// Three 16-bit values: the highest main number, the second drum's count and its highest number.
constexpr size_t kGameValuesBytes = 6;

// A gameHighest of 0 means the set has no game, and its file then ends after the bonus data.
bool UsesGameLayout(const TicketSet& set) { return set.gameHighest != 0; }

size_t ExtraNumberCount(const WheelHeader& header, int extraCount) {
  return extraCount > 0 ? BonusCount(header) * static_cast<size_t>(extraCount) : 0;
}

// The values of a game: the highest number p..99, a second drum of 0, 1 or
// 2 numbers of count..99 (0 and 0 without one), each ticket's second-drum
// numbers in 1..M and none twice.
Status CheckGameValues(const WheelHeader& header, int highest, int extraCount, int extraHighest,
                       const std::vector<int16_t>& extra) {
  // A ticket of p different numbers needs at least p to choose from, so with 6 numbers per ticket
  // a highest number of 5 is refused.
  if (highest < header.numbersPerTicket || highest > kHighestGameNumber) {
    return Status::Fail(Format("its game part gives the highest number %d, where %d to %d are possible", highest,
                               header.numbersPerTicket, kHighestGameNumber));
  }
  const bool plainDrum = extraCount == 0 && extraHighest == 0;
  // A drum is either absent, with both values 0, or complete; a count without a highest number, or
  // the reverse, is refused.
  if (!plainDrum && (extraCount < 1 || extraCount > kMaxExtraNumbers || extraHighest < extraCount ||
                     extraHighest > kHighestExtraNumber)) {
    return Status::Fail(Format("its game part gives a second drum of %d numbers of %d, which no game draws",
                               extraCount, extraHighest));
  }
  // This is 0 without a second drum. The divisions below are then never reached, because both
  // callers pass an empty list in that case.
  const size_t c = static_cast<size_t>(extraCount);
  for (size_t at = 0; at < extra.size(); ++at) {
    const size_t ticket = at / c + 1;
    const int number = extra[at];
    if (number < 1 || number > extraHighest) {
      return Status::Fail(Format("ticket %zu holds the second-drum number %d, where 1 to %d are possible", ticket,
                                 number, extraHighest));
    }
    // Position 1 within a ticket is its second number, compared with the first; with one number
    // per ticket the remainder is always 0 and nothing is compared.
    if (at % c == 1 && extra[at - 1] == number) {
      return Status::Fail(Format("ticket %zu holds the second-drum number %d twice", ticket, number));
    }
  }
  return Status::Ok();
}

// At least one ticket, every number in 1..highest and none twice within a ticket.
Status CheckTickets(const WheelHeader& header, const std::vector<int16_t>& tickets,
                    int highest = kHighestTicketNumber) {
  if (header.ticketCount == 0) return Status::Fail(HoldsNoTickets());
  const size_t p = static_cast<size_t>(header.numbersPerTicket);
  for (size_t at = 0; at < tickets.size(); ++at) {
    const size_t ticket = at / p + 1;
    const int number = tickets[at];
    if (number < 1 || number > highest) {
      return Status::Fail(TicketNumberImpossible(ticket, number, highest));
    }
    // Compares with the earlier numbers of the same ticket only. With p = 6, position 8 belongs to
    // ticket 2, and the scan starts at 8 - 2 = 6.
    for (size_t before = at - at % p; before < at; ++before) {
      if (tickets[before] == number) return Status::Fail(TicketNumberTwice(ticket, number));
    }
  }
  return Status::Ok();
}

}  // namespace

// Does no checking of its own: arrays shorter than the header announces are filled up with zeros,
// and longer ones are cut. WriteTicketFile tests the sizes first, so that padding does not reach a
// file written through it.
std::string EncodeTicketFile(const TicketSet& set) {
  ByteWriter out;
  EncodeWheelHeader(set.header, out);
  for (int16_t number : set.chosenNumbers) out.PutInt16(number);
  // Exactly what the header announces, so the file always reads back whole.
  const size_t count = TicketNumberCount(set.header);
  for (size_t i = 0; i < count; ++i) out.PutInt16(i < set.tickets.size() ? set.tickets[i] : 0);
  const bool bonus = set.hasBonus != 0;
  out.PutInt16(bonus ? 1 : 0);
  if (bonus) {
    const size_t bonusCount = BonusCount(set.header);
    for (size_t i = 0; i < bonusCount; ++i) {
      out.PutInt16(i < set.bonusNumbers.size() ? set.bonusNumbers[i] : 0);
    }
  }
  if (UsesGameLayout(set)) {
    out.PutBytes(kGameSignature);
    out.PutInt16(set.gameHighest);
    out.PutInt16(set.extraCount);
    out.PutInt16(set.extraHighest);
    // The amount follows the header's ticket count, not the array's length, since the decoder
    // works out the size of the game part in the same way.
    const size_t extraCount = ExtraNumberCount(set.header, set.extraCount);
    for (size_t i = 0; i < extraCount; ++i) out.PutInt16(i < set.extraNumbers.size() ? set.extraNumbers[i] : 0);
  }
  return out.Take();
}

// Everything is read into locals and moved into the set after the last check, so a refused file
// leaves the caller's set untouched. The set's modified mark is not changed here.
Status DecodeTicketFile(std::string_view bytes, TicketSet& set) {
  ByteReader in(bytes);
  WheelHeader header;
  if (!DecodeWheelHeader(in, header)) {
    return Status::Fail(TooShortForHeader(bytes.size()));
  }
  if (Status shape = CheckWheelHeader(header); !shape) return shape;
  const size_t count = TicketNumberCount(header);
  // Chosen numbers, tickets and the bonus flag must all be there.
  const size_t needed = kWheelHeaderSize + kChosenBytes + 2 * count + 2;
  if (bytes.size() < needed) {
    return Status::Fail(ShorterThanItsHeader(bytes.size(), needed, header.ticketCount, header.numbersPerTicket));
  }
  std::array<int16_t, 60> chosen{};
  for (auto& number : chosen) in.GetInt16(number);
  std::vector<int16_t> tickets(count);
  for (auto& number : tickets) in.GetInt16(number);
  // A file of the game layout says so after its bonus numbers; the numbers
  // are checked against its game.
  const std::string_view rest = bytes.substr(in.position());
  const bool flagSet = rest.size() >= 2 && (rest[0] != 0 || rest[1] != 0);
  // Where a game part would start, counted from the flag: 2 without bonus numbers, or 2 + 20 = 22
  // with 10 tickets that have them.
  const size_t gameAt = 2 + (flagSet ? 2 * BonusCount(header) : 0);
  // The size test comes first because substr throws when its start lies past the end. A file cut
  // short inside its bonus numbers counts as having no game part and is refused further down.
  const bool isGame = rest.size() >= gameAt && rest.substr(gameAt).substr(0, kGameSignature.size()) == kGameSignature;
  int16_t gameHighest = 0;
  int16_t extraCount = 0;
  int16_t extraHighest = 0;
  std::vector<int16_t> extra;
  if (isGame) {
    ByteReader game(rest.substr(gameAt + kGameSignature.size()));
    if (!game.GetInt16(gameHighest) || !game.GetInt16(extraCount) || !game.GetInt16(extraHighest)) {
      return Status::Fail(Format("it is %zu bytes long and ends inside its game part", bytes.size()));
    }
    // A count outside the possible range is taken as 0 here, so it never sizes the array;
    // CheckGameValues still sees the real value and refuses it.
    const size_t extraValues = extraCount > 0 && extraCount <= kMaxExtraNumbers
                                   ? ExtraNumberCount(header, extraCount)
                                   : 0;
    // The game part must fill the rest of the file exactly. For 10 tickets with 2 second-drum
    // numbers each, 40 bytes must follow the three values.
    if (game.remaining() != 2 * extraValues) {
      return Status::Fail(Format("it is %zu bytes long, where its game part needs %zu", bytes.size(),
                                 in.position() + gameAt + kGameSignature.size() + kGameValuesBytes + 2 * extraValues));
    }
    extra.resize(extraValues);
    for (auto& number : extra) game.GetInt16(number);
    if (Status values = CheckGameValues(header, gameHighest, extraCount, extraHighest, extra); !values) return values;
  }
  if (Status numbers = CheckTickets(header, tickets, isGame ? gameHighest : kHighestTicketNumber); !numbers) {
    return numbers;
  }
  // The reader still stands at the flag, since the look-ahead worked on its own view of the bytes.
  int16_t flag = 0;
  in.GetInt16(flag);
  std::vector<int16_t> bonus;
  if (flag != 0) {
    const size_t bonusCount = BonusCount(header);
    // Counts whole 16-bit values left, so an odd trailing byte does not pass for a number.
    if (in.remaining() / 2 < bonusCount) {
      return Status::Fail(ShorterThanItsBonusNumbers(bytes.size(), needed + 2 * bonusCount, header.ticketCount,
                                                     header.numbersPerTicket));
    }
    bonus.resize(bonusCount);
    for (auto& number : bonus) in.GetInt16(number);
    if (Status numbers = CheckBonusNumbers(bonus); !numbers) return numbers;
  }
  // Bytes after the last value (or after the game part, which runs to the
  // end) would be lost at the next save: such a file is not one this format
  // makes.
  const size_t gamePartBytes = isGame ? rest.size() - gameAt : 0;
  if (in.remaining() != gamePartBytes) {
    return Status::Fail(LongerThanItsHeader(bytes.size(), bytes.size() - in.remaining(), header.ticketCount,
                                            header.numbersPerTicket, flag != 0));
  }
  set.header = std::move(header);
  set.chosenNumbers = chosen;
  set.tickets = std::move(tickets);
  set.bonusNumbers = std::move(bonus);
  // Any nonzero flag is accepted and stored as 1.
  set.hasBonus = flag != 0 ? 1 : 0;
  set.gameHighest = gameHighest;
  set.extraCount = extraCount;
  set.extraHighest = extraHighest;
  set.extraNumbers = std::move(extra);
  return Status::Ok();
}

Status ReadTicketFile(const std::string& path, TicketSet& set) {
  return ReadFileWith(kTicketFileKind, path, [&](std::string_view bytes) { return DecodeTicketFile(bytes, set); });
}

// Checks run from the header outwards: its shape first, then the array sizes derived from it, then
// the values. The later checks index by those sizes, so the order matters. Nothing is written
// until all have passed.
Status WriteTicketFile(const std::string& path, const TicketSet& set, FileStamp* stamp) {
  // Never write a file that would be refused or misread when read back.
  const auto refused = [&](const std::string& detail) {
    return Status::Fail(NotWritten(path, "ticket set", detail));
  };
  if (Status shape = CheckWheelHeader(set.header); !shape) return refused(shape.reason());
  // EncodeTicketFile would hide a mismatch by padding or cutting, so it has to be caught here.
  if (set.tickets.size() != TicketNumberCount(set.header)) {
    return refused(FewerRowsThanItsHeader(set.tickets.size() / static_cast<size_t>(set.header.numbersPerTicket),
                                          static_cast<size_t>(set.header.ticketCount)));
  }
  const int highest = UsesGameLayout(set) ? set.gameHighest : kHighestTicketNumber;
  if (Status numbers = CheckTickets(set.header, set.tickets, highest); !numbers) return refused(numbers.reason());
  if (UsesGameLayout(set)) {
    if (set.extraNumbers.size() != ExtraNumberCount(set.header, set.extraCount)) {
      return refused(Format("it has %zu second-drum numbers for %d tickets of %d", set.extraNumbers.size(),
                            set.header.ticketCount, set.extraCount));
    }
    if (Status values = CheckGameValues(set.header, set.gameHighest, set.extraCount, set.extraHighest,
                                        set.extraNumbers);
        !values) {
      return refused(values.reason());
    }
  } else if (set.extraCount != 0 || !set.extraNumbers.empty()) {
    return refused("it has second-drum numbers but no game");
  }
  // Missing bonus numbers would be encoded as 0, which CheckBonusNumbers refuses when the file is
  // read.
  if (set.hasBonus != 0 && set.bonusNumbers.size() != BonusCount(set.header)) {
    return refused(BonusCountWrong(set.bonusNumbers.size(), set.header.ticketCount));
  }
  if (set.hasBonus != 0) {
    if (Status bonus = CheckBonusNumbers(set.bonusNumbers); !bonus) return refused(bonus.reason());
  }
  return WriteFileAtomically(path, EncodeTicketFile(set), stamp);
}

}  // namespace pelmora
