// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A chart or table window on screen: the ChartView painted through QtCanvas
// on a scrolled viewport, one "W" across and down per scroll step, with both
// scroll bars; the cluster chart's drag selection and region report; and a
// context menu that saves the picture as PNG and the numbers as CSV, and
// prints the window's pages.
#include <QAbstractScrollArea>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "analysis/chart_window.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/printer.h"
#include "platform/processing_dialog.h"

class QAction;
class QImage;

namespace pelmora {

inline constexpr const char* kSavePictureText = "Save Picture As P&NG...";
inline constexpr const char* kSaveNumbersText = "Save Numbers As &CSV...";
inline constexpr const char* kSavePictureCaption = "Save Picture As";
inline constexpr const char* kSaveNumbersCaption = "Save Numbers As";
inline constexpr const char* kNotSavedPictureCaption = "File Not Saved";
inline constexpr const char* kPrintPictureText = "&Print...";

// Adds a separator and Print... to `widget`'s context menu, grayed without a
// printer.
QAction* AddPrintAction(QWidget& widget, bool printer, const std::function<void()>& print);
// Save Picture and Save Numbers of a window: asks for a file (`caption`,
// `pattern`, offering `name` in `folder`) and hands its path to `save`; a
// save that fails shows its reason, which names the file, over `window`.
void SaveWindowFile(FileDialog& files, MessageBox& messages, QWidget& window, const std::string& folder,
                    const std::string& name, const char* caption, const char* pattern,
                    const std::function<Status(const std::string&)>& save);
// Prints `printout` through `printer`, over the main window that holds
// `window`; a failed job is reported there.
void PrintWindowPages(Printer& printer, MessageBox& messages, QWidget& window, Printout& printout);

class ChartWindowWidget final : public QAbstractScrollArea {
  Q_OBJECT

 public:
  struct Services {
    MessageBox& messages;
    FileDialog& files;
    ProcessingDialog& processing;
    // The main window's printer; without one, or without pages, Print... is grayed.
    Printer* printer = nullptr;
    // The window's pages.
    std::function<std::unique_ptr<Printout>(const ChartView&)> printout = nullptr;
  };

  ChartWindowWidget(const ProgramState& state, ChartKind kind, Services services, QWidget* parent = nullptr,
                    ChartDrum drum = ChartDrum::Main);

  ChartView& view() { return *view_; }
  // The scroll position and the window's outer size (its frame when it
  // sits in a subwindow).
  ChartViewport Viewport() const;
  // Sets the scroll bars and repaints.
  void Refresh();

  // The context menu's commands.
  QAction* savePictureAction() const { return savePicture_; }
  QAction* saveNumbersAction() const { return saveNumbers_; }
  QAction* printAction() const { return print_; }
  void SavePicture();
  void SaveNumbers();
  // The window's pages, titled with the window's name.
  void Print();

 signals:
  void captionChanged(const QString& caption);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  Extent WindowSize() const;
  void UpdateScrollBars();
  void SetCaption(const std::string& caption);

  const ProgramState& state_;
  Services services_;
  std::unique_ptr<ChartView> view_;
  QAction* savePicture_ = nullptr;
  QAction* saveNumbers_ = nullptr;
  QAction* print_ = nullptr;
};

}  // namespace pelmora
