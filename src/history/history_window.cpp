// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_window.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

#include "common/text_format.h"

namespace pelmora {

namespace {

// Turns a draw database into tab-separated lines of text, works out where their columns start and
// paints them over a tiled background. LayOutHistory measures the pieces between tabs, places the
// stops and finds how far the text reaches; PaintHistoryListing then uses that layout and formats
// the drawing lines it shows again from the database. HistoryWidthCache carries measured widths
// from one layout to the next. The layout and the database passed to a paint belong together,
// since the stops fit only the lines they were measured from. SetRangesToWholeDatabase stands
// apart and sets the date ranges of three analyses.
constexpr const char* kLineHeightText = "abcdefgHIWJ";
constexpr const char* kCharWidthText = "W";

// The clamp bounds the index into record.numbers and keeps a negative kind from turning into a
// huge size_t.
size_t DrawnCount(const DrawDatabase& db) { return static_cast<size_t>(std::clamp<int>(db.kind, 0, 7)); }

// kHistoryTabStops, with one more stop, as far again to the right, for a
// second drum's column after the bonus.
std::vector<int> StopsFor(const std::vector<HistoryLine>& lines) {
  std::vector<int> stops = kHistoryTabStops;
  size_t tabs = 0;
  for (const HistoryLine& line : lines) {
    // The line with the most tabs decides. A heading with both the bonus and the second drum has 3
    // tabs, so a third stop is added at 120 + 20 = 140; with fewer tabs the two fixed stops
    // remain, even if a line uses just one.
    tabs = std::max(tabs, static_cast<size_t>(std::count(line.text.begin(), line.text.end(), '\t')));
  }
  while (stops.size() < tabs) stops.push_back(stops.back() + (kHistoryTabStops[1] - kHistoryTabStops[0]));
  return stops;
}

}  // namespace

// The tabs written here must match those of the column heading in HistoryHeadingLines, or values
// land under the wrong heading. HistoryWidthCache::Widths has room for the four pieces this can
// give; a fifth would go unmeasured.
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
    // extraCount is clamped to the size the record can hold before it is used as an index.
    for (size_t i = 0; i < static_cast<size_t>(std::clamp<int>(db.game.extraCount, 0, kMaxExtraNumbers)); ++i) {
      if (i > 0) line += "-";
      line += TwoDigits(record.extra[i]);
    }
  }
  return line;
}

// Gives exactly kHistoryHeadingLines lines; the painting code uses that constant and the size of
// this list side by side, so the two must stay equal.
std::vector<HistoryLine> HistoryHeadingLines(const DrawDatabase& db) {
  std::vector<HistoryLine> lines;
  lines.push_back({Format("  %s", db.name.c_str()), kDarkRed});
  lines.push_back({Format("  %d Entries, %d Numbers, Pick %d Type Lottery", db.count(), db.numbersInLotto, db.kind),
                   kDarkRed});
  std::string heading = db.hasBonus != 0 ? "  Date\tWinning Numbers\tBonus" : "  Date\tWinning Numbers";
  if (db.game.hasExtra()) heading += "\t" + db.game.extraName;
  lines.push_back({heading, kBlue});
  return lines;
}

std::vector<HistoryLine> HistoryListingLines(const DrawDatabase& db) {
  std::vector<HistoryLine> lines = HistoryHeadingLines(db);
  lines.reserve(db.draws.size() + kHistoryHeadingLines);
  for (const DrawRecord& record : db.draws) lines.push_back({HistoryDrawLine(db, record), kBlack});
  return lines;
}

// Works from left to right, since a stop that moves also moves the start of the next column. With
// a W of 8 pixels and a widest date of 96, the first stop becomes max(100, -1 + 96 + 8) = 103; a
// widest numbers piece of 120 then moves the second from 120 to 103 + 120 + 8 = 231. LayOutHistory
// applies the same rule to widths it already holds, so both must change together.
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
      // Steps over one tab for each column to the left; a line with too few tabs ends at npos and
      // has no say in this column.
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
    // The max lets a stop move only to the right, and a column without a measured piece keeps the
    // stop it had.
    if (widest > 0) stops[column] = std::max(stops[column], columnStart + widest + gap);
    columnStart = stops[column];
  }
  return stops;
}

