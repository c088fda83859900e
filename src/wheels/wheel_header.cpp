// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/wheel_header.h"

#include <algorithm>
#include <cstdint>

#include "common/refusal_texts.h"
#include "common/text_format.h"

namespace pelmora {

// Converts a wheel header to and from its 35 bytes: 25 for the description and two for each of
// five numbers, in the same order both ways. Decoding accepts whatever values it finds;
// CheckWheelHeader judges them afterwards, before the counts are used to size the rows.
void EncodeWheelHeader(const WheelHeader& header, ByteWriter& out) {
  // At most 24 characters, always followed by at least one NUL.
  std::string_view text = header.description;
  // The text ends at its first NUL, as it does when read back. The result needs a name because
  // text becomes a view into it.
  const std::string cut = CutToLength(text.substr(0, text.find('\0')), kDescriptionBytes - 1);
  text = cut;
  std::string field(kDescriptionBytes, '\0');
  field.replace(0, text.size(), text);
  out.PutBytes(field);
  out.PutInt16(header.numbersToWheel);
  out.PutInt16(header.ticketCount);
  out.PutInt16(header.guaranteeMatch);
  out.PutInt16(header.numbersPerTicket);
  out.PutInt16(header.guaranteeIf);
}

bool DecodeWheelHeader(ByteReader& in, WheelHeader& header) {
  // This one test covers the reads below, whose results are not looked at.
  if (in.remaining() < kWheelHeaderSize) return false;
  std::string_view field;
  WheelHeader read;
  in.GetBytes(kDescriptionBytes, field);
  // With no NUL, find gives npos and min picks 24, so the last byte is dropped.
  read.description = std::string(field.substr(0, std::min(field.find('\0'), kDescriptionBytes - 1)));
  in.GetInt16(read.numbersToWheel);
  in.GetInt16(read.ticketCount);
  in.GetInt16(read.guaranteeMatch);
  in.GetInt16(read.numbersPerTicket);
  in.GetInt16(read.guaranteeIf);
  header = std::move(read);
  return true;
}

Status CheckWheelHeader(const WheelHeader& header) {
  // The fields are unsigned in the file: what reads as negative here is a
  // value above 32767 there, and is named as such.
  const auto inFile = [](int16_t field) { return static_cast<int>(static_cast<uint16_t>(field)); };
  if (header.numbersPerTicket < 5 || header.numbersPerTicket > 7) {
    return Status::Fail(TicketSizeImpossible(inFile(header.numbersPerTicket)));
  }
  // Zero tickets pass; such a wheel file is just its header.
  if (header.ticketCount < 0) return Status::Fail(TicketCountImpossible(inFile(header.ticketCount)));
  if (header.numbersToWheel < 0 || header.numbersToWheel > kMaxNumbersToWheel) {
    return Status::Fail(WheeledCountImpossible(inFile(header.numbersToWheel), kMaxNumbersToWheel));
  }
  return Status::Ok();
}

}  // namespace pelmora
