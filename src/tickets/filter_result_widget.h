// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tickets of the open set that fail the filters, each with the
// conditions it fails, and Remove Failing Tickets, which keeps the others
// as the set (marked changed, so that Save as keeps it as a new file).
#include <QDialog>

#include "common/ticket_set.h"
#include "tickets/filtered_tickets.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace pelmora {

inline constexpr const char* kFilteredTicketsTitle = "Filtered Tickets";

class FilterResultWidget final : public QDialog {
  Q_OBJECT

 public:
  FilterResultWidget(TicketSet& set, const TicketFilters& filters, const FilterGame& game, QWidget* parent = nullptr);

  QListWidget* list() const { return list_; }
  QLabel* summary() const { return summary_; }
  QPushButton* removeButton() const { return remove_; }
  // Whether Remove Failing Tickets changed the set.
  bool removed() const { return removed_; }

 private:
  void Remove();

  TicketSet& set_;
  std::vector<FailingTicket> failing_;
  QListWidget* list_ = nullptr;
  QLabel* summary_ = nullptr;
  QPushButton* remove_ = nullptr;
  bool removed_ = false;
};

}  // namespace pelmora
