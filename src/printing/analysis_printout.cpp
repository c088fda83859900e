// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/analysis_printout.h"

#include <algorithm>

#include "common/text_format.h"

namespace pelmora {

namespace {

// Turns analysis results and chart windows into printable form. The table builders fill a
// PrintTable from tabbed text or from a view's matrices, and WindowChartData gathers the counts
// for a frequency chart; ChartWindowPrintout picks the matching one by the window's kind and wraps
// it in a printout. Cluster charts are drawn here directly by ClusterPrintout, which first
// measures the page into a ClusterPageLayout and then places every frame, label, mark and date
// from it. That layout is kept per page area and measured afresh when printing begins.
constexpr const char* kLineSample = "abcdefgHIWJ";
constexpr const char* kRedLegend = "Red -";
constexpr int kDrawingPitch = 5;  // a mark 3 units wide and 2 between
constexpr int kMarkWidth = 3;
constexpr int kTick = 3;

int Width(Canvas& canvas, const std::string& text) { return text.empty() ? 0 : canvas.TextExtent(text).width; }

// Empty pieces in the middle are kept so that later cells stay in their columns, while those at
// the end are dropped: "a\t\tb\t" gives "a", "" and "b". Text of nothing but tabs, or none at all,
// gives an empty vector, which callers must check before using front().
std::vector<std::string> SplitTabs(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    const size_t tab = text.find('\t', start);
    pieces.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  while (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
  return pieces;
}

std::string Trimmed(const std::string& text) {
  const size_t from = text.find_first_not_of(' ');
  if (from == std::string::npos) return std::string();
  const size_t to = text.find_last_not_of(' ');
  return text.substr(from, to - from + 1);
}

PrintLine RedLegend(const char* text) { return {{kRedLegend, kRed}, {text, kBlack}}; }

// A row of tabbed text: the first piece is the label, the others its cells.
PrintRow TabbedRow(const std::string& text, Rgb color) {
  std::vector<std::string> pieces = SplitTabs(text);
  PrintRow row;
  row.color = color;
  // With no pieces, `begin() + 1` below would step past the end.
  if (pieces.empty()) return row;
  row.label = Trimmed(pieces.front());
  row.cells.assign(pieces.begin() + 1, pieces.end());
  return row;
}

// The corners run around the rectangle in order, so that DrawPolygon gets an outline that does not
// cross itself.
std::vector<Point> Box(int left, int top, int right, int bottom) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

}  // namespace

std::string WindowRangeText(const ChartView& view) { return view.RangeText(); }

// The heading, the rows and the totals all come as tabbed text, and the piece before the first tab
// becomes the label column. The columns' alignment is sized from the heading, so it has to be set
// after the columns are assigned.
PrintTable PastPerformancePrintTable(const PastPerformance& result, const std::string& databaseName) {
  PrintTable table;
  table.title = PastPerformanceCaption(databaseName);
  table.heading.push_back(PastPerformanceRangeText(result));
  const std::vector<std::string> heading = SplitTabs(PastPerformanceHeading(result));
  table.labelHeading = heading.empty() ? std::string() : Trimmed(heading.front());
  if (!heading.empty()) table.columns.assign(heading.begin() + 1, heading.end());
  table.leftAligned.assign(table.columns.size(), false);
  if (!table.leftAligned.empty()) table.leftAligned[0] = true;  // the winning numbers
  for (const PastPerformanceRow& row : result.rows) {
    table.rows.push_back(TabbedRow(PastPerformanceRowText(result, row), row.conditionMet ? kRed : kBlack));
  }
  table.totals = TabbedRow(PastPerformanceTotalsText(result), kBlack);
  table.closing.push_back(RedLegend(kPastPerformanceLegend));
  return table;
}

PrintTable PairsPrintTable(const ChartView& view) {
  PrintTable table;
  table.title = view.title();
  table.heading.push_back(WindowRangeText(view));
  const int h = view.highest();
  for (int i = 0; i < h; ++i) table.columns.push_back(Format("%d", i + 1));
  const PairMatrix& matrix = view.pairMatrix();
  for (int j = 0; j < h; ++j) {
    PrintRow row;
    row.label = Format("%d", j + 1);
    for (int i = 0; i < h; ++i) {
      const int v = matrix[static_cast<size_t>(j)][static_cast<size_t>(i)];
      // A cell of -1 prints blank, whereas a count of 0 is printed as "0". The colour test below
      // leaves -1 out too, so a blank cell is never compared with the threshold.
      row.cells.push_back(v == -1 ? std::string() : Format("%d", v));
      row.cellColors.push_back(v != -1 && IsTopPairCell(v, view.topPairThreshold()) ? kRed : kBlack);
    }
    table.rows.push_back(std::move(row));
  }
  // Each pair stands once, in the row of its higher number.
  table.leaveOutBlankRows = true;
  table.closing.push_back(RedLegend(" Indicates the top 10 occuring pairs for this data"));
  return table;
}

PrintTable SkipsPrintTable(const ChartView& view) {
  PrintTable table;
  table.title = view.title();
  table.heading.push_back(WindowRangeText(view));
  table.heading.push_back("Number Drawn down the side, Number of Drawings Skipped across the top");
  table.labelHeading = "No.";
  constexpr int kColumns = 60;
  // The sixty columns are headed 0 to 58, and the last one is "59+".
  for (int i = 0; i < kColumns; ++i) table.columns.push_back(i + 1 < kColumns ? Format("%d", i) : "59+");
  const SkipTable& skips = view.skips();
  for (int j = 0; j < view.highest(); ++j) {
    PrintRow row;
    row.label = Format("%d", j + 1);
    for (int i = 0; i < kColumns; ++i) {
      const int v = skips.matrix[static_cast<size_t>(j)][static_cast<size_t>(i)];
      row.cells.push_back(Format("%d", v));
      // The peak is taken per row, so red marks a value against its own number and not against the
      // whole table.
      row.cellColors.push_back(IsSkipHighlight(v, skips.peak[static_cast<size_t>(j)]) ? kRed : kBlack);
    }
    table.rows.push_back(std::move(row));
  }
  table.closing.push_back(RedLegend(" Indicates the most frequent Skip Pattern for that number drawn"));
  return table;
}

ChartPrintData WindowChartData(const ChartView& view) {
  ChartPrintData data;
  const bool bonus = view.kind() == ChartKind::Bonus;
  data.highest = view.highest();
  data.pickSize = view.pickSize();
  data.drawCount = view.range().size();
  data.counts = view.frequencies();
  data.average = StatisticalAverage(bonus ? ChartKind::Bonus : ChartKind::Numbers, data.drawCount, data.pickSize,
                                    data.highest, view.bonusCounted());
  const std::string name = DatabasePrintTitle(view.database());
  // The second drum is tested before the bonus, so a window on that drum gets the drum's name in
  // its heading whatever its kind.
  if (view.drum() == ChartDrum::Second) {
    data.heading = Format("Frequency VS %s Drawn for %s", view.drumName().c_str(), name.c_str());
  } else if (bonus) {
    data.heading = Format("Frequency VS Bonus Number Drawn for %s", name.c_str());
  } else {
    data.heading = Format("Frequency VS Number Drawn for %s", name.c_str());
    if (view.bonusCounted()) data.heading += kBonusCountedText;
  }
  data.dates = EntriesRangeText(view.endDate(), view.startDate());
  return data;
}

// --- Cluster pages --------------------------------------------------------------

ClusterPrintout::ClusterPrintout(std::string jobTitle, std::string title, std::string rangeText,
                                 const DrawDatabase& db, ClusterPart part, bool bonusCounted)
    : jobTitle_(std::move(jobTitle)), title_(std::move(title)), db_(db), part_(part), bonusCounted_(bonusCounted) {
  const int size = static_cast<int>(db_.draws.size());
  const int highest = std::clamp<int>(db_.numbersInLotto, 0, kTableNumbers);
  // The order of the four clamps matters: each lower end is settled before it serves as the bound
  // of its upper end, which keeps the bounds given to std::clamp in order. With 100 drawings, a
  // part of 90..150 becomes 90..100 and one of 120..150 becomes 100..100, which is empty. The max
  // with 1 does the same for the numbers when the database has none, leaving 1..1.
  part_.first = std::clamp(part_.first, 0, size);
  part_.limit = std::clamp(part_.limit, part_.first, size);
  part_.low = std::clamp(part_.low, 1, std::max(1, highest));
  part_.high = std::clamp(part_.high, part_.low, std::max(1, highest));
  heading_.push_back(std::move(rangeText));
  // `limit` is exclusive but the text names the last drawing, hence the -1; the max keeps an empty
  // part from reading backwards, as in "5 to 4".
  heading_.push_back(Format("Numbers %d to %d down the side; drawings %d to %d by date, the newest at the left",
                            part_.low, part_.high, part_.first, std::max(part_.first, part_.limit - 1)));
}

// Measures the page once for each area and returns the kept status while the area stays the same.
// Offsets in the layout are relative to the area's corner, and PrintPage adds `area.left` and
// `area.top`.
Status ClusterPrintout::LayOut(Canvas& canvas, const PageRect& area) {
  if (laidOutFor_ && *laidOutFor_ == area) return layoutStatus_;
  // Set before measuring, so a refusal is remembered as well and returned again for the same area.
  laidOutFor_ = area;
  ClusterPageLayout& l = layout_;
  l = ClusterPageLayout{};
  l.lineHeight = canvas.TextExtent(kLineSample).height;
  const int lh = l.lineHeight;
  // The page count is not known yet, so the page number is measured with three-digit figures.
  int widest = std::max(Width(canvas, title_), Width(canvas, PageNumberText(999, 999)));
  for (const std::string& line : heading_) widest = std::max(widest, Width(canvas, line));
  if (lh <= 0 || widest > area.width()) {
    return layoutStatus_ = Status::Fail("The page is too narrow for the cluster chart's headings.");
  }
  l.headLines = 1 + static_cast<int>(heading_.size());
  const int rows = part_.high - part_.low + 1;
  l.plotTop = l.headLines * lh + lh / 2;
  // Under the plot: the ticks, the dates and the page number.
  const int plotBottom = area.height() - (kTick + 1 + 2 * lh + 2);
  // Rows are as tall as a text line where there is room and shrink otherwise. A plot 245 units
  // high with 49 numbers and lines of 12 gives a pitch of 5.
  l.rowPitch = std::min(lh, rows > 0 ? (plotBottom - l.plotTop) / rows : 0);
  if (l.rowPitch < 2) return layoutStatus_ = Status::Fail("The page is too short for the cluster chart.");
  // Rounded up so that neighbouring labels do not overlap: lines of 12 over a pitch of 5 give (12
  // + 4) / 5 = 3, a label at every third number.
  l.labelStep = (lh + l.rowPitch - 1) / l.rowPitch;
  l.labelWidth = Width(canvas, "60");
  l.plotLeft = l.labelWidth + Width(canvas, " ") + kTick;
  l.drawingPitch = kDrawingPitch;
  // The 2 taken off is the gap between the frame's left side and the first mark, which PrintPage
  // adds back to each x.
  l.drawingsPerPage = (area.width() - l.plotLeft - 2) / l.drawingPitch;
  const int dateWidth = Width(canvas, "12/31/99");
  // Rounded up in the same way: a date 48 wide with blanks of 6 over a pitch of 5 gives 58 / 5 =
  // 11 drawings, or 55 units.
  l.dateStep = (dateWidth + Width(canvas, "  ") + l.drawingPitch - 1) / l.drawingPitch;
  if (l.drawingsPerPage < 1 || dateWidth > area.width() - l.plotLeft) {
    return layoutStatus_ = Status::Fail("The page is too narrow for the cluster chart.");
  }
  const int drawings = part_.limit - part_.first;
  // An empty part still gets one page, with the headings and an empty plot.
  l.pageCount = std::max(1, (drawings + l.drawingsPerPage - 1) / l.drawingsPerPage);
  return layoutStatus_ = Status::Ok();
}

Status ClusterPrintout::BeginPrinting(Canvas& canvas, const PageRect& area) {
  // The kept layout is keyed by area alone, so it has to be dropped here: another canvas may
  // measure text differently for the same area.
  laidOutFor_.reset();
  morePages_ = false;
  return LayOut(canvas, area);
}

// Lays the page out itself if the area has changed since the last call. For a page below 1 or a
// failed layout it draws nothing and leaves `morePages_` false, which ends the printing.
void ClusterPrintout::PrintPage(Canvas& canvas, int page, const PageRect& area) {
  morePages_ = false;
  if (page < 1 || !LayOut(canvas, area)) return;
  const ClusterPageLayout& l = layout_;
  const int lh = l.lineHeight;
  canvas.SetTextBackgroundTransparent(true);
  canvas.SetTextColor(kBlack);
  const Pen outline{kBlack, 1, DashStyle::Solid};
  canvas.SetPen(outline);

  int y = area.top;
  canvas.DrawText(area.left, y, title_);
  // `y` moves down before each line is drawn, so the first heading lands under the title.
  for (const std::string& line : heading_) canvas.DrawText(area.left, y += lh, line);

  // From drawing 10 on with 100 to a page, page 2 covers 110 up to but not including 210, or up to
  // the part's limit if that comes first.
  const int a = part_.first + (page - 1) * l.drawingsPerPage;
  const int b = std::min(part_.limit, a + l.drawingsPerPage);
  const int left = area.left + l.plotLeft;
  const int top = area.top + l.plotTop;
  const int rows = part_.high - part_.low + 1;
  const int bottom = top + rows * l.rowPitch;
  const int right = left + std::max(0, b - a) * l.drawingPitch + 2;
  // The highest number is at the top: for numbers 1..49, 49 has offset 0 and 1 lies 48 rows down.
  auto rowTop = [&](int n) { return top + (part_.high - n) * l.rowPitch; };

  canvas.DrawLine({left, top}, {right, top});
  canvas.DrawLine({right, top}, {right, bottom});
  canvas.DrawLine({right, bottom}, {left, bottom});
  canvas.DrawLine({left, bottom}, {left, top});
  for (int n = part_.low; n <= part_.high; ++n) {
    // Labels fall on multiples of the step rather than counting from `low`, so a step of 3 labels
    // 3, 6, 9 and so on.
    if (l.labelStep > 1 && n % l.labelStep != 0) continue;
    const std::string label = Format("%d", n);
    const int middle = rowTop(n) + l.rowPitch / 2;
    canvas.DrawLine({left - kTick, middle}, {left, middle});
    canvas.DrawText(left - kTick - Width(canvas, label) - 1, std::max(area.top, middle - lh / 2), label);
  }

  // Bounds how many entries of `numbers` are read, whatever the database's kind holds.
  const int pick = std::clamp<int>(db_.kind, 0, 7);
  const Rgb blue = kBlue;
  canvas.SetBrush(Brush{blue, false});
  canvas.SetPen(Pen{blue, 1, DashStyle::Solid});
  for (int i = a; i < b; ++i) {
    const DrawRecord& draw = db_.draws[static_cast<size_t>(i)];
    const int x = left + 2 + (i - a) * l.drawingPitch;
    auto mark = [&](int n) {
      // Numbers outside the part would be drawn beyond the frame. A 0 is skipped here too, since
      // `low` is at least 1.
      if (n < part_.low || n > part_.high) return;
      const int markTop = rowTop(n);
      canvas.DrawPolygon(Box(x, markTop, x + kMarkWidth - 1, markTop + std::max(1, l.rowPitch - 1)));
    };
    for (int k = 0; k < pick; ++k) mark(draw.numbers[static_cast<size_t>(k)]);
    if (bonusCounted_) mark(draw.bonus);
  }

  // The marks left the blue pen selected; the date ticks need the black one.
  canvas.SetPen(outline);
  // Dates restart at each page's first drawing, so a page has a date at its left edge if one fits.
  for (int i = a; i < b; i += l.dateStep) {
    const int x = left + 2 + (i - a) * l.drawingPitch;
    const std::string date = ChartDateText(db_.draws[static_cast<size_t>(i)].date);
    // Later dates would start still further right, so the loop ends instead of skipping one.
    if (x + Width(canvas, date) > area.right) break;
    canvas.DrawLine({x, bottom}, {x, bottom + kTick});
    canvas.DrawText(x, bottom + kTick + 1, date);
  }

  const std::string number = PageNumberText(page, l.pageCount);
  canvas.DrawText(area.right - Width(canvas, number), area.bottom - lh, number);
  morePages_ = page < l.pageCount;
}

std::unique_ptr<ClusterPrintout> ClusterWindowPrintout(const ChartView& view, const ClusterPart& part) {
  return std::make_unique<ClusterPrintout>(view.title(), view.title(), WindowRangeText(view), view.database(),
                                           part, view.bonusCounted());
}

std::unique_ptr<Printout> ChartWindowPrintout(const ChartView& view) {
  switch (view.kind()) {
    case ChartKind::Numbers:
    case ChartKind::Bonus:
      return std::make_unique<ReportPrintout>(ReportPrintout::FrequencyChart(view.title(), WindowChartData(view)));
    case ChartKind::Pairs: return std::make_unique<TablePrintout>(view.title(), PairsPrintTable(view));
    case ChartKind::Skipping: return std::make_unique<TablePrintout>(view.title(), SkipsPrintTable(view));
    case ChartKind::Cluster: {
      const DrawRange range = view.range();
      // Passes the window's whole range and all its numbers from 1 up.
      return ClusterWindowPrintout(view, {range.first, range.limit, 1, view.highest()});
    }
  }
  // Reached only for a kind that matches none of the cases, so callers should be ready for null.
  return nullptr;
}

// Splits the lines of PatternLines by position: the first is the heading, the last the totals and
// those between are rows. At least one line is needed, as front() is called without a check; a
// heading alone gives neither rows nor totals.
PrintTable PatternPrintTable(const PatternTable& table, const std::string& databaseName,
                             const std::string& rangeText) {
  PrintTable print;
  print.title = PatternTitle(table.kind);
  print.heading = {databaseName, rangeText};
  const std::vector<std::string> lines = PatternLines(table);
  // Unlike SplitTabs, this keeps empty pieces at the end and returns at least one piece even for
  // an empty line, so front() and `begin() + 1` below are valid.
  const auto cells = [](const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
      const size_t tab = line.find('\t', start);
      out.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) return out;
      start = tab + 1;
    }
  };
  std::vector<std::string> heading = cells(lines.front());
  print.labelHeading = heading.front();
  print.columns.assign(heading.begin() + 1, heading.end());
  for (size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> row = cells(lines[i]);
    PrintRow printRow;
    printRow.label = row.front();
    printRow.cells.assign(row.begin() + 1, row.end());
    if (i + 1 == lines.size()) {
      print.totals = std::move(printRow);
    } else {
      print.rows.push_back(std::move(printRow));
    }
  }
  return print;
}

}  // namespace pelmora
