// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/canvas_qt.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>

namespace pelmora {
namespace {

// Draws through QtCanvas onto a small in-memory image and then inspects the pixels. The fixture
// owns the image, the painter and the canvas; tests draw first, then end the painter and measure
// the box around all pixels of one exact colour. Drawing therefore has to be complete before the
// first measurement. The tests cover text, tab stops, pens, brushes, pictures and line widths
// under a scaled painter.
constexpr QRgb kPaper = qRgb(255, 255, 255);

// A white image with a painter in an unsmoothed font, so that ink has the
// exact colour it was drawn in.
class QtCanvasTest : public ::testing::Test {
 protected:
  QtCanvasTest() : image(240, 80, QImage::Format_RGB32) {
    image.fill(kPaper);
    painter.begin(&image);
    QFont font("DejaVu Sans");
    font.setPixelSize(14);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
  }
  // Ink calls this each time, so the check lets a test measure several colours after the painter
  // has ended.
  void Finish() {
    if (painter.isActive()) painter.end();
  }
  // Bounding box of the pixels of `color` inside `area`.
  QRect Ink(QRgb color, QRect area = QRect(0, 0, 240, 80)) {
    Finish();
    // A null rectangle united with a pixel gives that pixel, so the first hit starts the box; with
    // no hit the result stays null.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (image.pixel(x, y) == color) box = box.united(QRect(x, y, 1, 1));
    return box;
  }

