#include "tickets/ticket_file.h"

#include <cstddef>
#include <system_error>
#include <vector>

#include "common/byte_io.h"
#include "common/file_io.h"
#include "common/refusal_texts.h"
#include "common/text_format.h"
#include "wheels/wheel_header.h"

namespace pelmora {

namespace {

constexpr size_t kChosenBytes = 2 * 60;

size_t TicketNumberCount(const WheelHeader& header) {
  if (header.ticketCount <= 0 || header.numbersPerTicket <= 0) return 0;
  return static_cast<size_t>(header.ticketCount) * static_cast<size_t>(header.numbersPerTicket);
}

size_t BonusCount(const WheelHeader& header) {
  return header.ticketCount > 0 ? static_cast<size_t>(header.ticketCount) : 0;
}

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

// At least one ticket, every number in 1..60 and none twice within a ticket.
Status CheckTickets(const WheelHeader& header, const std::vector<int16_t>& tickets) {
  if (header.ticketCount == 0) return Status::Fail(HoldsNoTickets());
  const size_t p = static_cast<size_t>(header.numbersPerTicket);
  for (size_t at = 0; at < tickets.size(); ++at) {
    const size_t ticket = at / p + 1;
    const int number = tickets[at];
    if (number < 1 || number > kHighestTicketNumber) {
      return Status::Fail(TicketNumberImpossible(ticket, number, kHighestTicketNumber));
    }
    for (size_t before = at - at % p; before < at; ++before) {
      if (tickets[before] == number) return Status::Fail(TicketNumberTwice(ticket, number));
    }
  }
  return Status::Ok();
}

}  // namespace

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
  return out.Take();
}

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
  if (Status numbers = CheckTickets(header, tickets); !numbers) return numbers;
  int16_t flag = 0;
  in.GetInt16(flag);
  std::vector<int16_t> bonus;
  if (flag != 0) {
    const size_t bonusCount = BonusCount(header);
    if (in.remaining() / 2 < bonusCount) {
      return Status::Fail(ShorterThanItsBonusNumbers(bytes.size(), needed + 2 * bonusCount, header.ticketCount,
                                                     header.numbersPerTicket));
    }
    bonus.resize(bonusCount);
    for (auto& number : bonus) in.GetInt16(number);
    if (Status numbers = CheckBonusNumbers(bonus); !numbers) return numbers;
  }
  // Bytes after the last value would be lost at the next save: such a file
  // is not one this format makes.
  if (in.remaining() != 0) {
    return Status::Fail(LongerThanItsHeader(bytes.size(), bytes.size() - in.remaining(), header.ticketCount,
                                            header.numbersPerTicket, flag != 0));
  }
  set.header = std::move(header);
  set.chosenNumbers = chosen;
  set.tickets = std::move(tickets);
  set.bonusNumbers = std::move(bonus);
  set.hasBonus = flag != 0 ? 1 : 0;
  return Status::Ok();
}

Status ReadTicketFile(const std::string& path, TicketSet& set) {
  return ReadFileWith(kTicketFileKind, path, [&](std::string_view bytes) { return DecodeTicketFile(bytes, set); });
}

Status WriteTicketFile(const std::string& path, const TicketSet& set, FileStamp* stamp) {
  // Never write a file that would be refused or misread when read back.
  const auto refused = [&](const std::string& detail) {
    return Status::Fail(NotWritten(path, "ticket set", detail));
  };
  if (Status shape = CheckWheelHeader(set.header); !shape) return refused(shape.reason());
  if (set.tickets.size() != TicketNumberCount(set.header)) {
    return refused(FewerRowsThanItsHeader(set.tickets.size() / static_cast<size_t>(set.header.numbersPerTicket),
                                          static_cast<size_t>(set.header.ticketCount)));
  }
  if (Status numbers = CheckTickets(set.header, set.tickets); !numbers) return refused(numbers.reason());
  if (set.hasBonus != 0 && set.bonusNumbers.size() != BonusCount(set.header)) {
    return refused(BonusCountWrong(set.bonusNumbers.size(), set.header.ticketCount));
  }
  if (set.hasBonus != 0) {
    if (Status bonus = CheckBonusNumbers(set.bonusNumbers); !bonus) return refused(bonus.reason());
  }
  return WriteFileAtomically(path, EncodeTicketFile(set), stamp);
}

}  // namespace pelmora
