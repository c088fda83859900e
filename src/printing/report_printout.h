// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two printouts: the open ticket set and the frequency chart of the
// winning numbers over the statistics date range. Both draw in the device
// units of the printer (96 per inch) with the printer's font, inside the
// rectangle they are given; each page is drawn from its number alone.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/statistics.h"
#include "common/program_state.h"
#include "common/status.h"
#include "platform/canvas.h"
#include "platform/printer.h"
#include "tickets/ticket_listing.h"

namespace pelmora {

inline constexpr int kTicketTabStop = 150;  // the numbers' column, from x = 2
inline constexpr const char* kMeasureLineText = "abcdefgHIWJ";

// --- Ticket pages -------------------------------------------------------------

// "Ticket Number %3d :", a tab, the numbers "0%d"/"%d" joined by "-", and
// with bonus numbers four blanks and the bonus; `ticket` counts from 0.
std::string TicketPrintLine(const TicketSet& set, int ticket);
// The same line with the ticket's result when one is shown: each drawn
// number in brackets ("[07]", the ticket's own bonus too when it is the
// drawing's) and after a second tab the tier as the listing says it
// ("5/6+Bonus"). Without a result the line is the plain one.
std::string TicketPrintLine(const TicketSet& set, int ticket, const TicketResult& result);
// "Winning Numbers : " and the winning numbers ascending joined by ",", with a
// bonus "  Bonus : %d", and the key to the brackets.
std::string WinningNumbersPrintLine(const DrawRecord& winning);

struct TicketPageLayout {
  int lineHeight = 0;  // height of "abcdefgHIWJ"
  // The heading of every page: the numbers entered (wrapped onto as many
  // lines as the page's width needs), the guarantee, the number of tickets,
  // and the winning numbers when the results are printed.
  std::vector<std::string> headerLines;
  int linesPerPage = 0;  // ticket lines below the heading
  // The numbers' column: 150, or further right when the widest label and a
  // blank need more.
  int tabStop = kTicketTabStop;
  // The results' column, right of the widest numbers; 0 without results.
  int resultStop = 0;
  int pageCount = 0;
  // First ticket (from 0) of page `page` (from 1).
  int FirstTicket(int page) const { return (page - 1) * linesPerPage; }
};

// A page that cannot hold the heading and one ticket line, or is too narrow
// for a line, is refused.
// With `winning`, the lines carry each ticket's result against it.
Status LayOutTicketPages(const TicketSet& set, Canvas& canvas, const PageRect& area,
                         TicketPageLayout& layout, const DrawRecord* winning = nullptr);

// --- Frequency chart pages ----------------------------------------------------

// What a frequency chart prints: the counts in number order, the average
// line, the heading under the bars and the legend's date line.
struct ChartPrintData {
  int highest = 0;
  int pickSize = 0;
  int drawCount = 0;
  FrequencyTable counts{};
  float average = 0;
  std::string heading;  // "Frequency VS Number Drawn for %s"
  std::string dates;    // "Using database entries from ..."
};
// The chart of File, Print, Frequency Chart: the drawn numbers over the
// statistics range, the bonus never counted.
ChartPrintData NumbersChartData(const DrawDatabase& db, const StatsOptions& range, const std::string& title);

struct ChartPageLayout {
  int highest = 0;    // H
  int pickSize = 0;   // P
  int drawCount = 0;  // D
  FrequencyTable counts{};  // entries 0..H-1 in number order, bonus never counted
  int highestCount = 0;     // M
  double scale = 0;         // device units per occurrence
  float average = 0;        // D*P/H
  int top = 0;              // room above the tallest bar
  int baseline = 0;         // yb, from the area's top
  Extent digits;            // "12"
  Extent letter;            // "W"
  // Bar to bar: two letters, or the widest label and a blank when that is
  // more, so that no two labels touch.
  int pitch = 0;
  int numbersPerPage = 0;   // N
  int pageCount = 0;
  // First number index (from 0) of page `page` (from 1).
  int FirstNumber(int page) const { return (page - 1) * numbersPerPage; }
};

// The counts over the statistics range and the geometry of the pages. The
// scale fills the height left by the heading and the legend; a range
// without any number drawn gives flat bars. A page without room for one bar
// or for the legend is refused.
Status LayOutChartPages(const DrawDatabase& db, const StatsOptions& range, const std::string& title,
                        Canvas& canvas, const PageRect& area, ChartPageLayout& layout);
Status LayOutChartPages(const ChartPrintData& data, Canvas& canvas, const PageRect& area, ChartPageLayout& layout);

// The chart's title: the database's name without its padding blanks.
std::string DatabasePrintTitle(const DrawDatabase& db);

// --- The printout -------------------------------------------------------------

class ReportPrintout final : public Printout {
 public:
  enum class Kind : int16_t { Tickets = 0, FrequencyChart = 1 };

  // The set, or the database, must outlive the printout.
  // With winning numbers entered, each ticket line carries its result.
  static ReportPrintout Tickets(std::string title, const TicketSet& set,
                                std::optional<DrawRecord> winning = std::nullopt);
  static ReportPrintout FrequencyChart(std::string title, const DrawDatabase& db,
                                       const StatsOptions& range);
  // A chart of counts made elsewhere (a chart window's).
  static ReportPrintout FrequencyChart(std::string title, ChartPrintData data);

  std::string Title() const override { return title_; }
  Status BeginPrinting(Canvas& canvas, const PageRect& area) override;
  void PrintPage(Canvas& canvas, int page, const PageRect& area) override;
  bool HasNextPage() override { return morePages_; }

  Kind kind() const { return kind_; }
  // The layout of the last page drawn (or of BeginPrinting).
  const TicketPageLayout& ticketLayout() const { return tickets_; }
  const ChartPageLayout& chartLayout() const { return chart_; }

 private:
  ReportPrintout(Kind kind, std::string title) : kind_(kind), title_(std::move(title)) {}
  Status LayOut(Canvas& canvas, const PageRect& area);
  void PrintTicketPage(Canvas& canvas, int page, const PageRect& area);
  void PrintChartPage(Canvas& canvas, int page, const PageRect& area);

  Kind kind_;
  std::string title_;
  const TicketSet* set_ = nullptr;
  std::optional<DrawRecord> winning_;
  ChartPrintData chartData_;
  bool morePages_ = false;
  std::optional<PageRect> laidOutFor_;
  Status layoutStatus_;
  TicketPageLayout tickets_;
  ChartPageLayout chart_;
};

}  // namespace pelmora
