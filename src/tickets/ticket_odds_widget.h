// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Ticket Odds window: the exact odds of the open ticket set over every
// drawing of a game whose highest number the player sets, as a table with
// the chance of winning anything and the wheel's condition below it, and a
// Print... button that prints what the window shows.
#include <QDialog>

#include "common/program_state.h"
#include "common/ticket_set.h"
#include "platform/message_box.h"
#include "platform/printer.h"
#include "platform/processing_dialog.h"
#include "tickets/ticket_odds.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace pelmora {

class TicketOddsWidget final : public QDialog {
  Q_OBJECT

 public:
  // `highest` is the game to start with; `printer` may be null (Print...
  // is then grayed).
  // The busy notice `processing` (when given) shows "Counting Every
  // Drawing." while a count runs.
  TicketOddsWidget(const TicketSet& set, const std::string& setName, int highest, MessageBox& messages,
                   Printer* printer, QWidget* parent = nullptr, ProcessingDialog* processing = nullptr);

  QSpinBox* lottoBox() const { return lotto_; }
  QTableWidget* table() const { return table_; }
  QLabel* heading() const { return heading_; }
  QLabel* summary() const { return summary_; }
  QPushButton* printButton() const { return print_; }
  const TicketOdds& odds() const { return odds_; }
  // The lines the window shows and prints.
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  void Recount();
  void Print();

  const TicketSet& set_;
  std::string setName_;
  MessageBox& messages_;
  Printer* printer_;
  ProcessingDialog* processing_;
  TicketOdds odds_;
  std::vector<std::string> lines_;
  QSpinBox* lotto_ = nullptr;
  QTableWidget* table_ = nullptr;
  QLabel* heading_ = nullptr;  // the set and the game
  QLabel* summary_ = nullptr;
  QPushButton* print_ = nullptr;
};

// The highest number of the game the odds of `set` start with: the open
// database's when it draws as many numbers as a ticket holds, else 39 for
// tickets of 5 numbers and 49 otherwise.
int OddsStartingLotto(const ProgramState& state);

}  // namespace pelmora
