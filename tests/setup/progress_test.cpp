// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/progress.h"

#include <gtest/gtest.h>

#include "platform/recording_canvas.h"

namespace pelmora::setup {
namespace {

// Checks the arithmetic and the drawing of the progress bar, which turn copied and total bytes
// into a percentage, a text and a right edge between 10 and 410. DrawProgress is checked through a
// canvas that records its calls.
TEST(Progress, PercentageBarAndBytesFromNothingToAllAndBeyond) {
  // The edge is 10 + 400 * copied / total, cut to a whole number, while the percentage is rounded:
  // 602087 bytes give 199.9998, hence 209, but 50%. A total of 0 counts as nothing done.
  const struct {
    uint64_t copied;
    uint64_t total;
    int x;
    const char* percent;
  } cases[] = {
      {0, 1204175, 10, " 0% Complete"},
      {6020, 1204175, 11, " 0% Complete"},     // 0.49%: rounds down
      {6021, 1204175, 12, " 1% Complete"},     // 0.50%: rounds up
      {602087, 1204175, 209, "50% Complete"},  // just under a half: x truncated
      {1204174, 1204175, 409, "100% Complete"},
      {1204175, 1204175, 410, "100% Complete"},
      {2000000, 1204175, 410, "100% Complete"},  // capped at the whole bar
      {0, 0, 10, " 0% Complete"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProgressX(c.copied, c.total), c.x) << c.copied;
    EXPECT_EQ(PercentText(c.copied, c.total), c.percent) << c.copied;
  }
  EXPECT_DOUBLE_EQ(ProgressFraction(2000000, 1204175), 1.0);
  EXPECT_EQ(BytesText(0, 1204175), "0 Bytes/1204175 Bytes");
  EXPECT_EQ(BytesText(5000000000, 5000000001), "5000000000 Bytes/5000000001 Bytes");
}

std::vector<Point> Bar(int x) { return {{10, 140}, {10, 120}, {x, 120}, {x, 140}}; }

TEST(Progress, DrawsTheBlueBarAndClearsItWithWhiteOnlyAtZero) {
  RecordingCanvas canvas;
  // At zero the blue bar has no width, and a white one up to 410 wipes out what an earlier run
  // left.
  DrawProgress(canvas, 0, 1000);
  ASSERT_EQ(canvas.calls().size(), 2u);
  EXPECT_EQ(canvas.calls()[0].points, Bar(10));
  EXPECT_EQ(canvas.calls()[0].brush.color, kBlue);
  EXPECT_EQ(canvas.calls()[1].points, Bar(410));
  EXPECT_EQ(canvas.calls()[1].brush.color, kWhite);
  EXPECT_EQ(canvas.calls()[1].pen.color, kWhite);

  canvas.Clear();
  // 10 + 400 * 250 / 1000 = 110. Without a clearing call, a shorter bar would not erase a longer
  // one.
  DrawProgress(canvas, 250, 1000);
  ASSERT_EQ(canvas.calls().size(), 1u);
  EXPECT_EQ(canvas.calls()[0].kind, CanvasCall::Kind::Polygon);
  EXPECT_EQ(canvas.calls()[0].points, Bar(110));
  EXPECT_EQ(canvas.calls()[0].brush.color, kBlue);
  EXPECT_FALSE(canvas.calls()[0].brush.hollow);

  canvas.Clear();
  DrawProgress(canvas, 1500, 1000);
  ASSERT_EQ(canvas.calls().size(), 1u);
  EXPECT_EQ(canvas.calls()[0].points, Bar(410));
}

}  // namespace
}  // namespace pelmora::setup
