// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Real pick-6 drawings with a bonus, read from the reference CSV files
// (a date column, six numbers, the bonus) into a newest-first DrawDatabase.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "history/draw_database.h"

namespace pelmora::testing {

namespace real_draws_detail {

inline std::vector<std::string> SplitCsv(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (char ch : line) {
    if (ch == '"') {
      quoted = !quoted;
    } else if (ch == ',' && !quoted) {
      fields.push_back(field);
      field.clear();
    } else if (ch != '\r') {
      field += ch;
    }
  }
  fields.push_back(field);
  return fields;
}

// "June 12, 1982" (month names by their first three letters) or "29/01/2025".
inline DrawDate ParseCsvDate(const std::string& text) {
  DrawDate date;
  if (!text.empty() && std::isalpha(static_cast<unsigned char>(text[0]))) {
    static const char* const kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                          "jul", "aug", "sep", "oct", "nov", "dec"};
    std::string head = text.substr(0, 3);
    for (auto& ch : head) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (int m = 0; m < 12; ++m) {
      if (head == kMonths[m]) date.month = static_cast<int8_t>(m + 1);
    }
    int day = 0;
    int year = 0;
    std::istringstream rest(text.substr(text.find(' ') + 1));
    char comma = 0;
    rest >> day >> comma >> year;
    date.day = static_cast<int8_t>(day);
    date.year = static_cast<int16_t>(year % 100);
  } else {
    int day = 0;
    int month = 0;
    int year = 0;
    char slash = 0;
    std::istringstream in(text);
    in >> day >> slash >> month >> slash >> year;
    date.day = static_cast<int8_t>(day);
    date.month = static_cast<int8_t>(month);
    date.year = static_cast<int16_t>(year % 100);
  }
  return date;
}

}  // namespace real_draws_detail

// Every line after the header becomes a drawing; the table is put newest
// first by the order of the file (`newestFirst` tells which end is newest).
inline DrawDatabase ReadRealDraws(const std::string& path, bool newestFirst, int highest) {
  DrawDatabase db;
  db.name = "Real drawings";
  db.kind = 6;
  db.numbersInLotto = static_cast<int16_t>(highest);
  db.hasBonus = 1;
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    const auto fields = real_draws_detail::SplitCsv(line);
    if (fields.size() < 8) continue;
    DrawRecord record;
    record.date = real_draws_detail::ParseCsvDate(fields[0]);
    for (size_t k = 0; k < 6; ++k) record.numbers[k] = static_cast<int16_t>(std::stoi(fields[k + 1]));
    record.bonus = static_cast<int16_t>(std::stoi(fields[7]));
    db.draws.push_back(record);
  }
  if (!newestFirst) std::reverse(db.draws.begin(), db.draws.end());
  return db;
}

}  // namespace pelmora::testing
