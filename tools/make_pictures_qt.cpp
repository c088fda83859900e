// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's pictures into resources/pictures/<id>.png.
//
//   build/<dir>/tools/make_pictures resources/pictures [resources/desktop/icons]
//
// With a second folder it also draws the desktop icon at the sizes of the
// icon theme, pelmora-48.png, pelmora-128.png and pelmora-256.png, the same
// ball as icon0 (the scalable pelmora.svg beside them is drawn by hand).
//
// 1102 logo (200 x 150), 1103 main window background tile (320 x 140, a
// banknote design), 1104 ticket window tile (80 x 274, a play slip), 1109
// chart texture (92 x 56), the program icons (icon0, icon1) and the faces of
// the spinner arrow buttons 913..918 (1xxx up/normal, 2xxx pressed).
#include "pelmora_version.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

#include <cmath>
#include <cstdio>

namespace {

// Paints the pictures in memory and writes them as PNG files into folders given on the command
// line. Each picture has a function that returns a finished QImage of fixed or given size; Logo
// and Icon both draw their balls with Ball. The main function creates the application object
// first, since drawing text needs it, then saves each image under the path built here. The saves
// are chained, so the first failure skips the rest and gives exit code 1, while files already
// written stay. Folders are not created, so they must exist beforehand.
QString Out(const QString& folder, const QString& name) { return folder + "/" + name + ".png"; }

// Leaves its own pen, brush and font set on the painter, so callers must set theirs again before
// drawing more. Sizes scale with the radius: 15 gives a 9 point number.
void Ball(QPainter& p, QPointF centre, double radius, QColor colour, const QString& number) {
  // The gradient starts a third of the radius up and to the left, which puts the highlight there.
  // The opposite rim lies about 1.47 radii away, past the gradient's 1.3, and so gets the darkest
  // shade.
  QRadialGradient g(centre - QPointF(radius / 3, radius / 3), radius * 1.3);
  g.setColorAt(0, Qt::white);
  g.setColorAt(0.35, colour.lighter(130));
  g.setColorAt(1, colour.darker(160));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(centre, radius, radius);
  p.setBrush(Qt::white);
  p.drawEllipse(centre, radius * 0.55, radius * 0.55);
  QFont f("DejaVu Sans", static_cast<int>(radius * 0.6), QFont::Bold);
  p.setFont(f);
  p.setPen(QColor(30, 30, 30));
  p.drawText(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
             Qt::AlignCenter, number);
}

QImage Logo() {
  QImage img(200, 150, QImage::Format_ARGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient bg(0, 0, 0, 150);
  bg.setColorAt(0, QColor(16, 52, 120));
  bg.setColorAt(1, QColor(8, 24, 64));
  // A new QImage has undefined pixels, so the background must cover the whole image before
  // anything else is drawn.
  p.fillRect(img.rect(), bg);
  p.setPen(QPen(QColor(230, 190, 60), 3));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(4, 4, 192, 142), 10, 10);
  const QColor colours[] = {QColor(220, 40, 40), QColor(240, 170, 20), QColor(40, 160, 60),
                            QColor(40, 110, 220), QColor(160, 60, 200)};
  const char* numbers[] = {"7", "14", "23", "38", "49"};
  // Centres run from x = 32 to 168 in steps of 34, so balls 30 wide have gaps of 4 and the row is
  // centred on the 200 pixel width.
  for (int i = 0; i < 5; ++i) Ball(p, QPointF(32 + i * 34, 42), 15, colours[i], numbers[i]);
  QFont title("DejaVu Serif", 21, QFont::Bold);
  p.setFont(title);
  // The title is drawn twice: first in translucent black, 2 pixels right and down, as a shadow,
  // then in gold on top. Swapping the two would put the shadow over the letters.
  p.setPen(QColor(0, 0, 0, 120));
  p.drawText(QRectF(2, 72, 200, 40), Qt::AlignCenter, "PELMORA");
  p.setPen(QColor(245, 210, 80));
  p.drawText(QRectF(0, 70, 200, 40), Qt::AlignCenter, "PELMORA");
  QFont small("DejaVu Sans", 9);
  p.setFont(small);
  p.setPen(QColor(220, 225, 240));
  p.drawText(QRectF(0, 108, 200, 16), Qt::AlignCenter, "Lottery wheeling and history");
  // The version is joined to the text by the compiler, so PELMORA_VERSION has to be a string
  // literal.
  p.drawText(QRectF(0, 124, 200, 16), Qt::AlignCenter, "Version " PELMORA_VERSION);
  return img;
}

QImage Banknote() {
  QImage img(320, 140, QImage::Format_ARGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(img.rect(), QColor(214, 230, 212));
  // Guilloche: interleaved sine ribbons that join at the tile's edges.
  for (int band = 0; band < 14; ++band) {
    QPainterPath path;
    // Runs to 320 inclusive, one past the last pixel column, so the line reaches the right edge.
    for (int x = 0; x <= 320; ++x) {
      // The tile's width is one full turn, and both waves below repeat after it, so a ribbon
      // leaves at the height it entered. Band 0 has y = 70 at x = 0 and at x = 320. Other
      // multiples of t must stay whole numbers or the seam shows.
      const double t = x / 320.0 * 2 * M_PI;
      // The product of the waves stays within -1 and 1, so y stays between 18 and 122 and no
      // ribbon is cut off at the top or bottom.
      const double y = 70 + 52 * std::sin(2 * t + band * 0.45) * std::cos(t + band * 0.2);
      if (x == 0) path.moveTo(x, y); else path.lineTo(x, y);
    }
    p.setPen(QPen(QColor(120, 160, 120, 90), 1));
    p.drawPath(path);
  }
  // A rosette in the middle.
  p.translate(160, 70);
  // The rotations add up, 36 times 10 degrees being one full turn. Each ellipse passes through the
  // centre and reaches 36 pixels out. The moved origin stays in force, so anything drawn after
  // this would be placed relative to the middle.
  for (int i = 0; i < 36; ++i) {
    p.rotate(10);
    p.setPen(QPen(QColor(90, 130, 95, 110), 1));
    p.drawEllipse(QPointF(18, 0), 18, 8);
  }
  return img;
}

QImage PlaySlip() {
  QImage img(80, 274, QImage::Format_ARGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(img.rect(), QColor(255, 252, 240));
  QFont f("DejaVu Sans", 5);
  p.setFont(f);
  // Ten rows of five pale number boxes, 1..50, as on a play slip.
  for (int row = 0; row < 10; ++row) {
    for (int col = 0; col < 5; ++col) {
      // The last box starts at x = 62, y = 230 and ends at 73, 246, inside the 80 x 274 tile and
      // above the lower line at 270.
      const QRectF box(6 + col * 14, 14 + row * 24, 11, 16);
      p.setPen(QPen(QColor(250, 200, 200), 0.8));
      p.setBrush(Qt::NoBrush);
      p.drawRect(box);
      p.setPen(QColor(245, 175, 175));
      // Numbers run along the rows: row 2, column 3 gives 14, and the last box, row 9, column 4,
      // gives 50.
      p.drawText(box, Qt::AlignCenter, QString::number(row * 5 + col + 1));
    }
  }
  p.setPen(QPen(QColor(250, 215, 215), 1));
  p.drawLine(QPointF(0, 3), QPointF(80, 3));
  p.drawLine(QPointF(0, 270), QPointF(80, 270));
  return img;
}

QImage ChartTexture() {
  QImage img(92, 56, QImage::Format_ARGB32);
  QPainter p(&img);
  p.fillRect(img.rect(), QColor(236, 236, 228));
  p.setPen(QPen(QColor(222, 222, 210), 1));
  // Each line climbs 56 pixels to the right over the full height. Starting at -56 fills the upper
  // left corner, which lines starting at 0 would leave empty.
  for (int x = -56; x < 92; x += 8) p.drawLine(x, 56, x + 56, 0);
  return img;
}

QImage Icon(int size, QColor colour) {
  QImage img(size, size, QImage::Format_ARGB32);
  // The ball does not reach the corners, and these must be cleared explicitly to come out
  // transparent.
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // One pixel is kept free around the ball so its smoothed edge is not clipped: size 64 gives a
  // radius of 31.
  Ball(p, QPointF(size / 2.0, size / 2.0), size / 2.0 - 1, colour, "P");
  return img;
}

// The raised look comes from a white top and left edge with a dark bottom and right edge; pressed
// swaps light and dark and uses a darker face.
QImage Arrow(bool up, bool pressed) {
  QImage img(16, 12, QImage::Format_ARGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(img.rect(), pressed ? QColor(180, 180, 180) : QColor(225, 225, 225));
  p.setPen(QPen(pressed ? QColor(100, 100, 100) : Qt::white, 1));
  p.drawLine(0, 0, 15, 0);
  p.drawLine(0, 0, 0, 11);
  p.setPen(QPen(pressed ? Qt::white : QColor(110, 110, 110), 1));
  p.drawLine(15, 0, 15, 11);
  p.drawLine(0, 11, 15, 11);
  QPolygonF tri;
  // Moves the triangle one pixel right and down when pressed, so the arrow seems to sink with the
  // button.
  const double o = pressed ? 1 : 0;
  if (up) tri << QPointF(8 + o, 2.5 + o) << QPointF(13 + o, 8.5 + o) << QPointF(3 + o, 8.5 + o);
  else tri << QPointF(3 + o, 3.5 + o) << QPointF(13 + o, 3.5 + o) << QPointF(8 + o, 9.5 + o);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 20, 20));
  p.drawPolygon(tri);
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  // Checked after the application object is made, because that removes the options Qt itself
  // understands from argc and argv.
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: make_pictures OUTPUT_FOLDER [ICON_FOLDER]\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  bool ok = Logo().save(Out(folder, "1102")) && Banknote().save(Out(folder, "1103")) &&
            PlaySlip().save(Out(folder, "1104")) && ChartTexture().save(Out(folder, "1109")) &&
            Icon(64, QColor(200, 40, 40)).save(Out(folder, "icon0")) &&
            Icon(64, QColor(40, 110, 220)).save(Out(folder, "icon1"));
  if (argc == 3) {
    const QString icons = QString::fromLocal8Bit(argv[2]);
    for (int size : {48, 128, 256}) {
      // Testing ok first keeps an earlier failure from being overwritten by a later success.
      ok = ok && Icon(size, QColor(200, 40, 40)).save(Out(icons, "pelmora-" + QString::number(size)));
    }
  }
  // Spinner arrows: odd ids point up, even ids down (913 up, 914 down, ...).
  for (int id = 913; id <= 918; ++id) {
    // Each id gives two files: 913 points up and becomes 1913.png and 2913.png, 914 points down
    // and becomes 1914.png and 2914.png.
    const bool up = id % 2 == 1;
    ok = ok && Arrow(up, false).save(Out(folder, QString::number(1000 + id))) &&
         Arrow(up, true).save(Out(folder, QString::number(2000 + id)));
  }
  if (!ok) {
    std::fprintf(stderr, "make_pictures: cannot write the pictures\n");
    return 1;
  }
  return 0;
}
