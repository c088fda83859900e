#include "history/history_window.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

#include "common/text_format.h"

namespace pelmora {

namespace {

constexpr const char* kLineHeightText = "abcdefgHIWJ";
constexpr const char* kCharWidthText = "W";

size_t DrawnCount(const DrawDatabase& db) { return static_cast<size_t>(std::clamp<int>(db.kind, 0, 7)); }

// kHistoryTabStops, with one more stop, as far again to the right, for a
// second drum's column after the bonus.
std::vector<int> StopsFor(const std::vector<HistoryLine>& lines) {
  std::vector<int> stops = kHistoryTabStops;
  size_t tabs = 0;
  for (const HistoryLine& line : lines) {
    tabs = std::max(tabs, static_cast<size_t>(std::count(line.text.begin(), line.text.end(), '\t')));
  }
  while (stops.size() < tabs) stops.push_back(stops.back() + (kHistoryTabStops[1] - kHistoryTabStops[0]));
  return stops;
}

}  // namespace

std::string HistoryDrawLine(const DrawDatabase& db, const DrawRecord& record) {
  std::string line = "  " + TwoDigits(record.date.month) + "/" + TwoDigits(record.date.day) + "/" +
                     Format("%d", record.date.year) + "\t";
  for (size_t i = 0; i < DrawnCount(db); ++i) {
    if (i > 0) line += "-";
    line += TwoDigits(record.numbers[i]);
  }
  if (db.hasBonus != 0) line += "\t  " + TwoDigits(record.bonus);
  if (db.game.hasExtra()) {
    line += "\t  ";
    for (size_t i = 0; i < static_cast<size_t>(std::clamp<int>(db.game.extraCount, 0, kMaxExtraNumbers)); ++i) {
      if (i > 0) line += "-";
      line += TwoDigits(record.extra[i]);
    }
  }
  return line;
}

std::vector<HistoryLine> HistoryListingLines(const DrawDatabase& db) {
  std::vector<HistoryLine> lines;
  lines.reserve(db.draws.size() + kHistoryHeadingLines);
  lines.push_back({Format("  %s", db.name.c_str()), kDarkRed});
  lines.push_back({Format("  %d Entries, %d Numbers, Pick %d Type Lottery", db.count(), db.numbersInLotto, db.kind),
                   kDarkRed});
  std::string heading = db.hasBonus != 0 ? "  Date\tWinning Numbers\tBonus" : "  Date\tWinning Numbers";
  if (db.game.hasExtra()) heading += "\t" + db.game.extraName;
  lines.push_back({heading, kBlue});
  for (const DrawRecord& record : db.draws) lines.push_back({HistoryDrawLine(db, record), kBlack});
  return lines;
}

std::vector<int> HistoryTabStops(const std::vector<HistoryLine>& lines,
                                 const std::function<int(const std::string&)>& width) {
  std::vector<int> stops = StopsFor(lines);
  const int gap = width(kCharWidthText);
  // Where each column starts, measured as the stops are (from the origin).
  int columnStart = kHistoryLeft - kHistoryTabOrigin;
  for (size_t column = 0; column < stops.size(); ++column) {
    int widest = 0;
    for (const HistoryLine& line : lines) {
      size_t from = 0;
      for (size_t skip = 0; skip < column && from != std::string::npos; ++skip) {
        from = line.text.find('\t', from);
        if (from != std::string::npos) ++from;
      }
      if (from == std::string::npos) continue;
      const size_t to = line.text.find('\t', from);
      // Only a piece that a later tab follows decides where the next stop goes.
      if (to == std::string::npos) continue;
      widest = std::max(widest, width(line.text.substr(from, to - from)));
    }
    if (widest > 0) stops[column] = std::max(stops[column], columnStart + widest + gap);
    columnStart = stops[column];
  }
  return stops;
}

ScrollRange HistoryScrollRange(const DrawDatabase& db) { return {kHistoryColumns, db.count() + 1}; }

ScrollRange HistoryTextExtent(const DrawDatabase& db, int charWidth,
                                const std::function<int(const std::string&)>& width) {
  return LayOutHistory(db, {0, charWidth}, width).extent;
}

HistoryMetrics MeasureHistory(Canvas& canvas) {
  return {canvas.TextExtent(kLineHeightText).height, canvas.TextExtent(kCharWidthText).width};
}

HistoryLayout LayOutHistory(const DrawDatabase& db, HistoryMetrics metrics,
                            const std::function<int(const std::string&)>& width) {
  HistoryLayout layout;
  layout.metrics = metrics;
  layout.lines = HistoryListingLines(db);

  // Every piece measured once; the bonus and heading pieces repeat.
  std::unordered_map<std::string, int> measured;
  auto measure = [&](const std::string& piece) {
    auto [at, added] = measured.try_emplace(piece, 0);
    if (added) at->second = width(piece);
    return at->second;
  };
  struct Piece {
    std::string text;
    bool tabFollows;
  };
  std::vector<std::vector<int>> widths(layout.lines.size());
  std::vector<std::vector<Piece>> pieces(layout.lines.size());
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const std::string& text = layout.lines[i].text;
    size_t from = 0;
    while (true) {
      const size_t tab = text.find('\t', from);
      Piece piece{text.substr(from, tab == std::string::npos ? std::string::npos : tab - from),
                  tab != std::string::npos};
      widths[i].push_back(piece.text.empty() ? 0 : measure(piece.text));
      pieces[i].push_back(std::move(piece));
      if (tab == std::string::npos) break;
      from = tab + 1;
    }
  }

