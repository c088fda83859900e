// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/cluster_picture.h"

#include <algorithm>
#include <vector>

#include "common/text_format.h"

namespace pelmora {

namespace {

// Draws a long cluster range as one picture by letting several drawings share a column of marks.
// ClusterDrawingsPerColumn finds the group size, ClusterPictureExtent turns it into a picture
// size, and PaintClusterPicture counts the numbers of each group and draws the shaded marks. The
// last two need the same window size and group size, or the painting will not match the picture
// made for it.
constexpr int kTextureWidth = 92;
constexpr int kTextureHeight = 56;
const Pen kOutlinePen{kBlack, 1, DashStyle::Solid};

// Rounds up so that a last, partly filled group keeps its column: 10 drawings at 4 a column give
// 3. perColumn must be above 0.
int Columns(int drawings, int perColumn) { return (drawings + perColumn - 1) / perColumn; }

// The width of the picture with `columns` columns, as the window's picture
// is measured: its scroll range in cells plus one window.
int PictureWidth(int columns, Extent cell, Extent window) {
  // Cut to whole cells before the window is added: 100 columns, a cell 10 wide and a window of 800
  // give 540 + 800 = 1340.
  return (5 * columns + cell.width + 34) / cell.width * cell.width + window.width;
}

// From light blue (a third of full) to full blue.
Rgb Shade(int count, int most) {
  // With a most of 4, a count of 4 gives pale 0 and a count of 1 gives 134. The max keeps a most
  // of 0 from dividing by zero.
  const double depth = 0.3 + 0.7 * static_cast<double>(count) / std::max(most, 1);
  const auto pale = static_cast<uint8_t>(255.0 * (1.0 - depth) + 0.5);
  return {pale, pale, 255};
}

}  // namespace

int ClusterDrawingsPerColumn(const ChartView& view, Extent window) {
  const int drawings = view.range().size();
  int perColumn = 1;
  // With a cell 10 wide and a window of 800, 5000 drawings measure 25840 across singly and 13340
  // in pairs, so the answer is 2. The search ends at a single column even if that is still too
  // wide; an empty range gives 1.
  while (perColumn < drawings &&
         PictureWidth(Columns(drawings, perColumn), view.cell(), window) > kLargestPictureSide) {
    ++perColumn;
  }
  return perColumn;
}

Extent ClusterPictureExtent(const ChartView& view, Extent window, int perColumn) {
  const Extent cell = view.cell();
  const int columns = Columns(view.range().size(), std::max(perColumn, 1));
  const int lines = (3 * cell.height + view.highest() * cell.height + 90) / cell.height;
  return {PictureWidth(columns, cell, window), lines * cell.height + window.height};
}

std::string ClusterColumnsLegend(int perColumn) {
  return Format("Each column: %d drawings; the deeper the blue, the more often the number was drawn in them.",
                perColumn);
}

void PaintClusterPicture(Canvas& canvas, const ChartView& view, Extent window, int perColumn) {
  perColumn = std::max(perColumn, 1);
  const Extent picture = ClusterPictureExtent(view, window, perColumn);
  for (int y = 0; y < picture.height; y += kTextureHeight) {
    for (int x = 0; x < picture.width; x += kTextureWidth) canvas.DrawBitmap(x, y, kBitmapChartTexture);
  }
  canvas.SetTextBackgroundTransparent(true);
  canvas.SetTextColor(kBlack);

  const int cw = view.cell().width;
  const int ch = view.cell().height;
  const int h = view.highest();
  const DrawRange r = view.range();
  const int columns = Columns(r.size(), perColumn);
  // The highest number has the top row, at ch, and number 1 the lowest, at h * ch.
  auto rowTop = [h, ch](int n) { return (h - n + 1) * ch; };
  PaintClusterFrame(canvas, view, columns);
  const DrawDatabase& db = view.database();

  // How often each number was drawn in each group, and the most of any.
  const int pick = view.pickSize();
  const bool withBonus = view.bonusCounted();
  // A row a number of the game, up to 99.
  const size_t stride = static_cast<size_t>(h) + 1;
  // One flat table, a block of h + 1 counts per column, so that a number is its own index and slot
  // 0 stays unused.
  std::vector<int> counts(static_cast<size_t>(columns) * stride, 0);
  int most = 0;
  for (int i = r.first; i < r.limit; ++i) {
    const DrawRecord& draw = db.draws[static_cast<size_t>(i)];
    int* column = counts.data() + static_cast<size_t>((i - r.first) / perColumn) * stride;
    auto count = [&](int n) {
      // A number outside 1..h would be counted in another column's block or beyond the table.
      if (n < 1 || n > h) return;
      most = std::max(most, ++column[n]);
    };
    for (int k = 0; k < pick; ++k) count(draw.numbers[static_cast<size_t>(k)]);
    if (withBonus) count(draw.bonus);
  }
  // Marks without an outline, so that their shade shows.
  canvas.SetPen({kBlack, 1, DashStyle::None});
  // A second pass, because a shade depends on the largest count of the whole picture, known only
  // after the last drawing.
  for (int c = 0; c < columns; ++c) {
    const int x0 = cw + 35 + 5 * c;
    for (int n = 1; n <= h; ++n) {
      const int count = counts[static_cast<size_t>(c) * stride + static_cast<size_t>(n)];
      if (count == 0) continue;
      canvas.SetBrush({Shade(count, most), false});
      canvas.DrawPolygon({{x0, rowTop(n)}, {x0 + 3, rowTop(n)}, {x0 + 3, rowTop(n) + ch}, {x0, rowTop(n) + ch}});
    }
  }
  canvas.SetPen(kOutlinePen);
  canvas.DrawText(cw + 34, (h + 1) * ch + ch / 2, ClusterColumnsLegend(perColumn));
}

}  // namespace pelmora
