// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/pattern_window_widget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "analysis/chart_image_qt.h"
#include "analysis/chart_window.h"
#include "analysis/chart_window_widget.h"
#include "history/draw_database.h"
#include "platform/canvas_qt.h"

namespace pelmora {

// The chart, drawn at the size of the widget.
class PatternView final : public QWidget {
 public:
  PatternView(const PatternTable& table, const std::string& rangeText, QWidget* parent)
      : QWidget(parent), table_(table), rangeText_(rangeText) {
    setMinimumSize(640, 420);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setFont(AnalysisWindowFont());
    QtCanvas canvas(painter);
    DrawPatternChart(canvas, table_, rangeText_, {width(), height()});
  }

 private:
  const PatternTable& table_;
  const std::string& rangeText_;
};

PatternWindowWidget::PatternWindowWidget(const ProgramState& state, Services services, QWidget* parent)
    : QDialog(parent), state_(state), services_(services) {
  setWindowTitle(QString::fromUtf8(kPatternWindowTitle));
  range_ = FindDrawRange(state.database, state.statistics.endDate, state.statistics.startDate);
  rangeText_ = EntriesRangeText(state.statistics.endDate, state.statistics.startDate);
  kinds_ = new QComboBox(this);
  for (PatternKind kind : kPatternKinds) kinds_->addItem(QString::fromStdString(PatternTitle(kind)));
  view_ = new PatternView(table_, rangeText_, this);
  auto* savePicture = new QPushButton(QString::fromUtf8(kSavePictureText), this);
  auto* saveNumbers = new QPushButton(QString::fromUtf8(kSaveNumbersText), this);
  print_ = new QPushButton(QString::fromUtf8(kPrintPictureText), this);
  print_->setEnabled(services_.printer != nullptr && services_.printout != nullptr);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(kinds_, 1);
  for (QPushButton* b : {savePicture, saveNumbers, print_, close}) buttons->addWidget(b);
  numbers_ = new QTableWidget(this);
  numbers_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  numbers_->verticalHeader()->setVisible(false);
  numbers_->setMinimumWidth(360);
  auto* body = new QHBoxLayout;
  body->addWidget(view_, 3);
  body->addWidget(numbers_, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addLayout(body, 1);
  connect(kinds_, &QComboBox::currentIndexChanged, this, [this] { Recount(); });
  connect(savePicture, &QPushButton::clicked, this, [this] { SavePicture(); });
  connect(saveNumbers, &QPushButton::clicked, this, [this] { SaveNumbers(); });
  connect(print_, &QPushButton::clicked, this, [this] { Print(); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  Recount();
  resize(1100, 560);
}

void PatternWindowWidget::Recount() {
  const int index = std::max(kinds_->currentIndex(), 0);
  table_ = ComputePatterns(state_.database, range_, kPatternKinds[index]);
  const std::vector<std::string> lines = PatternLines(table_);
  numbers_->clear();
  numbers_->setRowCount(static_cast<int>(lines.size()) - 1);
  numbers_->setColumnCount(5);
  for (size_t r = 0; r < lines.size(); ++r) {
    QStringList cells = QString::fromStdString(lines[r]).split(QLatin1Char('\t'));
    if (r == 0) {
      cells[0] = QStringLiteral("Class");
      numbers_->setHorizontalHeaderLabels(cells);
      continue;
    }
    for (int c = 0; c < cells.size(); ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      numbers_->setItem(static_cast<int>(r) - 1, c, item);
    }
  }
  numbers_->resizeColumnsToContents();
  view_->update();
}

QImage PatternWindowWidget::Picture() const {
  QImage image(800, 600, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(AnalysisWindowFont());
  QtCanvas canvas(painter);
  DrawPatternChart(canvas, table_, rangeText_, {800, 600});
  return image;
}

void PatternWindowWidget::SavePicture() {
  SaveWindowFile(services_.files, services_.messages, *this, state_.programFolder,
                 WindowFileName(state_.database.name, std::string(PatternKindName(table_.kind)), "png"),
                 kSavePictureCaption, "*.png",
                 [this](const std::string& path) { return SavePng(Picture(), path); });
}

void PatternWindowWidget::SaveNumbers() {
  SaveWindowFile(services_.files, services_.messages, *this, state_.programFolder,
                 WindowFileName(state_.database.name, std::string(PatternKindName(table_.kind)), "csv"),
                 kSaveNumbersCaption, "*.csv",
                 [this](const std::string& path) { return SaveCsv(PatternCsv(table_), path); });
}

void PatternWindowWidget::Print() {
  if (!services_.printer || !services_.printout) return;
  const std::unique_ptr<Printout> printout = services_.printout(table_, rangeText_);
  PrintWindowPages(*services_.printer, services_.messages, *this, *printout);
}

}  // namespace pelmora
