// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printouts of the analysis windows: what each window shows, as pages of
// real text. Past performance, the pairs table and the skipping table print
// as tables over as many pages as they need; the numbers and bonus charts as
// the frequency chart prints; the cluster chart as a plot spread over pages
// with the dates along its foot.
#include <memory>
#include <string>
#include <vector>

#include "analysis/chart_window.h"
#include "analysis/past_performance.h"
#include "analysis/patterns.h"
#include "printing/report_printout.h"
#include "printing/table_printout.h"

namespace pelmora {

// The range a window counts over, and ", bonus counted" when it does.
std::string WindowRangeText(const ChartView& view);

PrintTable PastPerformancePrintTable(const PastPerformance& result, const std::string& databaseName);
PrintTable PairsPrintTable(const ChartView& view);
// A pattern's table: each class counted beside its expected share, under
// the database's name and the range counted.
PrintTable PatternPrintTable(const PatternTable& table, const std::string& databaseName,
                             const std::string& rangeText);
PrintTable SkipsPrintTable(const ChartView& view);
// The numbers or the bonus chart of a window, with the window's counts.
ChartPrintData WindowChartData(const ChartView& view);

// The part of the cluster chart to print: drawings first..limit-1 of the
// table (newest first) and the numbers low..high.
struct ClusterPart {
  int first = 0;
  int limit = 0;
  int low = 1;
  int high = 0;
};

struct ClusterPageLayout {
  int lineHeight = 0;
  int headLines = 0;
  int labelWidth = 0;
  int plotLeft = 0;       // from the area's left
  int plotTop = 0;        // from the area's top
  int rowPitch = 0;       // one number's row
  int labelStep = 1;      // every how many numbers a label is written
  int drawingPitch = 0;   // one drawing's column
  int drawingsPerPage = 0;
  int dateStep = 1;       // every how many drawings a date is written
  int pageCount = 0;
};

class ClusterPrintout final : public Printout {
 public:
  // The database must outlive the printout.
  ClusterPrintout(std::string jobTitle, std::string title, std::string rangeText, const DrawDatabase& db,
                  ClusterPart part, bool bonusCounted);
  std::string Title() const override { return jobTitle_; }
  Status BeginPrinting(Canvas& canvas, const PageRect& area) override;
  void PrintPage(Canvas& canvas, int page, const PageRect& area) override;
  bool HasNextPage() override { return morePages_; }
  const ClusterPageLayout& layout() const { return layout_; }
  const ClusterPart& part() const { return part_; }

 private:
  Status LayOut(Canvas& canvas, const PageRect& area);

  std::string jobTitle_;
  std::string title_;
  std::vector<std::string> heading_;
  const DrawDatabase& db_;
  ClusterPart part_;
  bool bonusCounted_ = false;
  ClusterPageLayout layout_;
  std::optional<PageRect> laidOutFor_;
  Status layoutStatus_;
  bool morePages_ = false;
};

// What the Print... of a chart window prints: the window's own counts.
// The view (and the database it reads) must outlive the printout.
std::unique_ptr<Printout> ChartWindowPrintout(const ChartView& view);
// The same for the cluster chart, of a part of it only.
std::unique_ptr<ClusterPrintout> ClusterWindowPrintout(const ChartView& view, const ClusterPart& part);

}  // namespace pelmora
