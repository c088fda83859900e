// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/table_printout.h"

#include <algorithm>

#include "common/text_format.h"

namespace pelmora {

namespace {

// Measures a table with the canvas's own font, cuts its columns into bands and its rows into
// pages, and then draws a page from that stored plan. LayOutTablePages does the measuring and
// decides which lines each page holds; DrawTablePage only follows those decisions, so it needs a
// layout made for the same table, font and area. TablePrintout joins the two: BeginPrinting makes
// a fresh layout, PrintPage reuses it while the area stays the same, and HasNextPage reports what
// the last PrintPage found.
constexpr const char* kLineSample = "abcdefgHIWJ";
// Room between the column headings and their rule, and under the rule.
constexpr int kRuleSpace = 3;

int Width(Canvas& canvas, const std::string& text) { return text.empty() ? 0 : canvas.TextExtent(text).width; }

int LineWidth(Canvas& canvas, const PrintLine& line) {
  int width = 0;
  for (const PrintPiece& piece : line) width += Width(canvas, piece.text);
  return width;
}

// A row may hold fewer cells than the table has columns; the absent ones read as empty. The static
// string gives the returned reference something that outlives the call.
const std::string& CellOf(const PrintRow& row, size_t column) {
  static const std::string kEmpty;
  return column < row.cells.size() ? row.cells[column] : kEmpty;
}

bool LeftAligned(const PrintTable& table, size_t column) {
  return column < table.leftAligned.size() && table.leftAligned[column];
}

// Looks only at the band's cells, not at the label, so a labelled row can still count as blank. A
// band without columns makes the result true.
bool BlankIn(const PrintRow& row, const TablePageLayout::Band& band) {
  for (int c = band.first; c < band.end; ++c) {
    if (!CellOf(row, static_cast<size_t>(c)).empty()) return false;
  }
  return true;
}

}  // namespace

std::string PageNumberText(int page, int pages) { return Format("Page %d of %d", page, pages); }

Status LayOutTablePages(const PrintTable& table, Canvas& canvas, const PageRect& area, TablePageLayout& layout) {
  layout = TablePageLayout{};
  layout.lineHeight = canvas.TextExtent(kLineSample).height;
  layout.gap = Width(canvas, "  ");
  const int lh = layout.lineHeight;
  // The line height is a divisor further down, so zero has to be refused here.
  if (lh <= 0) return Status::Fail("The page is too short for the table.");

  layout.labelWidth = Width(canvas, table.labelHeading);
  for (const PrintRow& row : table.rows) layout.labelWidth = std::max(layout.labelWidth, Width(canvas, row.label));
  if (table.totals) layout.labelWidth = std::max(layout.labelWidth, Width(canvas, table.totals->label));
  const size_t columns = table.columns.size();
  layout.columnWidths.assign(columns, 0);
  for (size_t c = 0; c < columns; ++c) {
    int width = Width(canvas, table.columns[c]);
    // Rows and totals from the whole table are measured, not just those of one page, so a column
    // keeps its width from page to page.
    for (const PrintRow& row : table.rows) width = std::max(width, Width(canvas, CellOf(row, c)));
    if (table.totals) width = std::max(width, Width(canvas, CellOf(*table.totals, c)));
    layout.columnWidths[c] = width;
  }

  // Whole columns to a band, as many as the width holds.
  int widest = std::max(Width(canvas, table.title), Width(canvas, PageNumberText(999, 999)));
  for (const std::string& line : table.heading) widest = std::max(widest, Width(canvas, line));
  for (const PrintLine& line : table.closing) widest = std::max(widest, LineWidth(canvas, line));
  // The number of pages is not known yet, so the page number is measured with three-digit figures.
  if (widest > area.width()) return Status::Fail("The page is too narrow for the table's headings.");
  TablePageLayout::Band band;
  int x = layout.labelWidth;
  for (size_t c = 0; c < columns; ++c) {
    const int need = layout.gap + layout.columnWidths[c];
    // A full band is closed and the column starts the next one, after the repeated labels. With
    // labels 100 wide, a gap of 10, columns of 90 and a page of 400, x runs 200, 300, 400; the
    // fourth column would reach 500, so the bands are 0..2 and 3 onwards. The second condition
    // keeps an empty band from being stored.
    if (x + need > area.width() && band.end > band.first) {
      layout.bands.push_back(band);
      band.first = band.end;
      x = layout.labelWidth;
    }
    // Tested again after the possible new band: a column that does not fit beside the labels alone
    // fits nowhere.
    if (x + need > area.width()) return Status::Fail("The page is too narrow for a column of the table.");
    x += need;
    band.end = static_cast<int>(c) + 1;
  }
  layout.bands.push_back(band);

  layout.headLines = 2 + static_cast<int>(table.heading.size());
  // The last lh taken off is the page number's line. With a height of 960, lines of 16 and two
  // heading lines, headLines is 4 and (960 - 64 - 6 - 16) / 16 gives 54 lines.
  layout.bodyLines = (area.height() - layout.headLines * lh - 2 * kRuleSpace - lh) / lh;
  if (layout.bodyLines < 1) return Status::Fail("The page is too short for the table's headings and one row.");

  using Line = TablePageLayout::Line;
  for (size_t b = 0; b < layout.bands.size(); ++b) {
    std::vector<Line> lines;
    for (size_t r = 0; r < table.rows.size(); ++r) {
      if (table.leaveOutBlankRows && BlankIn(table.rows[r], layout.bands[b])) continue;
      lines.push_back({TablePageLayout::Row, static_cast<int>(r)});
    }
    if (table.totals) lines.push_back({TablePageLayout::Totals, 0});
    const bool last = b + 1 == layout.bands.size();
    if (last && !table.closing.empty()) {
      lines.push_back({TablePageLayout::Blank, 0});
      for (size_t k = 0; k < table.closing.size(); ++k) lines.push_back({TablePageLayout::Closing, static_cast<int>(k)});
    }
    // A band with nothing to show gets no page, except that the last band still gets one when
    // there are no pages so far, so a successful layout has at least one page.
    if (lines.empty() && !(last && layout.pages.empty())) continue;
    size_t at = 0;
    do {
      TablePageLayout::Page page;
      page.band = static_cast<int>(b);
      // A page never opens with the blank line before the closing lines.
      if (at < lines.size() && lines[at].kind == TablePageLayout::Blank) ++at;
      const size_t end = std::min(lines.size(), at + static_cast<size_t>(layout.bodyLines));
      page.lines.assign(lines.begin() + static_cast<std::ptrdiff_t>(at), lines.begin() + static_cast<std::ptrdiff_t>(end));
      at = end;
      layout.pages.push_back(std::move(page));
    } while (at < lines.size());
  }
  return Status::Ok();
}

void DrawTablePage(const PrintTable& table, const TablePageLayout& layout, Canvas& canvas, int page,
                   const PageRect& area) {
  if (page < 1 || page > static_cast<int>(layout.pages.size())) return;
  const TablePageLayout::Page& content = layout.pages[static_cast<size_t>(page - 1)];
  const TablePageLayout::Band& band = layout.bands[static_cast<size_t>(content.band)];
  const int lh = layout.lineHeight;
  const int left = area.left;
  canvas.SetTextBackgroundTransparent(true);
  canvas.SetTextColor(kBlack);
  canvas.SetPen(Pen{kBlack, 1, DashStyle::Solid});

  int y = area.top;
  canvas.DrawText(left, y, table.title);
  y += lh;
  for (const std::string& line : table.heading) {
    canvas.DrawText(left, y, line);
    y += lh;
  }

  // Where each column of the band begins.
  std::vector<int> columnX;
  int x = left + layout.labelWidth;
  for (int c = band.first; c < band.end; ++c) {
    x += layout.gap;
    columnX.push_back(x);
    x += layout.columnWidths[static_cast<size_t>(c)];
  }
  const int right = x;
  auto drawCell = [&](int c, int lineY, const std::string& text) {
    if (text.empty()) return;
    // columnX holds only this band's columns, hence the offset by band.first. A right-aligned text
    // 25 wide in a column 40 wide at x 110 starts at 125.
    const int at = columnX[static_cast<size_t>(c - band.first)];
    const int width = layout.columnWidths[static_cast<size_t>(c)];
    canvas.DrawText(LeftAligned(table, static_cast<size_t>(c)) ? at : at + width - Width(canvas, text), lineY, text);
  };
  auto drawRow = [&](const PrintRow& row, int lineY) {
    canvas.SetTextColor(row.color);
    canvas.DrawText(left, lineY, row.label);
    for (int c = band.first; c < band.end; ++c) {
      const size_t column = static_cast<size_t>(c);
      canvas.SetTextColor(column < row.cellColors.size() ? row.cellColors[column] : row.color);
      drawCell(c, lineY, CellOf(row, column));
    }
    canvas.SetTextColor(kBlack);
  };

  canvas.DrawText(left, y, table.labelHeading);
  // The headings go through drawCell too, so they are aligned like the cells below them.
  for (int c = band.first; c < band.end; ++c) drawCell(c, y, table.columns[static_cast<size_t>(c)]);
  y += lh + kRuleSpace;
  canvas.DrawLine({left, y}, {right, y});
  y += kRuleSpace;

  for (const TablePageLayout::Line& line : content.lines) {
    switch (line.kind) {
      case TablePageLayout::Row: drawRow(table.rows[static_cast<size_t>(line.index)], y); break;
      case TablePageLayout::Totals:
        // The rule takes no line of its own in bodyLines; the totals text moves down one unit to
        // make room for it.
        canvas.DrawLine({left, y}, {right, y});
        drawRow(*table.totals, y + 1);
        break;
      case TablePageLayout::Blank: break;
      case TablePageLayout::Closing: {
        int pieceX = left;
        for (const PrintPiece& piece : table.closing[static_cast<size_t>(line.index)]) {
          canvas.SetTextColor(piece.color);
          canvas.DrawText(pieceX, y, piece.text);
          pieceX += Width(canvas, piece.text);
        }
        canvas.SetTextColor(kBlack);
        break;
      }
    }
    y += lh;
  }

  const std::string number = PageNumberText(page, static_cast<int>(layout.pages.size()));
  canvas.DrawText(area.right - Width(canvas, number), area.bottom - lh, number);
}

Status TablePrintout::LayOut(Canvas& canvas, const PageRect& area) {
  // A failed layout is remembered as well, so the same area gets the same refusal without
  // measuring again.
  if (laidOutFor_ && *laidOutFor_ == area) return layoutStatus_;
  layoutStatus_ = LayOutTablePages(table_, canvas, area, layout_);
  laidOutFor_ = area;
  return layoutStatus_;
}

Status TablePrintout::BeginPrinting(Canvas& canvas, const PageRect& area) {
  // The stored layout is matched by area alone, so it is dropped here to have the text measured
  // again on this job's canvas.
  laidOutFor_.reset();
  morePages_ = false;
  return LayOut(canvas, area);
}

void TablePrintout::PrintPage(Canvas& canvas, int page, const PageRect& area) {
  // Cleared first so that a refused layout ends the job instead of leaving the previous page's
  // answer standing.
  morePages_ = false;
  if (!LayOut(canvas, area)) return;
  DrawTablePage(table_, layout_, canvas, page, area);
  morePages_ = page < static_cast<int>(layout_.pages.size());
}

}  // namespace pelmora