  // Declared before the painter so that it is destroyed after it; a painter must not outlive the
  // image it is active on.
  QImage image;
  QPainter painter;
  QtCanvas canvas{painter};
};

TEST_F(QtCanvasTest, TextHangsBelowItsYInItsColour) {
  // Read before Ink ends the painter. Capital H has no descender, so its ink should lie between y
  // and the baseline at y + ascent.
  const int ascent = QFontMetrics(painter.font()).ascent();
  canvas.SetTextColor(kRed);
  canvas.SetTextBackgroundTransparent(true);
  canvas.DrawText(20, 30, "HH");
  const QRect ink = Ink(qRgb(255, 0, 0));
  ASSERT_FALSE(ink.isNull());
  EXPECT_GE(ink.top(), 30);
  EXPECT_LE(ink.bottom(), 30 + ascent);
  EXPECT_GE(ink.left(), 20);
  EXPECT_LE(ink.left(), 23);
}

TEST_F(QtCanvasTest, OpaqueTextFillsItsExtentAndTransparentTextDoesNot) {
  // On blue, the only white comes from the box behind the opaque text. If the transparent text at
  // y 50 filled its background too, the white bounds would grow beyond the first extent.
  image.fill(qRgb(0, 0, 255));
  canvas.SetTextColor(kBlack);
  canvas.SetTextBackgroundTransparent(false);
  const Extent extent = canvas.TextExtent("Win");
  canvas.DrawText(10, 10, "Win");
  canvas.SetTextBackgroundTransparent(true);
  canvas.DrawText(10, 50, "Win");
  EXPECT_EQ(Ink(kPaper), QRect(10, 10, extent.width, extent.height));
  EXPECT_FALSE(Ink(qRgb(0, 0, 0), QRect(0, 50, 240, 30)).isNull());
}

TEST_F(QtCanvasTest, TabbedPiecesStartAtTheirStops) {
  canvas.SetTextColor(kBlack);
  canvas.SetTextBackgroundTransparent(true);
  // Stops measured from 10: pieces at 0, 70 and 130.
  canvas.DrawTabbedText(0, 10, "I\tI\tI", {60, 120}, 10);
  const QRgb black = qRgb(0, 0, 0);
  // The three areas cover x 0 to 39, 40 to 99 and 100 to 239, so each holds one piece. All pieces
  // are the same letter and share one bearing, which leaves the tab stops as the only difference.
  const QRect first = Ink(black, QRect(0, 0, 40, 80));
  const QRect second = Ink(black, QRect(40, 0, 60, 80));
  const QRect third = Ink(black, QRect(100, 0, 140, 80));
  ASSERT_FALSE(first.isNull());
  ASSERT_FALSE(second.isNull());
  ASSERT_FALSE(third.isNull());
  const int bearing = first.left();  // ink starts this far right of the pen
  EXPECT_EQ(second.left(), 70 + bearing);
  EXPECT_EQ(third.left(), 130 + bearing);
}

TEST_F(QtCanvasTest, LinesFollowTheirPen) {
  canvas.SetPen({kRed, 1, DashStyle::Solid});
  canvas.DrawLine({10, 20}, {60, 20});
  canvas.SetPen({kBlue, 3, DashStyle::Solid});
  canvas.DrawLine({10, 40}, {60, 40});
  canvas.SetPen({Rgb{0, 128, 0}, 1, DashStyle::Dash});
  canvas.DrawLine({10, 60}, {200, 60});
  canvas.SetPen({kBlack, 1, DashStyle::None});
  canvas.DrawLine({10, 70}, {200, 70});

  // A thin line ends before its last point.
  EXPECT_EQ(Ink(qRgb(255, 0, 0)), QRect(10, 20, 50, 1));
  const QRect wide = Ink(qRgb(0, 0, 255));
  // Three pixels centred on y 40 cover rows 39 to 41.
  EXPECT_EQ(wide.top(), 39);
  EXPECT_EQ(wide.bottom(), 41);
  // A dashed line has gaps.
  int dashPixels = 0;
  // 190 columns are sampled, so a solid line would count 190 and break the upper limit, while a
  // missing one would count 0.
  for (int x = 10; x < 200; ++x) dashPixels += image.pixel(x, 60) == qRgb(0, 128, 0);
  EXPECT_GT(dashPixels, 40);
  EXPECT_LT(dashPixels, 170);
  EXPECT_TRUE(Ink(qRgb(0, 0, 0)).isNull());
}

TEST_F(QtCanvasTest, RectanglesAndPolygonsAreFilledAndOutlined) {
  const QRgb yellow = qRgb(255, 255, 0);
  canvas.SetPen({kBlack, 1, DashStyle::Solid});
  canvas.SetBrush({Rgb{255, 255, 0}, false});
  // The arguments are left, top, right and bottom, with the last two exclusive: pixel (29, 29) is
  // outline and (30, 30) is still paper.
  canvas.DrawRectangle(10, 10, 30, 30);
  canvas.DrawPolygon({{100, 10}, {140, 10}, {120, 50}});
  canvas.SetBrush({kRed, true});
  canvas.DrawRectangle(50, 10, 70, 30);
  canvas.SetPen({kBlack, 1, DashStyle::None});
  canvas.SetBrush({kRed, false});
  canvas.DrawRectangle(160, 10, 180, 30);
  Finish();

  // The outline covers left..right-1 and top..bottom-1.
  EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(29, 29), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(30, 30), kPaper);
  EXPECT_EQ(image.pixel(20, 20), yellow);
  EXPECT_EQ(image.pixel(120, 25), yellow);
  EXPECT_EQ(image.pixel(100, 10), qRgb(0, 0, 0));
  // Hollow brush: outline only.
  EXPECT_EQ(image.pixel(50, 10), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(60, 20), kPaper);
  // No pen: the fill alone, up to right-1 and bottom-1.
  EXPECT_EQ(Ink(qRgb(255, 0, 0)), QRect(160, 10, 20, 20));
}

TEST_F(QtCanvasTest, PicturesComeFromTheResourcesAndAMissingOneDrawsNothing) {
  EXPECT_EQ(canvas.BitmapSize(kBitmapChartTexture), (Extent{92, 56}));
  EXPECT_EQ(canvas.BitmapSize(4242), (Extent{0, 0}));
  // Placed at the corner, away from the texture, so anything drawn for the unknown number would
  // fail the inside check below.
  canvas.DrawBitmap(0, 0, 4242);
  canvas.DrawBitmap(100, 10, kBitmapChartTexture);
  Finish();
  // Only the texture's own place changed.
  int changed = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 240; ++x) {
      // The 92 by 56 texture at (100, 10) ends before x 192 and y 66.
      const bool inside = x >= 100 && x < 192 && y >= 10 && y < 66;
      if (image.pixel(x, y) != kPaper) {
        EXPECT_TRUE(inside) << x << "," << y;
        ++changed;
      }
    }
  EXPECT_GT(changed, 0);
}

}  // namespace
}  // namespace pelmora

namespace pelmora {
namespace {

TEST_F(QtCanvasTest, APenOfWidthOneIsOneUnitWideOnThePrinterAndOnePixelOnTheScreen) {
  // Four pixels to the unit, as on a printer of 384 dots per inch.
  painter.setWorldTransform(QTransform::fromScale(4, 4));
  canvas.SetPen(Pen{kRed, 1, DashStyle::Solid});
  canvas.DrawLine({2, 5}, {40, 5});
  // No SetPen follows, so the switch has to take effect on the pen already in use.
  canvas.SetCosmeticThinLines(false);
  canvas.DrawLine({2, 12}, {40, 12});
  // At scale 4 the lines at y 5 and 12 land near rows 20 and 48, so these two bands keep them
  // apart. The first stays one pixel high; the second grows to 1 x 4 pixels.
  const QRect screen = Ink(qRgb(255, 0, 0), QRect(0, 10, 240, 20));
  const QRect printer = Ink(qRgb(255, 0, 0), QRect(0, 40, 240, 20));
  EXPECT_EQ(screen.height(), 1);
  EXPECT_EQ(printer.height(), 4);
}

}  // namespace
}  // namespace pelmora
