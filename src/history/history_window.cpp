#include "history/history_window.h"

#include <algorithm>
#include <cstddef>

#include "common/text_format.h"

namespace pelmora {

namespace {

constexpr const char* kLineHeightText = "abcdefgHIWJ";
constexpr const char* kCharWidthText = "W";

size_t DrawnCount(const DrawDatabase& db) { return static_cast<size_t>(std::clamp<int>(db.kind, 0, 7)); }

}  // namespace

std::string HistoryDrawLine(const DrawDatabase& db, const DrawRecord& record) {
  std::string line = "  " + TwoDigits(record.date.month) + "/" + TwoDigits(record.date.day) + "/" +
                     Format("%d", record.date.year) + "\t";
  for (size_t i = 0; i < DrawnCount(db); ++i) {
    if (i > 0) line += "-";
    line += TwoDigits(record.numbers[i]);
  }
  if (db.hasBonus != 0) line += "\t  " + TwoDigits(record.bonus);
  return line;
}

std::vector<HistoryLine> HistoryListingLines(const DrawDatabase& db) {
  std::vector<HistoryLine> lines;
  lines.reserve(db.draws.size() + kHistoryHeadingLines);
  lines.push_back({Format("  %s", db.name.c_str()), kDarkRed});
  lines.push_back({Format("  %d Entries, %d Numbers, Pick %d Type Lottery", db.count(), db.numbersInLotto, db.kind),
                   kDarkRed});
  lines.push_back({db.hasBonus != 0 ? "  Date\tWinning Numbers\tBonus" : "  Date\tWinning Numbers", kBlue});
  for (const DrawRecord& record : db.draws) lines.push_back({HistoryDrawLine(db, record), kBlack});
  return lines;
}

std::vector<int> HistoryTabStops(const std::vector<HistoryLine>& lines,
                                 const std::function<int(const std::string&)>& width) {
  std::vector<int> stops = kHistoryTabStops;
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
  const std::vector<HistoryLine> lines = HistoryListingLines(db);
  const std::vector<int> stops = HistoryTabStops(lines, width);
  int right = 0;
  for (const HistoryLine& line : lines) {
    for (const TextPiece& piece : LayOutTabbedText(kHistoryLeft, line.text, stops, kHistoryTabOrigin, width)) {
      right = std::max(right, piece.x + width(piece.text));
    }
  }
  const int unit = std::max(charWidth, 1);
  return {(right + unit - 1) / unit, static_cast<int>(lines.size())};
}

HistoryMetrics MeasureHistory(Canvas& canvas) {
  return {canvas.TextExtent(kLineHeightText).height, canvas.TextExtent(kCharWidthText).width};
}

void PaintHistoryListing(Canvas& canvas, const DrawDatabase& db, Extent window, int viewTop) {
  const HistoryMetrics metrics = MeasureHistory(canvas);
  const int h = std::max(1, metrics.lineHeight);
  const int viewBottom = viewTop + window.height;

  const Extent tile = canvas.BitmapSize(kBitmapBackground);
  if (tile.width > 0 && tile.height > 0) {
    const int right = kHistoryColumns * metrics.charWidth + window.width;
    const int bottom = (db.count() + kHistoryHeadingLines) * h + window.height;
    for (int y = 0; y <= bottom; y += tile.height) {
      if (y + tile.height <= viewTop || y > viewBottom) continue;
      for (int x = 0; x <= right; x += tile.width) canvas.DrawBitmap(x, y, kBitmapBackground);
    }
  }

  canvas.SetTextBackgroundTransparent(true);
  const std::vector<HistoryLine> lines = HistoryListingLines(db);
  const std::vector<int> stops =
      HistoryTabStops(lines, [&canvas](const std::string& text) { return canvas.TextExtent(text).width; });
  auto draw = [&](size_t index) {
    const HistoryLine& line = lines[index];
    canvas.SetTextColor(line.color);
    canvas.DrawTabbedText(kHistoryLeft, static_cast<int>(index) * h, line.text, stops, kHistoryTabOrigin);
  };
  for (size_t i = 0; i < static_cast<size_t>(kHistoryHeadingLines); ++i) draw(i);
  // The drawings in view: from the first line at or below the top of the view
  // to the first one below its bottom.
  const int firstDrawing = std::max(0, (viewTop + h - 1) / h - kHistoryHeadingLines);
  for (size_t i = static_cast<size_t>(kHistoryHeadingLines + firstDrawing); i < lines.size(); ++i) {
    draw(i);
    if (static_cast<int>(i) * h >= viewBottom) break;
  }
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