ScrollRange HistoryScrollRange(const DrawDatabase& db) { return {kHistoryColumns, db.count() + 1}; }

ScrollRange HistoryTextExtent(const DrawDatabase& db, int charWidth,
                                const std::function<int(const std::string&)>& width) {
  // The line height is passed as 0 because the extent counts lines, not pixels. No cache is given,
  // so each call measures the whole table.
  return LayOutHistory(db, {0, charWidth}, width).extent;
}

HistoryMetrics MeasureHistory(Canvas& canvas) {
  return {canvas.TextExtent(kLineHeightText).height, canvas.TextExtent(kCharWidthText).width};
}

namespace {

// The pieces between the tabs of `text`, each measured; true for each that
// is not empty.
template <typename Measure>
void MeasurePieces(const std::string& text, Measure measure, std::vector<int>& widths, std::vector<bool>& hasText) {
  size_t from = 0;
  std::string piece;
  // A text with n tabs gives n + 1 pieces, so a tab at the very end yields an empty last piece.
  // Empty pieces are recorded with width 0 without calling `measure`.
  while (true) {
    const size_t tab = text.find('\t', from);
    piece.assign(text, from, tab == std::string::npos ? std::string::npos : tab - from);
    hasText.push_back(!piece.empty());
    widths.push_back(piece.empty() ? 0 : measure(piece));
    if (tab == std::string::npos) break;
    from = tab + 1;
  }
}

}  // namespace

size_t HistoryWidthCache::Hash::operator()(const DrawRecord& record) const {
  // Records that compare equal must hash alike, so a field may be mixed in here only if the
  // equality of DrawRecord looks at it too. The unsigned arithmetic wraps on overflow, which does
  // no harm in a hash.
  size_t h = static_cast<size_t>(DateOrderKey(record.date));
  for (int16_t n : record.numbers) h = h * 131 + static_cast<size_t>(static_cast<uint16_t>(n));
  h = h * 131 + static_cast<size_t>(static_cast<uint16_t>(record.bonus));
  for (int16_t n : record.extra) h = h * 131 + static_cast<size_t>(static_cast<uint16_t>(n));
  return h;
}

// Must run before Of for each layout, as Of trusts whatever widths it finds.
void HistoryWidthCache::Prepare(const DrawDatabase& db, HistoryMetrics metrics) {
  // The map's key is the record alone, so everything else that shapes a line's text or width has
  // to be compared here; a new column in HistoryDrawLine would need its own test.
  if (metrics.lineHeight != metrics_.lineHeight || metrics.charWidth != metrics_.charWidth || db.kind != kind_ ||
      db.hasBonus != hasBonus_ || db.game.extraCount != extraCount_) {
    widths_.clear();
    metrics_ = metrics;
    kind_ = db.kind;
    hasBonus_ = db.hasBonus;
    extraCount_ = db.game.extraCount;
  }
  // A table of 1000 drawings is pruned once the cache holds more than 2064 entries. Pruning leaves
  // at most one entry per drawing, so it stays rare while the table changes little by little, and
  // the 64 spares small tables.
  if (widths_.size() > 2 * db.draws.size() + 64) {
    std::unordered_map<DrawRecord, Widths, Hash> kept;
    for (const DrawRecord& record : db.draws) {
      if (auto at = widths_.find(record); at != widths_.end()) kept.insert(*at);
    }
    widths_.swap(kept);
  }
}

