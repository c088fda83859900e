// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The past-performance window on screen: the table of the results kept at
// creation, painted through QtCanvas on a scrolled viewport, with a context
// menu that saves the picture as PNG and the numbers as CSV, and prints the
// table's pages.
#include <QAbstractScrollArea>
#include <functional>
#include <memory>
#include <optional>

#include "analysis/past_performance.h"
#include "common/program_state.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/printer.h"

class QAction;

namespace pelmora {

class PastPerformanceWidget final : public QAbstractScrollArea {
  Q_OBJECT

 public:
  struct Services {
    MessageBox& messages;
    FileDialog& files;
    // The main window's printer; without one, or without pages, Print... is grayed.
    Printer* printer = nullptr;
    // The table's pages, for the results and the database's name.
    std::function<std::unique_ptr<Printout>(const PastPerformance&, const std::string& databaseName)> printout = nullptr;
  };

  // Counts the open ticket set over the statistics range as it is now.
  PastPerformanceWidget(const ProgramState& state, Services services, QWidget* parent = nullptr);
  // Shows results counted before (behind the busy notice).
  PastPerformanceWidget(const ProgramState& state, PastPerformance result, Services services,
                        QWidget* parent = nullptr);

  const PastPerformance& result() const { return result_; }
  Extent cell() const { return cell_; }
  // The width of the table and its legend, in the window's font.
  int TableWidth() const;
  QAction* savePictureAction() const { return savePicture_; }
  QAction* saveNumbersAction() const { return saveNumbers_; }
  QAction* printAction() const { return print_; }
  void SavePicture();
  void SaveNumbers();
  // The table's pages, titled with the window's caption.
  void Print();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void UpdateScrollBars();

  const ProgramState& state_;
  Services services_;
  PastPerformance result_;
  Extent cell_;
  // Measured once: the results never change.
  std::optional<PastPerformanceLayout> layout_;
  mutable std::optional<int> tableWidth_;
  QAction* savePicture_ = nullptr;
  QAction* saveNumbers_ = nullptr;
  QAction* print_ = nullptr;
};

}  // namespace pelmora
