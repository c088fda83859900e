// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/chart_window_widget.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "analysis/chart_image_qt.h"
#include "common/file_io.h"
#include "common/text_format.h"
#include "platform/canvas_qt.h"
#include "platform/scroll_area_qt.h"

namespace pelmora {

// Hosts a ChartView in a scrolled widget and passes the user's input on to it. The view computes,
// lays out and tracks the selection, while the widget supplies scroll positions in cells, sizes
// and client coordinates, and acts on what comes back: a repaint, a new caption or a report to
// show. The scroll bars hold the only copy of the scroll position, so painting and pointer
// handling both read it through Viewport(). The free functions at the top carry the dialog steps
// for saving and printing and know nothing of charts.
QAction* AddPrintAction(QWidget& widget, bool printer, const std::function<void()>& print) {
  auto* separator = new QAction(&widget);
  separator->setSeparator(true);
  widget.addAction(separator);
  auto* action = new QAction(QString::fromUtf8(kPrintPictureText), &widget);
  action->setEnabled(printer);
  QObject::connect(action, &QAction::triggered, &widget, print);
  widget.addAction(action);
  return action;
}

void SaveWindowFile(FileDialog& files, MessageBox& messages, QWidget& window, const std::string& folder,
                    const std::string& name, const char* caption, const char* pattern,
                    const std::function<Status(const std::string&)>& save) {
  // The dialog runs before the save callback, so the picture or numbers are produced only once a
  // path has been chosen; no path ends the command without a message.
  const auto path = files.SaveFile(caption, JoinPath(folder, name), pattern);
  if (!path) return;
  if (Status saved = save(*path); !saved) {
    messages.Show(static_cast<QWidget*>(&window), saved.reason(), kNotSavedPictureCaption, kStyleExclamation);
  }
}

void PrintWindowPages(Printer& printer, MessageBox& messages, QWidget& window, Printout& printout) {
  // The job runs over the main window, as the other prints do.
  const WindowHandle owner = static_cast<QWidget*>(window.window());
  // The same owner, the top-level window, carries both the print job and the message about its
  // result.
  const PrintResult result = printer.Print(owner, printout);
  ReportPrintResult(messages, owner, printout.Title(), result);
}

ChartWindowWidget::ChartWindowWidget(const ProgramState& state, ChartKind kind, Services services,
                                     QWidget* parent, ChartDrum drum)
    : QAbstractScrollArea(parent), state_(state), services_(services) {
  // Bars that came and went with the range would change the viewport's size, which in turn feeds
  // the range; fixed bars avoid that loop.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  UseScrollKeys(*this);
  // Without tracking, Qt sends move events only while a button is held, and the cluster hint could
  // not follow a hovering pointer.
  viewport()->setMouseTracking(true);
  // The cell is measured in the viewport's font, the one paintEvent sets on its painter, so layout
  // and scroll steps agree. The view must exist before the title is read and before
  // UpdateScrollBars, which dereferences it.
  view_ = std::make_unique<ChartView>(state_, kind, MeasureCell(viewport()->font()), services_.processing, drum);
  setWindowTitle(QString::fromStdString(view_->title()));

  savePicture_ = new QAction(QString::fromUtf8(kSavePictureText), this);
  saveNumbers_ = new QAction(QString::fromUtf8(kSaveNumbersText), this);
  connect(savePicture_, &QAction::triggered, this, [this] { SavePicture(); });
  connect(saveNumbers_, &QAction::triggered, this, [this] { SaveNumbers(); });
  addAction(savePicture_);
  addAction(saveNumbers_);
  print_ = AddPrintAction(*this, services_.printer != nullptr && services_.printout != nullptr, [this] { Print(); });
  // Qt builds the menu from the widget's actions in the order they were added: picture, numbers,
  // separator, Print.
  setContextMenuPolicy(Qt::ActionsContextMenu);
  UpdateScrollBars();
}

Extent ChartWindowWidget::WindowSize() const {
  // Inside an MDI subwindow the size includes the frame and title bar; with another parent, or
  // none, it is the widget's own size.
  if (const auto* sub = qobject_cast<const QMdiSubWindow*>(parentWidget())) return {sub->width(), sub->height()};
  return {width(), height()};
}

ChartViewport ChartWindowWidget::Viewport() const {
  ChartViewport vp;
  vp.hpos = horizontalScrollBar()->value();
  vp.vpos = verticalScrollBar()->value();
  const Extent window = WindowSize();
  vp.windowWidth = window.width;
  vp.windowHeight = window.height;
  vp.viewWidth = viewport()->width();
  vp.viewHeight = viewport()->height();
  return vp;
}

void ChartWindowWidget::Refresh() {
  UpdateScrollBars();
  viewport()->update();
}

void ChartWindowWidget::UpdateScrollBars() {
  const ChartScroll range = view_->ScrollRanges(WindowSize(), {viewport()->width(), viewport()->height()});
  const Extent cell = view_->cell();
  horizontalScrollBar()->setRange(0, std::max(0, range.columns));
  horizontalScrollBar()->setSingleStep(1);
  // A page is the number of whole cells that fit: 605 pixels with a cell 10 wide give 60. A
  // viewport narrower than one cell would give 0, so the step is held at 1 or more.
  horizontalScrollBar()->setPageStep(std::max(1, viewport()->width() / cell.width));
  verticalScrollBar()->setRange(0, std::max(0, range.lines));
  verticalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setPageStep(std::max(1, viewport()->height() / cell.height));
}

void ChartWindowWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

// The steps are cells, not pixels, so the content is redrawn from the bars' new values instead of
// being shifted by the deltas.
void ChartWindowWidget::scrollContentsBy(int, int) { viewport()->update(); }

void ChartWindowWidget::paintEvent(QPaintEvent*) {
  // The table may have changed since the last paint (the range is looked up
  // again), and with it the scroll ranges.
  UpdateScrollBars();
  // Read after UpdateScrollBars, because a shrinking range makes Qt pull the bar's value back to
  // the new maximum; an earlier reading could paint at a position that no longer exists.
  const ChartViewport vp = Viewport();
  QPainter painter(viewport());
  painter.setFont(viewport()->font());
  const Extent cell = view_->cell();
  // Turns cells into pixels: position 3 with a cell 10 wide moves the picture 30 pixels left. The
  // view then draws in its unscrolled coordinates.
  painter.translate(-vp.hpos * cell.width, -vp.vpos * cell.height);
  QtCanvas canvas(painter);
  view_->Paint(canvas, vp);
}

void ChartWindowWidget::SetCaption(const std::string& caption) {
  const QString text = QString::fromStdString(caption);
  setWindowTitle(text);
  // The subwindow has a title of its own, so both are set; the signal tells listeners outside the
  // widget.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->setWindowTitle(text);
  emit captionChanged(text);
}

void ChartWindowWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  const QPoint at = event->position().toPoint();
  if (view_->PressLeft({at.x(), at.y()}, Viewport())) viewport()->update();
}

void ChartWindowWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const PointerResult result = view_->MovePointer({at.x(), at.y()}, Viewport());
  if (result.caption) SetCaption(*result.caption);
  // The outline is redrawn at once, not queued as update() would do, so that it keeps up with the
  // drag.
  if (result.repaint) viewport()->repaint();
}

void ChartWindowWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mouseReleaseEvent(event);
    return;
  }
  // Has to be read before ReleaseLeft, which ends the selection. It also gets the outline removed
  // when the selection yields no report.
  const bool wasSelecting = view_->selecting();
  const std::optional<RegionReport> report = view_->ReleaseLeft();
  if (report) {
    services_.messages.Show(static_cast<QWidget*>(this), report->text, kRegionSelectedCaption, kStyleNoIcon);
  }
  // The outline goes once the report is closed.
  if (wasSelecting) viewport()->repaint();
}

bool ChartWindowWidget::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Leave) {
    // Leave is sent to the viewport, not to the scroll area, so it is caught here; the event still
    // goes on to the base class.
    if (const auto caption = view_->PointerLeft()) SetCaption(*caption);
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void ChartWindowWidget::SavePicture() {
  // The name comes from the open database even when the window counts the second drum; FileWord
  // tells the two apart.
  SaveWindowFile(services_.files, services_.messages, *this, state_.programFolder,
                 WindowFileName(state_.database.name, view_->FileWord(), "png"), kSavePictureCaption,
                 "*.png",
                 [this](const std::string& path) {
                   return SavePng(DrawChartImage(*view_, WindowSize(), viewport()->font()), path);
                 });
}

void ChartWindowWidget::SaveNumbers() {
  SaveWindowFile(services_.files, services_.messages, *this, state_.programFolder,
                 WindowFileName(state_.database.name, view_->FileWord(), "csv"), kSaveNumbersCaption,
                 "*.csv",
                 [this](const std::string& path) { return SaveCsv(view_->Csv(), path); });
}

void ChartWindowWidget::Print() {
  // Repeats the test that grays the menu entry, since Print() is public and can be called without
  // the action.
  if (!services_.printer || !services_.printout) return;
  // Titled with the view's title, not the hint the cluster window shows under the pointer.
  std::unique_ptr<Printout> printout = services_.printout(*view_);
  if (printout) PrintWindowPages(*services_.printer, services_.messages, *this, *printout);
}

}  // namespace pelmora
