// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture of a cluster chart over a range too long for one picture that
// image viewers open: the drawings in groups, one column of marks per group,
// each mark as deep a blue as its number was drawn often in the group.
#include <string>

#include "analysis/chart_window.h"
#include "platform/canvas.h"

namespace pelmora {

// No side of a saved picture is longer: ImageMagick's default limit on
// Debian, and within what common viewers open.
inline constexpr int kLargestPictureSide = 16000;

// How many drawings share a column so that the cluster picture of a window
// of size `window` keeps within kLargestPictureSide across: 1 when the
// picture as on screen fits.
int ClusterDrawingsPerColumn(const ChartView& view, Extent window);

// The picture with `perColumn` drawings a column (above 1): the plot as the
// window lays it out with one column for each group of drawings, newest on
// the left, plus one window's width and height.
Extent ClusterPictureExtent(const ChartView& view, Extent window, int perColumn);

// "Each column: %d drawings; the deeper the blue, the more often the number
// was drawn in them."
std::string ClusterColumnsLegend(int perColumn);

// Draws that picture: background, rows, borders, dates, "Number Drawn", a
// mark for each number drawn in a group (its bonus too when the window
// counts it), without an outline, shaded from light blue for the fewest to full blue for the
// most of any mark, and the legend under the plot.
void PaintClusterPicture(Canvas& canvas, const ChartView& view, Extent window, int perColumn);

}  // namespace pelmora
