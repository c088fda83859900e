#include "tickets/ticket_file.h"

#include <cstddef>
#include <system_error>
#include <vector>

#include "common/byte_io.h"
#include "common/file_io.h"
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

std::string InFile(const std::string& path, const std::string& reason) {
  return AboutFile("ticket file", path, reason);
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
    return Status::Fail(Format("%zu bytes, shorter than the %zu-byte header", bytes.size(),
                               kWheelHeaderSize));
  }
  if (Status shape = CheckWheelHeader(header); !shape) return shape;
  const size_t count = TicketNumberCount(header);
  // Chosen numbers, tickets and the bonus flag must all be there.
  const size_t needed = kWheelHeaderSize + kChosenBytes + 2 * count + 2;
  if (bytes.size() < needed) {
    return Status::Fail(Format("%zu bytes, shorter than the %zu its header promises for %d tickets of %d",
                               bytes.size(), needed, header.ticketCount, header.numbersPerTicket));
  }
  std::array<int16_t, 60> chosen{};
  for (auto& number : chosen) in.GetInt16(number);
  std::vector<int16_t> tickets(count);
  for (auto& number : tickets) in.GetInt16(number);
  int16_t flag = 0;
  in.GetInt16(flag);
  std::vector<int16_t> bonus;
  if (flag != 0) {
    const size_t bonusCount = BonusCount(header);
    if (in.remaining() / 2 < bonusCount) {
      return Status::Fail(Format("%zu bytes, shorter than the %zu its header promises with bonus numbers",
                                 bytes.size(), needed + 2 * bonusCount));
    }
    bonus.resize(bonusCount);
    for (auto& number : bonus) in.GetInt16(number);
  }
  // Bytes after the last value carry nothing and are left alone.
  set.header = std::move(header);
  set.chosenNumbers = chosen;
  set.tickets = std::move(tickets);
  set.bonusNumbers = std::move(bonus);
  set.hasBonus = flag != 0 ? 1 : 0;
  return Status::Ok();
}

Status ReadTicketFile(const std::string& path, TicketSet& set) {
  return ReadFileWith("ticket file", path, [&](std::string_view bytes) { return DecodeTicketFile(bytes, set); });
}

Status WriteTicketFile(const std::string& path, const TicketSet& set) {
  // Never write a file that would be refused or misread when read back.
  if (Status shape = CheckWheelHeader(set.header); !shape) {
    return Status::Fail(InFile(path, "not written: " + shape.reason()));
  }
  if (set.tickets.size() != TicketNumberCount(set.header)) {
    return Status::Fail(InFile(path, Format("not written: %zu numbers for %d tickets of %d",
                                            set.tickets.size(), set.header.ticketCount,
                                            set.header.numbersPerTicket)));
  }
  if (set.hasBonus != 0 && set.bonusNumbers.size() != BonusCount(set.header)) {
    return Status::Fail(InFile(path, Format("not written: %zu bonus numbers for %d tickets",
                                            set.bonusNumbers.size(), set.header.ticketCount)));
  }
  return WriteFileAtomically(path, EncodeTicketFile(set));
}

}  // namespace pelmora
