// SPDX-License-Identifier: GPL-3.0-or-later
// The window pictures of pelmora-cli, drawn by the windows' own code
// offscreen through the Qt canvas.
#include <QByteArray>
#include <QGuiApplication>
#include <memory>

#include "analysis/chart_image_qt.h"
#include "cli/cli_analysis.h"
#include "cli/cli_common.h"
#include "common/text_format.h"

namespace pelmora::cli {

namespace {

// Text needs a GUI application while the picture is drawn; no screen is needed.
std::unique_ptr<QGuiApplication> EnsureApplication() {
  if (QGuiApplication::instance()) return nullptr;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  static int argc = 1;
  static char name[] = "pelmora-cli";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

bool CanDrawPictures() { return true; }

void SaveChartPicture(const ProgramState& state, ChartKind kind, const std::string& path, ChartDrum drum) {
  const auto application = EnsureApplication();
  const QFont font = AnalysisWindowFont();
  NoProcessingDialog notice;
  const ChartView view(state, kind, MeasureCell(font), notice, drum);
  if (Status saved = SavePng(DrawChartImage(view, kPictureWindow, font), path); !saved) {
    Refuse(Format("Cannot save \"%s\": %s", path.c_str(), saved.reason().c_str()));
  }
}

void SavePastPerformancePicture(const PastPerformance& result, const std::string& path) {
  const auto application = EnsureApplication();
  const QFont font = AnalysisWindowFont();
  if (Status saved = SavePng(DrawPastPerformanceImage(result, MeasureCell(font), font), path); !saved) {
    Refuse(Format("Cannot save \"%s\": %s", path.c_str(), saved.reason().c_str()));
  }
}

}  // namespace pelmora::cli
