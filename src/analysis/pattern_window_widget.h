// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <memory>
// The Pattern Statistics window: one pattern at a time, chosen from a list,
// over the statistics date range of the open database, drawn by the core's
// chart; its picture saved as PNG, its numbers as CSV, and printed.
#include <QDialog>
#include <QImage>
#include <string>

#include "analysis/patterns.h"
#include "common/program_state.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/printer.h"

class QComboBox;
class QTableWidget;
class QPushButton;

namespace pelmora {

inline constexpr const char* kPatternWindowTitle = "Pattern Statistics";

class PatternView;

class PatternWindowWidget final : public QDialog {
  Q_OBJECT

 public:
  struct Services {
    MessageBox& messages;
    FileDialog& files;
    Printer* printer = nullptr;  // Print... is grayed without one
    // The window's pages for the printer.
    std::function<std::unique_ptr<Printout>(const PatternTable&, const std::string& rangeText)> printout = nullptr;
  };
  PatternWindowWidget(const ProgramState& state, Services services, QWidget* parent = nullptr);

  QComboBox* kindBox() const { return kinds_; }
  // The numbers beside the chart: each class counted, its share, the
  // expected share and the expected count.
  QTableWidget* numbers() const { return numbers_; }
  QPushButton* printButton() const { return print_; }
  const PatternTable& table() const { return table_; }
  // The picture the window shows, Save Picture writes and Print prints.
  QImage Picture() const;
  void SavePicture();
  void SaveNumbers();
  void Print();

 private:
  void Recount();

  const ProgramState& state_;
  Services services_;
  std::string rangeText_;
  DrawRange range_;
  PatternTable table_;
  QComboBox* kinds_ = nullptr;
  PatternView* view_ = nullptr;
  QTableWidget* numbers_ = nullptr;
  QPushButton* print_ = nullptr;
};

}  // namespace pelmora
