// SPDX-License-Identifier: GPL-3.0-or-later
// The cluster picture of a long range: drawings grouped into columns so that
// it keeps within 16,000 pixels across, each mark shaded by how often its
// number was drawn in the group, and the grouping said under the plot.
#include "analysis/cluster_picture.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "analysis/analysis_fixture.h"
#include "platform/recording_canvas.h"

namespace pelmora {
namespace {

constexpr Extent kCell{RecordingCanvas::kCharWidth, RecordingCanvas::kLineHeight};
constexpr Extent kWindow{800, 600};

// `count` pick-6 drawings of 1..49: drawing i holds 1..5 and 6 + i % 44.
ProgramState Drawings(int count) {
  std::vector<DrawRecord> draws;
  for (int i = 0; i < count; ++i) draws.push_back(testing::Draw({1, 2, 3, 4, 5, 6 + i % 44}, 0));
  return testing::StateWith(6, 49, false, std::move(draws));
}

TEST(ClusterPicture, GroupsDrawingsOnlyWhenThePictureWouldBeTooWide) {
  NoProcessingDialog notice;
  struct Case {
    int drawings;
    int perColumn;
  };
  for (const Case c : {Case{1, 1}, Case{3000, 1}, Case{3100, 2}, Case{32767, 11}}) {
    const ProgramState state = Drawings(c.drawings);
    const ChartView view(state, ChartKind::Cluster, kCell, notice);
    const int perColumn = ClusterDrawingsPerColumn(view, kWindow);
    EXPECT_EQ(perColumn, c.perColumn) << c.drawings;
    const Extent picture = perColumn > 1 ? ClusterPictureExtent(view, kWindow, perColumn) : view.PictureExtent(kWindow);
    EXPECT_LE(picture.width, kLargestPictureSide) << c.drawings;
    EXPECT_LE(picture.height, kLargestPictureSide) << c.drawings;
    if (perColumn > 1) {
      // One drawing a column fewer would not fit.
      EXPECT_GT(ClusterPictureExtent(view, kWindow, perColumn - 1).width, kLargestPictureSide) << c.drawings;
    }
  }
}

TEST(ClusterPicture, ShadesEachNumberByItsDrawingsInTheColumn) {
  NoProcessingDialog notice;
  const ProgramState state = Drawings(3100);
  const ChartView view(state, ChartKind::Cluster, kCell, notice);
  RecordingCanvas canvas;
  PaintClusterPicture(canvas, view, kWindow, 2);

  // Marks by column and number: 1..5 in both drawings of every column (full
  // blue), the sixth numbers once each (the lightest shade).
  const int ch = kCell.height;
  std::map<std::pair<int, int>, Rgb> marks;
  for (const CanvasCall& call : canvas.CallsOf(CanvasCall::Kind::Polygon)) {
    const int column = (call.points[0].x - kCell.width - 35) / 5;
    const int number = 49 - call.points[0].y / ch + 1;
    EXPECT_TRUE(marks.emplace(std::pair{column, number}, call.brush.color).second) << "one mark each";
  }
  EXPECT_EQ(marks.size(), 1550u * 5 + 3100u);
  EXPECT_EQ((marks[{0, 1}]), (Rgb{0, 0, 255}));
  EXPECT_EQ((marks[{1549, 5}]), (Rgb{0, 0, 255}));
  EXPECT_EQ((marks[{0, 6}]), (Rgb{89, 89, 255}));  // drawing 0
  EXPECT_EQ((marks[{0, 7}]), (Rgb{89, 89, 255}));  // drawing 1
  EXPECT_EQ(marks.count({0, 8}), 0u);

  bool legend = false;
  for (const CanvasCall& call : canvas.TextCalls()) {
    if (call.text == ClusterColumnsLegend(2)) {
      legend = true;
      EXPECT_GT(call.y, 50 * ch) << "under the plot";
    }
  }
  EXPECT_TRUE(legend);
  EXPECT_EQ(ClusterColumnsLegend(11),
            "Each column: 11 drawings; the deeper the blue, the more often the number was drawn in them.");
}

// A game of 90 numbers: every number has its row, the highest too.
TEST(ClusterPicture, AGameAboveSixtyMarksItsHighNumbers) {
  NoProcessingDialog notice;
  std::vector<DrawRecord> draws;
  for (int i = 0; i < 3100; ++i) draws.push_back(testing::Draw({1, 2, 3, 61, 75, 90}, 0));
  const ProgramState state = testing::StateWith(6, 90, false, std::move(draws));
  const ChartView view(state, ChartKind::Cluster, kCell, notice);
  RecordingCanvas canvas;
  PaintClusterPicture(canvas, view, kWindow, 2);
  std::map<int, int> marksOf;
  for (const CanvasCall& call : canvas.CallsOf(CanvasCall::Kind::Polygon)) {
    ++marksOf[90 - call.points[0].y / kCell.height + 1];
  }
  EXPECT_EQ(marksOf.size(), 6u);
  for (int number : {1, 61, 90}) EXPECT_EQ(marksOf[number], 1550) << number;
}

}  // namespace
}  // namespace pelmora
