// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A table printed over as many pages as it needs: a title and heading lines
// on every page, the column headings over every page's rows, a page number
// at the foot of each page. A table wider than the page is cut into bands of
// whole columns, each band printed after the other with the row labels
// repeated. Everything is drawn inside the rectangle given.
#include <optional>
#include <string>
#include <vector>

#include "common/status.h"
#include "platform/canvas.h"
#include "platform/printer.h"

namespace pelmora {

// Text drawn piece after piece on one line, each in its colour.
struct PrintPiece {
  std::string text;
  Rgb color = kBlack;
};
using PrintLine = std::vector<PrintPiece>;

struct PrintRow {
  std::string label;
  std::vector<std::string> cells;
  // The colour of each cell; missing ones are the row's colour.
  std::vector<Rgb> cellColors;
  Rgb color = kBlack;
};

struct PrintTable {
  std::string title;
  std::vector<std::string> heading;  // under the title, on every page
  std::string labelHeading;          // over the row labels
  std::vector<std::string> columns;  // the column headings
  // Columns whose cells start at the column's left; the others are set
  // against its right edge, as numbers are.
  std::vector<bool> leftAligned;
  std::vector<PrintRow> rows;
  // Under a rule after the rows of every band.
  std::optional<PrintRow> totals;
  // After the last band, one blank line below it.
  std::vector<PrintLine> closing;
  // A row with nothing in a band's columns is left out of that band (the
  // empty half of a triangular table).
  bool leaveOutBlankRows = false;
};

// "Page %d of %d", at the right of each page's last line.
std::string PageNumberText(int page, int pages);

struct TablePageLayout {
  int lineHeight = 0;
  int gap = 0;          // between two columns: the width of two blanks
  int labelWidth = 0;   // the label column
  std::vector<int> columnWidths;
  struct Band {
    int first = 0;  // columns first..end-1
    int end = 0;
  };
  std::vector<Band> bands;
  // What a body line of a page holds.
  enum LineKind { Row, Totals, Blank, Closing };
  struct Line {
    LineKind kind = Row;
    int index = 0;  // the row, or the closing line
  };
  struct Page {
    int band = 0;
    std::vector<Line> lines;
  };
  std::vector<Page> pages;
  int headLines = 0;  // title, heading, column headings
  int bodyLines = 0;  // lines per page below them, the page number's excluded
};

// Refuses a page too narrow for the label column and one column (or for the
// title, a heading or a closing line), or too short for one row.
Status LayOutTablePages(const PrintTable& table, Canvas& canvas, const PageRect& area, TablePageLayout& layout);
// Draws page `page` (from 1) of a layout made for the same area.
void DrawTablePage(const PrintTable& table, const TablePageLayout& layout, Canvas& canvas, int page,
                   const PageRect& area);

class TablePrintout final : public Printout {
 public:
  TablePrintout(std::string jobTitle, PrintTable table) : jobTitle_(std::move(jobTitle)), table_(std::move(table)) {}
  std::string Title() const override { return jobTitle_; }
  Status BeginPrinting(Canvas& canvas, const PageRect& area) override;
  void PrintPage(Canvas& canvas, int page, const PageRect& area) override;
  bool HasNextPage() override { return morePages_; }

  const PrintTable& table() const { return table_; }
  const TablePageLayout& layout() const { return layout_; }

 private:
  Status LayOut(Canvas& canvas, const PageRect& area);

  std::string jobTitle_;
  PrintTable table_;
  TablePageLayout layout_;
  std::optional<PageRect> laidOutFor_;
  Status layoutStatus_;
  bool morePages_ = false;
};

}  // namespace pelmora
