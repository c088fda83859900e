// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/pdf_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <regex>

namespace pelmora::testing {

namespace {

// Shells out to pdfinfo and pdftotext and turns what they print into a page count, words with
// their boxes, and lines of text. Each command goes through a shell, so the path is quoted first
// and the whole output is collected before it is parsed. The lines are built from the words, which
// are sorted by page, top and left edge.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// A command that can't be started gives the same empty string as one that prints nothing, so
// callers see no page count or no words.
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  ::pclose(pipe);
  return out;
}

std::string Unescape(std::string text) {
  const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                                          {"&#39;", "'"}, {"&amp;", "&"}};
  // "&amp;" comes last: "&amp;lt;" must end as the text "&lt;", and would become "<" if the
  // ampersand were restored first.
  for (const auto& [from, to] : entities) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
      text.replace(at, std::string(from).size(), to);
    }
  }
  return text;
}

}  // namespace

bool HavePdfTools() {
  if (std::system("pdftotext -v >/dev/null 2>&1") == 0 && std::system("pdfinfo -v >/dev/null 2>&1") == 0) {
    return true;
  }
  std::cerr << "pdftotext and pdfinfo (poppler-utils) are needed to read the printed PDF files\n";
  return false;
}

int PdfPageCount(const std::string& path) {
  const std::string info = Output("pdfinfo " + Quoted(path) + " 2>/dev/null");
  std::smatch match;
  // -1 also stands for a file pdfinfo could not read, since its errors are discarded.
  if (!std::regex_search(info, match, std::regex("Pages:\\s+(\\d+)"))) return -1;
  return std::stoi(match[1]);
}

std::vector<PdfWord> PdfWords(const std::string& path) {
  const std::string html = Output("pdftotext -bbox " + Quoted(path) + " - 2>/dev/null");
  std::vector<PdfWord> words;
  // Each page tag raises this before the page's words arrive, so the first page is 0.
  int page = -1;
  const std::regex pattern(
      "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), pattern); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    if (m.str(0) == "<page ") {
      ++page;
      continue;
    }
    words.push_back({page, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), Unescape(m[5])});
  }
  return words;
}

std::vector<std::vector<std::string>> PdfLines(const std::string& path) {
  std::vector<PdfWord> words = PdfWords(path);
  std::vector<std::vector<std::string>> pages;
  std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
    if (a.page != b.page) return a.page < b.page;
    if (a.yMin != b.yMin) return a.yMin < b.yMin;
    return a.xMin < b.xMin;
  });
  double lineTop = -1;
  for (const PdfWord& word : words) {
    // Pages without words before this one get an empty entry, keeping the index equal to the page
    // number; wordless pages at the end get none.
    while (static_cast<int>(pages.size()) <= word.page) {
      pages.emplace_back();
      lineTop = -1;
    }
    auto& lines = pages[static_cast<size_t>(word.page)];
    // Tops are compared exactly: words at 72, 72 and 90 make two lines.
    if (lines.empty() || word.yMin != lineTop) {
      lines.push_back(word.text);
      lineTop = word.yMin;
    } else {
      lines.back() += " " + word.text;
    }
  }
  return pages;
}

}  // namespace pelmora::testing