  // The stops, as HistoryTabStops places them.
  layout.stops = StopsFor(layout.lines);
  const int gap = measure(kCharWidthText);
  int columnStart = kHistoryLeft - kHistoryTabOrigin;
  for (size_t column = 0; column < layout.stops.size(); ++column) {
    int widest = 0;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
      if (column < pieces[i].size() && pieces[i][column].tabFollows) widest = std::max(widest, widths[i][column]);
    }
    if (widest > 0) layout.stops[column] = std::max(layout.stops[column], columnStart + widest + gap);
    columnStart = layout.stops[column];
  }

  // The right end of each line, tabs laid out as LayOutTabbedText does.
  int right = 0;
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    int penX = kHistoryLeft;
    for (size_t k = 0; k < pieces[i].size(); ++k) {
      if (k > 0) {
        for (int stop : layout.stops) {
          if (kHistoryTabOrigin + stop > penX) {
            penX = kHistoryTabOrigin + stop;
            break;
          }
        }
      }
      if (!pieces[i][k].text.empty()) right = std::max(right, penX + widths[i][k]);
      penX += widths[i][k];
    }
  }
  const int unit = std::max(metrics.charWidth, 1);
  layout.extent = {(right + unit - 1) / unit, static_cast<int>(layout.lines.size())};
  return layout;
}

void PaintHistoryListing(Canvas& canvas, const HistoryLayout& layout, Extent window, int viewTop) {
  const HistoryMetrics& metrics = layout.metrics;
  const int h = std::max(1, metrics.lineHeight);
  const int viewBottom = viewTop + window.height;
  const int lineCount = static_cast<int>(layout.lines.size());

  const Extent tile = canvas.BitmapSize(kBitmapBackground);
  if (tile.width > 0 && tile.height > 0) {
    const int right = kHistoryColumns * metrics.charWidth + window.width;
    const int bottom = lineCount * h + window.height;
    // The rows of tiles from the one holding the top of the view.
    const int firstRow = std::max(0, viewTop) / tile.height;
    for (int y = firstRow * tile.height; y <= bottom && y <= viewBottom; y += tile.height) {
      if (y + tile.height <= viewTop) continue;
      for (int x = 0; x <= right; x += tile.width) canvas.DrawBitmap(x, y, kBitmapBackground);
    }
  }

  canvas.SetTextBackgroundTransparent(true);
  auto draw = [&](int index) {
    const HistoryLine& line = layout.lines[static_cast<size_t>(index)];
    canvas.SetTextColor(line.color);
    canvas.DrawTabbedText(kHistoryLeft, index * h, line.text, layout.stops, kHistoryTabOrigin);
  };
  for (int i = 0; i < std::min(kHistoryHeadingLines, lineCount); ++i) draw(i);
  // The drawings in view: from the first line at or below the top of the view
  // to the first one below its bottom.
  const int firstDrawing = std::max(0, (viewTop + h - 1) / h - kHistoryHeadingLines);
  for (int i = kHistoryHeadingLines + firstDrawing; i < lineCount; ++i) {
    draw(i);
    if (i * h >= viewBottom) break;
  }
}

void PaintHistoryListing(Canvas& canvas, const DrawDatabase& db, Extent window, int viewTop) {
  const HistoryMetrics metrics = MeasureHistory(canvas);
  PaintHistoryListing(canvas,
                      LayOutHistory(db, metrics, [&canvas](const std::string& text) { return canvas.TextExtent(text).width; }),
                      window, viewTop);
}

void SetRangesToWholeDatabase(ProgramState& state) {
  const std::vector<DrawRecord>& draws = state.database.draws;
  const DrawDate newest = draws.empty() ? DrawDate{} : draws.front().date;
  const DrawDate oldest = draws.empty() ? DrawDate{} : draws.back().date;
  for (PickOptions* options : {&state.hotPick, &state.coldPick, &state.statistics}) {
    options->endDate = newest;
    options->startDate = oldest;
  }
  state.statistics.mode = 2;
}

}  // namespace pelmora