// Measures a drawing only the first time it is asked for. The reference stays good while more
// drawings are added, since an unordered_map does not move its elements, but not past the next
// Prepare, which may drop them.
const HistoryWidthCache::Widths& HistoryWidthCache::Of(const DrawDatabase& db, const DrawRecord& record,
                                                       const std::function<int(const std::string&)>& width) {
  auto [at, added] = widths_.try_emplace(record);
  if (added) {
    std::vector<int> widths;
    std::vector<bool> hasText;
    MeasurePieces(HistoryDrawLine(db, record), width, widths, hasText);
    // Keeps the copy below within the fixed array.
    at->second.count = static_cast<int>(std::min<size_t>(widths.size(), at->second.piece.size()));
    for (size_t k = 0; k < static_cast<size_t>(at->second.count); ++k) at->second.piece[k] = widths[k];
  }
  return at->second;
}

HistoryLayout LayOutHistory(const DrawDatabase& db, HistoryMetrics metrics,
                            const std::function<int(const std::string&)>& width, HistoryWidthCache* cache) {
  HistoryLayout layout;
  layout.metrics = metrics;
  layout.headings = HistoryHeadingLines(db);
  layout.drawings = static_cast<int>(db.draws.size());
  HistoryWidthCache own;
  HistoryWidthCache& widths = cache ? *cache : own;
  widths.Prepare(db, metrics);

  // Each line's pieces between tabs, side by side for all lines: line i has
  // the pieces first[i] to first[i + 1] - 1, every one but its last followed
  // by a tab. A drawing line's pieces are never empty but for a game of no
  // numbers, whose numbers piece is.
  std::vector<int> pieceWidth;
  std::vector<bool> pieceHasText;
  std::vector<size_t> first;
  const size_t lineCount = layout.headings.size() + db.draws.size();
  pieceWidth.reserve(3 * lineCount);
  pieceHasText.reserve(3 * lineCount);
  first.reserve(lineCount + 1);
  for (const HistoryLine& line : layout.headings) {
    first.push_back(pieceWidth.size());
    MeasurePieces(line.text, width, pieceWidth, pieceHasText);
  }
  for (const DrawRecord& record : db.draws) {
    first.push_back(pieceWidth.size());
    const HistoryWidthCache::Widths& drawn = widths.Of(db, record, width);
    for (int k = 0; k < drawn.count; ++k) {
      pieceWidth.push_back(drawn.piece[static_cast<size_t>(k)]);
      // The cache holds widths but not whether a piece had text, so that is derived again: piece 1
      // is the numbers, empty when the kind is 0 or less.
      pieceHasText.push_back(k != 1 || db.kind > 0);
    }
  }
  // The closing entry gives the last line an end, so that first[i + 1] exists for each line.
  first.push_back(pieceWidth.size());

  // The stops, as HistoryTabStops places them (one more for a second
  // drum's column): only a piece that a tab follows decides where the next
  // stop goes.
  layout.stops = StopsFor(layout.headings);
  const int gap = width(kCharWidthText);
  int columnStart = kHistoryLeft - kHistoryTabOrigin;
  for (size_t column = 0; column < layout.stops.size(); ++column) {
    int widest = 0;
    for (size_t i = 0; i < lineCount; ++i) {
      // True when the line has another piece after this one. A line with pieces 6 to 8 (first[i] =
      // 6, first[i + 1] = 9) counts for columns 0 and 1, while column 2 gives 9 < 9 and is left
      // out.
      if (first[i] + column + 1 < first[i + 1]) widest = std::max(widest, pieceWidth[first[i] + column]);
    }
    if (widest > 0) layout.stops[column] = std::max(layout.stops[column], columnStart + widest + gap);
    columnStart = layout.stops[column];
  }

  // The right end of each line, tabs laid out as LayOutTabbedText does.
  int right = 0;
  for (size_t i = 0; i < lineCount; ++i) {
    int penX = kHistoryLeft;
    for (size_t k = first[i]; k < first[i + 1]; ++k) {
      if (k > first[i]) {
        // A tab moves the pen to the first stop beyond it. A date 96 wide ends at 1 + 96 = 97, and
        // a stop of 103 puts the next piece at 2 + 103 = 105. With no stop further right the pen
        // stays where it is.
        for (int stop : layout.stops) {
          if (kHistoryTabOrigin + stop > penX) {
            penX = kHistoryTabOrigin + stop;
            break;
          }
        }
      }
      if (pieceHasText[k]) right = std::max(right, penX + pieceWidth[k]);
      penX += pieceWidth[k];
    }
  }
  const int unit = std::max(metrics.charWidth, 1);
  // Rounds up so that a partly filled column still counts: 245 pixels at 8 per column give 252 / 8
  // = 31. The unit of at least 1 avoids a division by zero.
  layout.extent = {(right + unit - 1) / unit, static_cast<int>(lineCount)};
  return layout;
}

