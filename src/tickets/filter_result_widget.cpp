// SPDX-License-Identifier: GPL-3.0-or-later
#include "tickets/filter_result_widget.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/text_format.h"

namespace pelmora {

// Lists the tickets of the caller's set that fail the filters and can cut them out of it. The
// constructor judges the set once through FailingTickets, fills the list from the result and
// enables the button only when something fails and something passes. Remove then hands the same
// indices to WithoutTickets and writes the outcome through the set_ reference, so the set must
// outlive the dialog and stay unchanged while it is open.
FilterResultWidget::FilterResultWidget(TicketSet& set, const TicketFilters& filters, const FilterGame& game,
                                       QWidget* parent)
    : QDialog(parent), set_(set), failing_(FailingTickets(set, filters, game)) {
  setWindowTitle(QString::fromUtf8(kFilteredTicketsTitle));
  auto* layout = new QVBoxLayout(this);
  summary_ = new QLabel(this);
  layout->addWidget(summary_);
  list_ = new QListWidget(this);
  const int p = set.numbersPerTicket();
  for (const FailingTicket& f : failing_) {
    std::string text = Format("Ticket %d:", f.index + 1);
    // Tickets lie one after another in a flat array: with 6 numbers each, index 2 reads elements
    // 12 to 17 and is shown as ticket 3.
    for (int i = 0; i < p; ++i) text += Format(" %d", set.tickets[static_cast<size_t>(f.index * p + i)]);
    text += " - ";
    for (size_t i = 0; i < f.failed.size(); ++i) text += (i ? "; " : "") + f.failed[i];
    list_->addItem(QString::fromStdString(text));
  }
  layout->addWidget(list_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  remove_ = buttons->addButton(QStringLiteral("&Remove Failing Tickets"), QDialogButtonBox::ActionRole);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(remove_, &QPushButton::clicked, this, [this] { Remove(); });
  const int total = set.ticketCount();
  const int passing = total - static_cast<int>(failing_.size());
  summary_->setText(QString::fromStdString(Format("%d of %d tickets pass the filters.", passing, total)));
  // A set keeps at least one ticket.
  remove_->setEnabled(!failing_.empty() && passing > 0);
  resize(640, 360);
}

void FilterResultWidget::Remove() {
  std::vector<int> remove;
  // The indices come out ascending, as FailingTickets walks the set in order; WithoutTickets needs
  // that for its binary search.
  for (const FailingTicket& f : failing_) remove.push_back(f.index);
  set_ = WithoutTickets(set_, remove);
  // The old indices no longer fit the shortened set; the message below takes its count from the
  // local copy.
  failing_.clear();
  list_->clear();
  removed_ = true;
  remove_->setEnabled(false);
  summary_->setText(QString::fromStdString(
      Format("The %zu failing tickets were removed; %d remain. Save as keeps the set in a new file.", remove.size(),
             set_.ticketCount())));
}

}  // namespace pelmora
