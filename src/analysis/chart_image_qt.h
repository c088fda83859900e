// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart and table windows as pictures: the same drawing as on screen,
// made offscreen through the Qt canvas over the whole scrollable area, and
// saved as PNG files.
#include <QFont>
#include <QImage>
#include <string>

#include "analysis/chart_window.h"
#include "analysis/past_performance.h"
#include "common/status.h"

namespace pelmora {

// The font the windows draw in, and the size of "W" in it.
QFont AnalysisWindowFont();
Extent MeasureCell(const QFont& font);

// The whole picture of the view for a window of the given outer size; a
// cluster chart too long for kLargestPictureSide pixels across is drawn with
// several drawings a column (PaintClusterPicture).
QImage DrawChartImage(const ChartView& view, Extent window, const QFont& font);
// `measureOnly`: an empty picture of the table's size.
QImage DrawPastPerformanceImage(const PastPerformance& result, Extent cell, const QFont& font,
                                bool measureOnly = false);

// Saves the picture as PNG through the atomic write; the reason names the file.
Status SavePng(const QImage& image, const std::string& path);
// Saves text (the CSV of a window) through the atomic write.
Status SaveCsv(const std::string& csv, const std::string& path);

}  // namespace pelmora
