// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a PDF back with the poppler tools (pdfinfo, pdftotext): its pages,
// its words with their boxes, its lines of text.
#include <string>
#include <vector>

namespace pelmora::testing {

struct PdfWord {
  int page = 0;  // from 0
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points from the page's top-left corner
  std::string text;
};

// False, with a note on standard error, when pdftotext is not installed.
bool HavePdfTools();
int PdfPageCount(const std::string& path);
std::vector<PdfWord> PdfWords(const std::string& path);
// Each page's lines: the words of one line (the same top) joined by a
// blank, top to bottom.
std::vector<std::vector<std::string>> PdfLines(const std::string& path);

}  // namespace pelmora::testing
