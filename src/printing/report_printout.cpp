// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/report_printout.h"

#include <algorithm>
#include <cmath>

#include "common/text_format.h"
#include "analysis/chart_window.h"
#include "history/draw_database.h"
#include "printing/table_printout.h"
#include "tickets/ticket_tiers.h"

namespace pelmora {

namespace {

// Prints two kinds of report: the ticket list, optionally marked against a winning drawing, and
// the bar chart of how often numbers were drawn. ReportPrintout is created through its factories,
// which store what to print; LayOut then measures the page into a ticket or a chart layout, and
// PrintPage draws one page from it. The free layout functions do the measuring without drawing,
// and refuse a page that is too small. Drawing relies on the same text builders the layout
// measured, so a change to a line's text has to keep both sides in step.
constexpr int kTextLeft = 2;   // ticket pages: every line starts here
constexpr int kChartLeft = 1;  // chart pages: x0
constexpr int kChartTop = 50;  // room above the tallest bar, at least

int Width(Canvas& canvas, const std::string& text) { return canvas.TextExtent(text).width; }

// `ticket` counts from 0 and prints from 1. Padding to three places gives labels up to 999 the
// same number of characters.
std::string TicketLabel(int ticket) { return Format("Ticket Number %3d :", ticket + 1); }

// "%d Numbers Entered : " and the chosen numbers joined by ",", broken after
// a comma wherever the next number would pass `maxWidth`.
std::vector<std::string> NumbersEnteredLines(const TicketSet& set, Canvas& canvas, int maxWidth) {
  const int count = std::clamp<int>(set.header.numbersToWheel, 0, kMaxNumbersToWheel);
  std::vector<std::string> lines;
  std::string line = Format("%d Numbers Entered : ", set.header.numbersToWheel);
  bool lineHasNumber = false;
  for (int i = 0; i < count; ++i) {
    std::string piece = Format("%d", set.chosenNumbers[static_cast<size_t>(i)]);
    if (i + 1 < count) piece += ",";
    // The first number stays beside the heading text even if it passes the width;
    // LayOutTicketPages refuses such a page beforehand. After a break the piece goes onto the
    // fresh line without being measured again.
    if (lineHasNumber && Width(canvas, line + piece) > maxWidth) {
      lines.push_back(line);
      line.clear();
    }
    line += piece;
    lineHasNumber = true;
  }
  lines.push_back(line);
  return lines;
}

// If the text is wider than the area the left edge wins, so its beginning stays on the page.
int ClampToArea(int x, int width, const PageRect& area) {
  return std::max(area.left, std::min(x, area.right - width));
}

}  // namespace

std::string TicketPrintLine(const TicketSet& set, int ticket) { return TicketPrintLine(set, ticket, TicketResult{}); }

// Builds the label, a tab, the numbers and, when the result is shown, a second tab and the result.
// LayOutTicketPages finds the columns by these tabs, so no other part may contain one. Drawn
// numbers are put in brackets.
std::string TicketPrintLine(const TicketSet& set, int ticket, const TicketResult& result) {
  const int p = set.numbersPerTicket();
  auto marked = [](std::string number, bool drawn) { return drawn ? "[" + number + "]" : number; };
  std::string line = TicketLabel(ticket) + "\t";
  for (int k = 0; k < p; ++k) {
    // Tickets lie one after another in a flat array: with 6 numbers each, ticket 2 starts at index
    // 12.
    const size_t at = static_cast<size_t>(ticket) * static_cast<size_t>(p) + static_cast<size_t>(k);
    if (k > 0) line += "-";
    if (at < set.tickets.size()) {
      const bool drawn = result.shown && static_cast<size_t>(k) < result.matched.size() &&
                         result.matched[static_cast<size_t>(k)];
      line += marked(TwoDigits(set.tickets[at]), drawn);
    }
  }
  if (set.hasBonus != 0 && static_cast<size_t>(ticket) < set.bonusNumbers.size()) {
    const int bonus = set.bonusNumbers[static_cast<size_t>(ticket)];
    line += "    ";
    line += marked(bonus > 9 ? Format("%d", bonus) : Format("0%d", bonus), result.shown && result.ownBonusMatched);
  }
  // A game's second-drum numbers after a "+".
  const std::vector<int16_t> extra = TicketExtraNumbers(set, ticket);
  if (!extra.empty()) line += "  +";
  for (size_t k = 0; k < extra.size(); ++k) {
    const bool drawn = result.extraShown && k < result.extraMatched.size() && result.extraMatched[k];
    line += " " + marked(TwoDigits(extra[k]), drawn);
  }
  // With second-drum results the line ends in a tier built from both match counts. Otherwise it
  // reads like "3/6", with "+Bonus" after it on a bonus hit.
  if (result.shown && result.extraShown) {
    line += "\t" + FormatTier({static_cast<int16_t>(result.matches), static_cast<int16_t>(result.extraMatches)});
  } else if (result.shown) {
    line += Format("\t%d/%d", result.matches, set.header.numbersPerTicket);
    if (result.bonusHit) line += "+Bonus";
  }
  return line;
}

std::string WinningNumbersPrintLine(const DrawRecord& winning) {
  const int n = CountWinningNumbers(winning);
  // Sorts a copy, so the record keeps its numbers in their stored order.
  std::vector<int16_t> ascending(winning.numbers.begin(), winning.numbers.begin() + n);
  std::sort(ascending.begin(), ascending.end());
  std::string line = "Winning Numbers : ";
  for (int i = 0; i < n; ++i) {
    if (i > 0) line += ",";
    line += Format("%d", ascending[static_cast<size_t>(i)]);
  }
  if (winning.bonus != 0) line += Format("  Bonus : %d", winning.bonus);
  // The first 0 ends the list, so extra numbers stored after one would not be printed.
  for (size_t i = 0; i < winning.extra.size() && winning.extra[i] != 0; ++i) {
    line += (i == 0 ? " + " : ",") + Format("%d", winning.extra[i]);
  }
  line += "    [ ] drawn";
  return line;
}

// Measures the lines PrintTicketPage will draw, then sets the tab stops, the heading lines and the
// page count. `winning` may be null, in which case there is neither a results column nor a winning
// line. On failure the layout is only partly filled and must not be used for drawing.
Status LayOutTicketPages(const TicketSet& set, Canvas& canvas, const PageRect& area,
                         TicketPageLayout& layout, const DrawRecord* winning) {
  layout = TicketPageLayout{};
  layout.lineHeight = canvas.TextExtent(kMeasureLineText).height;
  const int maxWidth = area.width() - kTextLeft;
  const int tickets = std::max(set.ticketCount(), 0);
  const std::string guarantee =
      Format("Prize Guarantee : %d out of %d if %d", set.header.guaranteeMatch, set.header.numbersPerTicket,
             set.header.guaranteeIf);
  const std::string ticketCount = Format("Number of Tickets : %d ", set.ticketCount());
  // The least the first heading line has to hold, since NumbersEnteredLines never breaks before
  // the first number.
  const std::string firstNumbers =
      Format("%d Numbers Entered : %d,", set.header.numbersToWheel, set.chosenNumbers[0]);

  // The column of the numbers lies right of the widest label, one blank apart.
  const int widestLabel =
      std::max(Width(canvas, TicketLabel(0)), Width(canvas, TicketLabel(std::max(tickets - 1, 0))));
  // The standard stop is kept unless a label needs more room, as one with a long ticket number
  // can.
  layout.tabStop = std::max(kTicketTabStop, widestLabel + Width(canvas, " "));
  // The numbers after the first tab; the results, when printed, after the second.
  int widestNumbers = 0;
  int widestResult = 0;
  auto measure = [&](const std::string& line) {
    // Without a second tab `result` is npos; the length given to substr is then far too large, and
    // substr stops at the end of the line.
    const size_t numbers = line.find('\t') + 1;
    const size_t result = line.find('\t', numbers);
    widestNumbers = std::max(widestNumbers, Width(canvas, line.substr(numbers, result - numbers)));
    if (result != std::string::npos) widestResult = std::max(widestResult, Width(canvas, line.substr(result + 1)));
  };
  const std::string winningLine = winning ? WinningNumbersPrintLine(*winning) : std::string();
  if (winning) {
    // The brackets and the tiers make the lines differ in width.
    for (int t = 0; t < tickets; ++t) measure(TicketPrintLine(set, t, ResultOfTicket(set, t, *winning, true)));
  } else if (tickets > 0) {
    measure(TicketPrintLine(set, tickets - 1));
  }
  // The results line up in a column four blanks right of the widest numbers.
  if (widestResult > 0) layout.resultStop = layout.tabStop + widestNumbers + Width(canvas, "    ");
  const int lineRight = layout.resultStop > 0 ? layout.resultStop + widestResult : layout.tabStop + widestNumbers;
  const int widest = std::max({Width(canvas, guarantee), Width(canvas, ticketCount), Width(canvas, firstNumbers),
                               winning ? Width(canvas, winningLine) : 0, tickets > 0 ? lineRight : 0});
  if (layout.lineHeight <= 0 || widest > maxWidth) {
    return Status::Fail("The page is too narrow for the ticket lines.");
  }

  layout.headerLines = NumbersEnteredLines(set, canvas, maxWidth);
  layout.headerLines.push_back(guarantee);
  layout.headerLines.push_back(ticketCount);
  if (winning) layout.headerLines.push_back(winningLine);
  // The heading is repeated on each page, so its lines come off every page: 600 units at 12 a line
  // give 50 lines, and 5 heading lines leave 45 tickets.
  layout.linesPerPage = area.height() / layout.lineHeight - static_cast<int>(layout.headerLines.size());
  if (layout.linesPerPage < 1) {
    return Status::Fail("The page is too short for the heading and one ticket line.");
  }
  // Rounded up: 100 tickets at 45 a page give 144 / 45 = 3. No tickets still give one page with
  // the heading.
  layout.pageCount = std::max(1, (tickets + layout.linesPerPage - 1) / layout.linesPerPage);
  return Status::Ok();
}

// Strips the blanks at the end of the name; a name of blanks only gives an empty string.
std::string DatabasePrintTitle(const DrawDatabase& db) {
  const size_t end = db.name.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : db.name.substr(0, end + 1);
}

// Gathers the chart's data straight from a database, where WindowChartData takes it from an open
// window. The average is computed with the bonus not counted.
ChartPrintData NumbersChartData(const DrawDatabase& db, const StatsOptions& range, const std::string& title) {
  ChartPrintData data;
  data.highest = std::clamp<int>(db.numbersInLotto, 0, kTableNumbers);
  data.pickSize = db.kind;
  const DrawRange draws = FindDrawRange(db, range.endDate, range.startDate);
  data.drawCount = draws.size();
  data.counts = CountNumbers(db, draws, false, FrequencyOrder::NumberOrder);
  data.average = StatisticalAverage(ChartKind::Numbers, data.drawCount, data.pickSize, data.highest, false);
  data.heading = Format("Frequency VS Number Drawn for %s", title.c_str());
  data.dates = EntriesRangeText(range.endDate, range.startDate);
  return data;
}

Status LayOutChartPages(const DrawDatabase& db, const StatsOptions& range, const std::string& title,
                        Canvas& canvas, const PageRect& area, ChartPageLayout& layout) {
  return LayOutChartPages(NumbersChartData(db, range, title), canvas, area, layout);
}

// Works out the bar spacing, the scale and the page count from measured text. Vertical positions
// build on `baseline`, the foot of the bars measured from the area's top, and PrintChartPage adds
// the area's corner.
Status LayOutChartPages(const ChartPrintData& data, Canvas& canvas, const PageRect& area, ChartPageLayout& layout) {
  layout = ChartPageLayout{};
  layout.highest = std::clamp(data.highest, 0, kTableNumbers);
  layout.pickSize = data.pickSize;
  layout.drawCount = data.drawCount;
  layout.counts = data.counts;
  for (int i = 0; i < layout.highest; ++i) {
    // The tallest bar is sought over all the numbers and not page by page, so the pages share one
    // scale.
    layout.highestCount = std::max<int>(layout.highestCount, layout.counts[static_cast<size_t>(i)].count);
  }
  layout.average = data.average;
  layout.digits = canvas.TextExtent("12");
  layout.letter = canvas.TextExtent("W");
  const int cw = layout.letter.width;
  const int ch = layout.letter.height;
  const int wx = layout.digits.width;
  const int wy = layout.digits.height;

  // Above the bars the count labels; below them the number labels, the
  // heading, the two legend lines, the last at yb + 5ch + wy, and the page
  // number, with two units to spare for the glyphs that reach below the line.
  layout.top = std::max(kChartTop, ch);
  const int below = 5 * ch + 3 * wy + 2;
  // With both text heights at 10, `below` is 82; a page 400 high with 50 above the bars leaves 268
  // for them.
  const int room = area.height() - layout.top - below;
  const int widestLabel = std::max(wx, Width(canvas, Format("%d", layout.highestCount)));
  // Bars are drawn 5 narrower than the pitch. Counting a blank beside the widest label keeps
  // neighbouring labels apart.
  layout.pitch = std::max(2 * cw, widestLabel + Width(canvas, " "));
  // The last bar and its labels end inside the page.
  const int barRoom = std::max(layout.pitch - 5, widestLabel);
  const int x0 = kChartLeft;
  // Bar k of a page, counted from 1, starts at k * pitch + x0 + cw. A width of 500 with cw 10,
  // pitch 20 and barRoom 15 gives (500 - 1 - 10 - 15) / 20 = 23. The test avoids a division by
  // zero when the canvas reports no text width.
  if (layout.pitch > 0) layout.numbersPerPage = (area.width() - x0 - cw - barRoom) / layout.pitch;

  const std::string average = Format("Statistical Average = %6.2f", static_cast<double>(layout.average));
  // Mirrors the positions of the two legend lines in PrintChartPage; moving them there means
  // changing this sum too.
  const int legendWidth =
      std::max(x0 + wx + 2 * cw + 10 + Width(canvas, average), x0 + wx + Width(canvas, data.dates));
  if (room < 0 || ch <= 0) return Status::Fail("The page is too short for the chart.");
  if (layout.numbersPerPage < 1 || Width(canvas, data.heading) > area.width() || legendWidth > area.width()) {
    return Status::Fail("The page is too narrow for the chart.");
  }

  // With no number drawn any scale gives flat bars.
  layout.scale = layout.highestCount > 0 ? static_cast<double>(room) / layout.highestCount : 1.0;
  layout.baseline = static_cast<int>(layout.highestCount * layout.scale + layout.top);
  layout.pageCount =
      std::max(1, (layout.highest + layout.numbersPerPage - 1) / layout.numbersPerPage);
  return Status::Ok();
}

// Keeps a pointer to `set`, which must therefore outlive the printout; the winning drawing is held
// by value.
ReportPrintout ReportPrintout::Tickets(std::string title, const TicketSet& set, std::optional<DrawRecord> winning) {
  ReportPrintout printout(Kind::Tickets, std::move(title));
  printout.set_ = &set;
  printout.winning_ = std::move(winning);
  return printout;
}

ReportPrintout ReportPrintout::FrequencyChart(std::string title, const DrawDatabase& db,
                                              const StatsOptions& range) {
  // The data has to be built before the title is moved from, because its heading uses the title.
  ChartPrintData data = NumbersChartData(db, range, title);
  return FrequencyChart(std::move(title), std::move(data));
}

ReportPrintout ReportPrintout::FrequencyChart(std::string title, ChartPrintData data) {
  ReportPrintout printout(Kind::FrequencyChart, std::move(title));
  printout.chartData_ = std::move(data);
  return printout;
}

// Lays out again only when the area changes, and otherwise returns the kept status, a failure
// included.
Status ReportPrintout::LayOut(Canvas& canvas, const PageRect& area) {
  if (laidOutFor_ && *laidOutFor_ == area) return layoutStatus_;
  layoutStatus_ = kind_ == Kind::Tickets ? LayOutTicketPages(*set_, canvas, area, tickets_, winning_ ? &*winning_ : nullptr)
                                         : LayOutChartPages(chartData_, canvas, area, chart_);
  laidOutFor_ = area;
  return layoutStatus_;
}

Status ReportPrintout::BeginPrinting(Canvas& canvas, const PageRect& area) {
  // Measurements belong to one canvas while the kept layout is checked by area only, so a new job
  // must measure again.
  laidOutFor_.reset();
  morePages_ = false;
  return LayOut(canvas, area);
}

void ReportPrintout::PrintPage(Canvas& canvas, int page, const PageRect& area) {
  // Cleared first, so a page that cannot be drawn also ends the printing.
  morePages_ = false;
  if (page < 1 || !LayOut(canvas, area)) return;
  canvas.SetTextColor(kBlack);
  canvas.SetTextBackgroundTransparent(true);
  if (kind_ == Kind::Tickets) {
    PrintTicketPage(canvas, page, area);
  } else {
    PrintChartPage(canvas, page, area);
  }
}

// Relies on PrintPage having laid out the tickets for this same area.
void ReportPrintout::PrintTicketPage(Canvas& canvas, int page, const PageRect& area) {
  const TicketPageLayout& layout = tickets_;
  const int h = layout.lineHeight;
  const int x = area.left + kTextLeft;
  const int headerCount = static_cast<int>(layout.headerLines.size());
  for (int k = 0; k < headerCount; ++k) canvas.DrawText(x, area.top + k * h, layout.headerLines[static_cast<size_t>(k)]);

  const int tickets = std::max(set_->ticketCount(), 0);
  const int first = layout.FirstTicket(page);
  const int end = std::min(first + layout.linesPerPage, tickets);
  for (int t = first; t < end; ++t) {
    // Worked out with the same arguments as in LayOutTicketPages, so the line drawn is the one
    // that was measured.
    const TicketResult result = winning_ ? ResultOfTicket(*set_, t, *winning_, true) : TicketResult{};
    const std::vector<int> stops =
        layout.resultStop > 0 ? std::vector<int>{layout.tabStop, layout.resultStop} : std::vector<int>{layout.tabStop};
    // The stops were measured from the start of the line, not from the page's edge, hence `x` once
    // more after them.
    canvas.DrawTabbedText(x, area.top + h * (t - first + headerCount), TicketPrintLine(*set_, t, result), stops, x);
  }
  morePages_ = first + layout.linesPerPage < tickets;
}

void ReportPrintout::PrintChartPage(Canvas& canvas, int page, const PageRect& area) {
  const ChartPageLayout& layout = chart_;
  const int cw = layout.letter.width;
  const int ch = layout.letter.height;
  const int wx = layout.digits.width;
  const int wy = layout.digits.height;
  const int pitch = layout.pitch;
  const double s = layout.scale;
  const int left = area.left;
  const int yb = area.top + layout.baseline;
  // Not const: the legend further down moves it right by the width of a number label.
  int x0 = kChartLeft;

  const int first = layout.FirstNumber(page);
  const int end = std::min(first + layout.numbersPerPage, layout.highest);
  const Pen outline{kBlack, 1, DashStyle::Solid};
  canvas.SetPen(outline);
  canvas.SetBrush(Brush{kWhite, false});
  for (int i = first; i < end; ++i) {
    const int n = layout.counts[static_cast<size_t>(i)].count;
    // The index restarts on each page, so its first bar stands one pitch in from the left.
    const int x = left + pitch * (i + 1 - first) + x0 + cw;
    // A count of 0 puts the top on the baseline and gives a flat bar with its "0" above it.
    const int barTop = static_cast<int>(yb - n * s);
    canvas.DrawText(x, yb + 10, Format("%2d", i + 1));
    canvas.DrawText(x, static_cast<int>(yb - n * s - ch), Format("%d", n));
    canvas.DrawPolygon({{x, barTop}, {x + pitch - 5, barTop}, {x + pitch - 5, yb}, {x, yb}});
  }
  morePages_ = end < layout.highest;

  // The average across this page's bars.
  const Pen dashed{kBlack, 1, DashStyle::Dash};
  canvas.SetPen(dashed);
  // Held at the area's top in case the average lies above the scale of the bars.
  const int averageY = std::max(area.top, static_cast<int>(yb - layout.average * s));
  // Follows this page's own bars, so the line is shorter on a last page that is not full.
  const int lineEnd = std::min(area.right - 1, left + pitch * (end - first + 1) + x0 + wx / 2);
  canvas.DrawLine({left + wx / 2 + x0, averageY}, {lineEnd, averageY});

  const std::string& heading = chartData_.heading;
  const int headingWidth = Width(canvas, heading);
  // Centred over a full page of bars, so the heading keeps its place on a last page with fewer.
  const int centre = left + (layout.numbersPerPage * pitch + x0) / 2;
  // Below the number labels (at yb + 10), which a tall font would reach.
  const int headingY = std::max(yb + ch + 5, yb + 10 + wy + 2);
  canvas.DrawText(ClampToArea(centre - headingWidth / 2, headingWidth, area), headingY, heading);

  x0 += wx;
  // A short sample of the average line for the legend; it needs the dashed pen, which is still
  // selected here.
  canvas.DrawLine({left + x0, yb + 5 * ch + wy / 2}, {left + x0 + 2 * cw, yb + 5 * ch + wy / 2});
  canvas.DrawText(left + x0 + 2 * cw + 10, yb + 5 * ch,
                  Format("Statistical Average = %6.2f", static_cast<double>(layout.average)));
  canvas.DrawText(left + x0, yb + 5 * ch + wy, chartData_.dates);
  const std::string number = PageNumberText(page, layout.pageCount);
  canvas.DrawText(area.right - Width(canvas, number), yb + 5 * ch + 2 * wy, number);
  // Leaves the canvas with the solid pen rather than the dashed one.
  canvas.SetPen(outline);
}

}  // namespace pelmora