void PaintHistoryListing(Canvas& canvas, const HistoryLayout& layout, const DrawDatabase& db, Extent window,
                         int viewTop) {
  const HistoryMetrics& metrics = layout.metrics;
  // The height is a divisor below, so it must not be 0.
  const int h = std::max(1, metrics.lineHeight);
  const int viewBottom = viewTop + window.height;
  const int headings = static_cast<int>(layout.headings.size());
  // The smaller count keeps the index into db.draws in range if the table has shrunk since the
  // layout was made.
  const int drawings = std::min(layout.drawings, static_cast<int>(db.draws.size()));
  const int lineCount = headings + drawings;

  const Extent tile = canvas.BitmapSize(kBitmapBackground);
  if (tile.width > 0 && tile.height > 0) {
    const int right = kHistoryColumns * metrics.charWidth + window.width;
    const int bottom = (layout.drawings + kHistoryHeadingLines) * h + window.height;
    // The rows of tiles from the one holding the top of the view.
    const int firstRow = std::max(0, viewTop) / tile.height;
    for (int y = firstRow * tile.height; y <= bottom && y <= viewBottom; y += tile.height) {
      if (y + tile.height <= viewTop) continue;
      for (int x = 0; x <= right; x += tile.width) canvas.DrawBitmap(x, y, kBitmapBackground);
    }
  }

  // Lets the tiles already drawn show through behind the letters.
  canvas.SetTextBackgroundTransparent(true);
  auto draw = [&](int index, const HistoryLine& line) {
    canvas.SetTextColor(line.color);
    canvas.DrawTabbedText(kHistoryLeft, index * h, line.text, layout.stops, kHistoryTabOrigin);
  };
  for (int i = 0; i < headings; ++i) draw(i, layout.headings[static_cast<size_t>(i)]);
  // The drawings in view: from the first line at or below the top of the view
  // to the first one below its bottom.
  const int firstDrawing = std::max(0, (viewTop + h - 1) / h - kHistoryHeadingLines);
  for (int i = kHistoryHeadingLines + firstDrawing; i < lineCount; ++i) {
    draw(i, {HistoryDrawLine(db, db.draws[static_cast<size_t>(i - headings)]), kBlack});
    // Tested after drawing, so one line at or past the bottom edge is drawn before the loop ends.
    if (i * h >= viewBottom) break;
  }
}

// Lays out the whole table on each call, so its cost grows with the table; a caller that paints
// often should keep a HistoryLayout.
void PaintHistoryListing(Canvas& canvas, const DrawDatabase& db, Extent window, int viewTop) {
  const HistoryMetrics metrics = MeasureHistory(canvas);
  PaintHistoryListing(canvas,
                      LayOutHistory(db, metrics, [&canvas](const std::string& text) { return canvas.TextExtent(text).width; }),
                      db, window, viewTop);
}

void SetRangesToWholeDatabase(ProgramState& state) {
  const std::vector<DrawRecord>& draws = state.database.draws;
  // Nothing is searched: the first record is taken as the newest and the last as the oldest, so
  // the table must already be sorted newest first.
  const DrawDate newest = draws.empty() ? DrawDate{} : draws.front().date;
  const DrawDate oldest = draws.empty() ? DrawDate{} : draws.back().date;
  for (PickOptions* options : {&state.hotPick, &state.coldPick, &state.statistics}) {
    options->endDate = newest;
    options->startDate = oldest;
  }
  state.statistics.mode = 2;
}

}  // namespace pelmora
