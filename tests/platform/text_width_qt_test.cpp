// SPDX-License-Identifier: GPL-3.0-or-later
// The widths the listings and tables are laid out with: a text of dates
// and numbers added up from its characters' advances must be exactly as
// wide as the font's metrics measure it, in fonts with and without kerning,
// through TextWidthIn and through the canvas.
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/canvas_qt.h"
#include "platform/scroll_area_qt.h"

namespace pelmora {
namespace {

TEST(TextWidthIn, MeasuresAsTheFontMetricsDo) {
  std::mt19937 random(19);
  const std::string figures = " ()-/0123456789";
  std::uniform_int_distribution<size_t> pick(0, figures.size() - 1);
  QFont italic = QGuiApplication::font();
  italic.setItalic(true);
  for (const QFont& font : {QGuiApplication::font(), QFont(QStringLiteral("DejaVu Sans"), 11),
                            QFont(QStringLiteral("DejaVu Sans Mono"), 10), italic}) {
    const QFontMetrics metrics(font);
    const auto width = TextWidthIn(metrics);
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(font);
    QtCanvas canvas(painter);
    const QFontMetrics painted = painter.fontMetrics();
    SCOPED_TRACE(font.toString().toStdString());
    auto check = [&](const std::string& text) {
      EXPECT_EQ(width(text), metrics.horizontalAdvance(QString::fromStdString(text))) << text;
      EXPECT_EQ(canvas.TextExtent(text).width, painted.horizontalAdvance(QString::fromStdString(text))) << text;
    };
    for (const std::string text : {"  12/28/49", "01-02-03-04-05-06 (07)", "  07", "Winning Numbers", "Ticket 1 :", ""}) {
      check(text);
    }
    for (int i = 0; i < 300; ++i) {
      std::string text;
      for (size_t n = 1 + i % 24; n > 0; --n) text += figures[pick(random)];
      check(text);
    }
  }
}

}  // namespace
}  // namespace pelmora
