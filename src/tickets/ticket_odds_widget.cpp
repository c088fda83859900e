// SPDX-License-Identifier: GPL-3.0-or-later
#include "tickets/ticket_odds_widget.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "analysis/chart_window_widget.h"
#include "printing/table_printout.h"

namespace pelmora {

namespace {

// Shows the odds of a ticket set in a window and prints the same lines. A change of the highest
// number runs Recount, which counts, formats the lines and spreads them over heading, table and
// summary; Print builds its table from the lines kept by that last count, so paper and screen
// agree. Both paths split rows at tabs and rely on one layout: two heading lines, a blank, the
// column heading at index 3, the rows, then the sentences.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> cells;
  size_t start = 0;
  while (true) {
    const size_t tab = line.find('\t', start);
    // Empty cells are kept, so n tabs give n + 1 cells: "a", tab, tab, "b" gives "a", "" and "b".
    // A line without a tab gives one cell, so callers may read the first cell unchecked.
    cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return cells;
    start = tab + 1;
  }
}

// The lines as a table for the printer: the two heading lines, the table
// of the match counts and the sentences after it.
PrintTable LinesTable(const std::vector<std::string>& lines) {
  PrintTable table;
  table.title = kTicketOddsTitle;
  const size_t headingAt = 3;
  // A refused count leaves a single line, the reason. It goes out as heading and the table stays
  // empty.
  if (lines.size() <= headingAt) {
    table.heading = lines;
    return table;
  }
  table.heading = {lines[0], lines[1]};
  const std::vector<std::string> heading = SplitTabs(lines[headingAt]);
  // The first column labels the rows and is held apart from the figures, here and in each row
  // below.
  table.labelHeading = heading[0];
  table.columns.assign(heading.begin() + 1, heading.end());
  size_t i = headingAt + 1;
  // The rows have no count of their own here: they end at the first line without a tab, which is
  // the blank one before the sentences.
  for (; i < lines.size() && lines[i].find('\t') != std::string::npos; ++i) {
    std::vector<std::string> cells = SplitTabs(lines[i]);
    PrintRow row;
    row.label = cells[0];
    row.cells.assign(cells.begin() + 1, cells.end());
    table.rows.push_back(std::move(row));
  }
  for (; i < lines.size(); ++i)
    if (!lines[i].empty()) table.closing.push_back(PrintLine{PrintPiece{lines[i]}});
  return table;
}

}  // namespace

// A database outside pick..60 is passed over because ComputeTicketOdds would refuse that game.
// Tickets of 5 numbers beside an open database of 6-number drawings start at 39.
int OddsStartingLotto(const ProgramState& state) {
  const int pick = state.ticketSet.numbersPerTicket();
  if (state.databaseOpen != 0 && state.database.kind == pick && state.database.numbersInLotto >= pick &&
      state.database.numbersInLotto <= 60)
    return state.database.numbersInLotto;
  return pick == 5 ? 39 : 49;
}

// The set, the message box, the printer and the busy notice are held by reference or pointer and
// must outlive the window; the name is copied.
TicketOddsWidget::TicketOddsWidget(const TicketSet& set, const std::string& setName, int highest,
                                   MessageBox& messages, Printer* printer, QWidget* parent,
                                   ProcessingDialog* processing)
    : QDialog(parent), set_(set), setName_(setName), messages_(messages), printer_(printer),
      processing_(processing) {
  setWindowTitle(QString::fromUtf8(kTicketOddsTitle));
  auto* layout = new QVBoxLayout(this);
  auto* game = new QHBoxLayout;
  auto* label = new QLabel(QStringLiteral("Numbers in the &lotto (the highest number drawn):"), this);
  lotto_ = new QSpinBox(this);
  // The range is set before the value, so a starting number outside it is pulled to the nearest
  // end. The lower end is at least 1 even for a set without numbers.
  lotto_->setRange(std::max(set.numbersPerTicket(), 1), 60);
  lotto_->setValue(highest);
  label->setBuddy(lotto_);
  game->addWidget(label);
  game->addWidget(lotto_);
  game->addStretch();
  layout->addLayout(game);
  heading_ = new QLabel(this);
  layout->addWidget(heading_);
  table_ = new QTableWidget(this);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->setVisible(false);
  layout->addWidget(table_);
  summary_ = new QLabel(this);
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(summary_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  print_ = buttons->addButton(QStringLiteral("&Print..."), QDialogButtonBox::ActionRole);
  print_->setEnabled(printer_ != nullptr);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(print_, &QPushButton::clicked, this, [this] { Print(); });
  // Connected only after the starting value is set, so that value triggers no count of its own;
  // the call below makes the first one.
  connect(lotto_, &QSpinBox::valueChanged, this, [this] { Recount(); });
  Recount();
  resize(720, 420);
}

void TicketOddsWidget::Recount() {
  TicketOdds odds;
  Status counted;
  {
    // Lives only inside this block, so the notice spans the count and not the filling of the
    // table.
    std::optional<ProcessingScope> notice;
    if (processing_) notice.emplace(*processing_, "Counting Every Drawing.");
    counted = ComputeTicketOdds(set_, lotto_->value(), odds);
  }
  // Removes the cells and headings but keeps the table's dimensions, which is why both outcomes
  // below set the row and column counts.
  table_->clear();
  if (!counted) {
    // Resets the odds so that odds() does not go on returning the previous game's figures beside a
    // refusal.
    odds_ = TicketOdds{};
    lines_ = {counted.reason()};
    table_->setRowCount(0);
    table_->setColumnCount(0);
    summary_->setText(QString::fromStdString(counted.reason()));
    heading_->clear();
    print_->setEnabled(false);
    return;
  }
  odds_ = odds;
  lines_ = TicketOddsLines(odds_, setName_);
  // The lines: two of heading, a blank, the column heading, a row per match
  // count, then the sentences.
  const size_t headingAt = 3;
  const std::vector<std::string> heading = SplitTabs(lines_[headingAt]);
  const int rows = odds_.pick + 1;
  table_->setColumnCount(static_cast<int>(heading.size()));
  table_->setRowCount(rows);
  QStringList labels;
  for (const std::string& cell : heading) labels << QString::fromStdString(cell);
  table_->setHorizontalHeaderLabels(labels);
  for (int r = 0; r < rows; ++r) {
    const std::vector<std::string> cells = SplitTabs(lines_[headingAt + 1 + static_cast<size_t>(r)]);
    for (size_t c = 0; c < cells.size(); ++c) {
      // The table takes ownership of the item in setItem, so it is not deleted here.
      auto* item = new QTableWidgetItem(QString::fromStdString(cells[c]));
      if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table_->setItem(r, static_cast<int>(c), item);
    }
  }
  table_->resizeColumnsToContents();
  heading_->setText(QString::fromStdString(lines_[0] + "\n" + lines_[1]));
  QStringList sentences;
  for (size_t i = headingAt + 1 + static_cast<size_t>(rows); i < lines_.size(); ++i)
    if (!lines_[i].empty()) sentences << QString::fromStdString(lines_[i]);
  summary_->setText(sentences.join(QStringLiteral("\n")));
  // Needed on every successful count, since an earlier refusal may have disabled the button.
  print_->setEnabled(printer_ != nullptr);
}

// Prints the stored lines without counting again.
void TicketOddsWidget::Print() {
  if (!printer_) return;
  TablePrintout printout(kTicketOddsTitle, LinesTable(lines_));
  PrintWindowPages(*printer_, messages_, *this, printout);
}

}  // namespace pelmora
