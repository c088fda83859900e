#pragma once
// A chart or table window on screen: the ChartView painted through QtCanvas
// on a scrolled viewport, one "W" across and down per scroll step, with both
// scroll bars; the cluster chart's drag selection and region report; and a
// context menu that saves the picture as PNG and the numbers as CSV.
#include <QAbstractScrollArea>
#include <QString>
#include <memory>

#include "analysis/chart_window.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/processing_dialog.h"

class QAction;

namespace pelmora {

inline constexpr const char* kSavePictureText = "Save Picture As PNG...";
inline constexpr const char* kSaveNumbersText = "Save Numbers As CSV...";
inline constexpr const char* kSavePictureCaption = "Save Picture As";
inline constexpr const char* kSaveNumbersCaption = "Save Numbers As";
inline constexpr const char* kNotSavedPictureCaption = "File Not Saved";

class ChartWindowWidget final : public QAbstractScrollArea {
  Q_OBJECT

 public:
  struct Services {
    MessageBox& messages;
    FileDialog& files;
    ProcessingDialog& processing;
  };

  ChartWindowWidget(const ProgramState& state, ChartKind kind, Services services, QWidget* parent = nullptr);

  ChartView& view() { return *view_; }
  // The scroll position and the window's outer size (its frame when it
  // sits in a subwindow).
  ChartViewport Viewport() const;
  // Sets the scroll bars and repaints.
  void Refresh();

  // The context menu's two commands.
  QAction* savePictureAction() const { return savePicture_; }
  QAction* saveNumbersAction() const { return saveNumbers_; }
  void SavePicture();
  void SaveNumbers();

 signals:
  void captionChanged(const QString& caption);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Extent WindowSize() const;
  void UpdateScrollBars();
  void SetCaption(const std::string& caption);

  const ProgramState& state_;
  Services services_;
  std::unique_ptr<ChartView> view_;
  QAction* savePicture_ = nullptr;
  QAction* saveNumbers_ = nullptr;
};

}  // namespace pelmora
