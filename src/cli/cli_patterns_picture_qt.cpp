// SPDX-License-Identifier: GPL-3.0-or-later
// The pattern chart of pelmora-cli, drawn offscreen by the window's code.
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "analysis/chart_image_qt.h"
#include "cli/cli_common.h"
#include "cli/cli_patterns.h"
#include "common/text_format.h"
#include "platform/canvas_qt.h"

namespace pelmora::cli {

// Draws a pattern chart into an 800 by 600 image in memory and saves it as PNG, making a
// QGuiApplication for the length of the call when the process has none.
void SavePatternPicture(const PatternTable& table, const std::string& rangeText, const std::string& path) {
  std::unique_ptr<QGuiApplication> application;
  if (!QGuiApplication::instance()) {
    // The platform has to be chosen before the application is built. A value the user has set in
    // the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    // Qt keeps references to argc and argv for as long as the application lives, so they are
    // static.
    static int argc = 1;
    static char name[] = "pelmora-cli";
    static char* argv[] = {name, nullptr};
    application = std::make_unique<QGuiApplication>(argc, argv);
  }
  QImage image(800, 600, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The block ends the painter before the image is saved.
    QPainter painter(&image);
    painter.setFont(AnalysisWindowFont());
    QtCanvas canvas(painter);
    DrawPatternChart(canvas, table, rangeText, {800, 600});
  }
  if (Status saved = SavePng(image, path); !saved)
    Refuse(Format("Cannot save \"%s\": %s", path.c_str(), saved.reason().c_str()));
}

}  // namespace pelmora::cli
