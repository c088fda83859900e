// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printing a wheel header and rows of numbers, shared by ticket show and wheel show.
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "wheels/wheel_header.h"

namespace pelmora::cli {

// Text from a file as a JSON string: bytes that are not UTF-8 become U+FFFD,
// so a description written in another code page still prints.
inline nlohmann::json JsonText(const std::string& text) {
  return nlohmann::json::parse(
      nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// A window's line as every list of pelmora-cli prints it: its fields parted
// by real tabs, as the window's tab stops part them.
inline const std::string& ListLine(const std::string& text) { return text; }

// A header field as the file holds it: 16 bits without sign.
inline unsigned HeaderField(int16_t field) { return static_cast<uint16_t>(field); }

inline nlohmann::json HeaderJson(const WheelHeader& header) {
  return {{"description", JsonText(header.description)},
          {"numbersToWheel", HeaderField(header.numbersToWheel)},
          {"ticketCount", HeaderField(header.ticketCount)},
          {"guaranteeMatch", HeaderField(header.guaranteeMatch)},
          {"numbersPerTicket", HeaderField(header.numbersPerTicket)},
          {"guaranteeIf", HeaderField(header.guaranteeIf)}};
}

inline void PrintHeaderText(const WheelHeader& header) {
  std::cout << "description: " << header.description << "\n";
  std::cout << "numbersToWheel: " << HeaderField(header.numbersToWheel) << "\n";
  std::cout << "ticketCount: " << HeaderField(header.ticketCount) << "\n";
  std::cout << "guaranteeMatch: " << HeaderField(header.guaranteeMatch) << "\n";
  std::cout << "numbersPerTicket: " << HeaderField(header.numbersPerTicket) << "\n";
  std::cout << "guaranteeIf: " << HeaderField(header.guaranteeIf) << "\n";
  std::cout << "guarantee: " << HeaderField(header.guaranteeMatch) << " out of "
            << HeaderField(header.numbersPerTicket) << " if " << HeaderField(header.guaranteeIf) << "\n";
}

// Row after row of `width` values.
inline std::vector<std::vector<int16_t>> SplitRows(const std::vector<int16_t>& values, int width) {
  std::vector<std::vector<int16_t>> rows;
  if (width <= 0) return rows;
  const auto w = static_cast<size_t>(width);
  for (size_t at = 0; at + w <= values.size(); at += w) {
    rows.emplace_back(values.begin() + static_cast<std::ptrdiff_t>(at),
                      values.begin() + static_cast<std::ptrdiff_t>(at + w));
  }
  return rows;
}

inline std::string JoinNumbers(const std::vector<int16_t>& numbers) {
  std::string text;
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) text += ' ';
    text += std::to_string(numbers[i]);
  }
  return text;
}

}  // namespace pelmora::cli
