// SPDX-License-Identifier: GPL-3.0-or-later
// The saved picture of a cluster chart: as on screen (cropped) while it fits, grouped
// into columns of several drawings when it would pass 16,000 pixels across.
#include <QImage>
#include <gtest/gtest.h>

#include <utility>

#include "analysis/analysis_fixture.h"
#include "analysis/chart_image_qt.h"
#include "analysis/cluster_picture.h"

namespace pelmora {
namespace {

TEST(ClusterPictureQt, StaysWithinWhatViewersOpen) {
  const QFont font = AnalysisWindowFont();
  const Extent window{800, 600};
  NoProcessingDialog notice;
  for (const int count : {10, 4000}) {
    std::vector<DrawRecord> draws;
    for (int i = 0; i < count; ++i) draws.push_back(testing::Draw({1, 2, 3, 4, 5, 6 + i % 40}, 0));
    const ProgramState state = testing::StateWith(6, 49, false, std::move(draws));
    const ChartView view(state, ChartKind::Cluster, MeasureCell(font), notice);
    const QImage image = DrawChartImage(view, window, font);
    const int perColumn = ClusterDrawingsPerColumn(view, window);
    EXPECT_EQ(count > 3500, perColumn > 1) << count;
    if (perColumn > 1) {
      const Extent expected = ClusterPictureExtent(view, window, perColumn);
      EXPECT_EQ(image.width(), expected.width) << count;
      EXPECT_EQ(image.height(), expected.height) << count;
    } else {
      // A picture that fits is cropped to what the chart draws.
      const Extent whole = view.PictureExtent(window);
      EXPECT_LE(image.width(), whole.width + 8) << count;
      EXPECT_LE(image.height(), whole.height + 8) << count;
    }
    EXPECT_LE(image.width(), kLargestPictureSide) << count;
  }
}

}  // namespace
}  // namespace pelmora
