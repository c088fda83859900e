// SPDX-License-Identifier: GPL-3.0-or-later
#include "tickets/filter_dialog_widget.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "common/file_io.h"
#include "common/text_format.h"
#include "tickets/filtered_tickets.h"
#include "tickets/ticket_odds.h"

namespace pelmora {

namespace {

// Builds a dialog in which ticket filters are edited, counted, loaded, saved and accepted. The
// widgets hold the working state: Show writes a set of filters into them and Read turns them back
// into one, so Count, MakeTicketSet, Save and Accept each start from a fresh read and stop when it
// fails. The filters kept for the caller change only when MakeTicketSet or Accept succeeds;
// loading, counting, saving and cancelling leave them alone. Both of those store their results
// before they close the dialog.
QSpinBox* Spin(int lo, int hi, QWidget* parent) {
  auto* box = new QSpinBox(parent);
  box->setRange(lo, hi);
  return box;
}

// Joins with commas and no blanks, so 7 and 21 give "7,21", the form the two list fields show and
// Read parses; an empty list gives an empty field.
std::string Join(const std::vector<int16_t>& numbers) {
  std::string text;
  for (size_t i = 0; i < numbers.size(); ++i) text += (i ? "," : "") + Format("%d", numbers[i]);
  return text;
}

}  // namespace

// The arguments are moved into the members, so the body must use `game_` and `wheeled_`; the
// parameters `game` and `wheeled` no longer hold their values there.
FilterDialogWidget::FilterDialogWidget(const TicketFilters& start, FilterGame game, std::vector<int16_t> wheeled,
                                       std::string folder, Services services, QWidget* parent)
    : QDialog(parent), game_(std::move(game)), wheeled_(std::move(wheeled)), folder_(std::move(folder)),
      services_(services), accepted_(start) {
  setWindowTitle(QString::fromUtf8(kFiltersTitle));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  int row = 0;
  // Both row helpers capture `row` by reference and advance it after placing their widgets, so the
  // order of the calls below is the order on screen.
  const auto rangeRow = [&](RangeRow& r, const QString& text, int most) {
    r.on = new QCheckBox(text, this);
    r.lo = Spin(0, most, this);
    r.hi = Spin(0, most, this);
    grid->addWidget(r.on, row, 0);
    grid->addWidget(new QLabel(QStringLiteral("from"), this), row, 1);
    grid->addWidget(r.lo, row, 2);
    grid->addWidget(new QLabel(QStringLiteral("to"), this), row, 3);
    grid->addWidget(r.hi, row, 4);
    ++row;
  };
  // `lo` is 1 for run, decade and final digit, since a single number already counts as one of
  // each; shared numbers may be limited to 0.
  const auto countRow = [&](CountRow& r, const QString& text, int lo) {
    r.on = new QCheckBox(text, this);
    r.most = Spin(lo, 7, this);
    grid->addWidget(r.on, row, 0);
    grid->addWidget(new QLabel(QStringLiteral("at most"), this), row, 1);
    grid->addWidget(r.most, row, 2);
    ++row;
  };
  rangeRow(sumRow, QStringLiteral("&Sum of the numbers"), kMaxFilterSum);
  rangeRow(oddRow, QStringLiteral("&Odd numbers"), 7);
  rangeRow(lowRow, QStringLiteral("&Low numbers (up to half the highest)"), 7);
  countRow(runRow, QStringLiteral("Consecutive numbers in a &run"), 1);
  countRow(decadeRow, QStringLiteral("Numbers from one &decade (1-9, 10-19, ...)"), 1);
  countRow(digitRow, QStringLiteral("Numbers with the same &final digit"), 1);
  countRow(sharedRow, QStringLiteral("Numbers shared with any &recent drawing"), 0);
  // countRow has already moved on, so `row - 1` is still the shared-numbers row. It filled columns
  // 0 to 2 there, which leaves 3 to 5 for the number of drawings.
  grid->addWidget(new QLabel(QStringLiteral("of the last"), this), row - 1, 3);
  lastBox = Spin(1, kMaxFilterLast, this);
  grid->addWidget(lastBox, row - 1, 4);
  grid->addWidget(new QLabel(QStringLiteral("drawings"), this), row - 1, 5);
  auto* includeLabel = new QLabel(QStringLiteral("&Must hold (e.g. 7,21):"), this);
  includeEdit = new QLineEdit(this);
  includeLabel->setBuddy(includeEdit);
  grid->addWidget(includeLabel, row, 0);
  grid->addWidget(includeEdit, row++, 1, 1, 5);
  auto* excludeLabel = new QLabel(QStringLiteral("&Never holds:"), this);
  excludeEdit = new QLineEdit(this);
  excludeLabel->setBuddy(excludeEdit);
  grid->addWidget(excludeLabel, row, 0);
  grid->addWidget(excludeEdit, row++, 1, 1, 5);
  layout->addLayout(grid);

  overWheeled_ = new QCheckBox(
      QString::fromStdString(Format("Count over the ticket set's %zu &wheeled numbers", wheeled_.size())), this);
  // With fewer wheeled numbers than a ticket holds, no combination can be formed: 5 wheeled
  // numbers in a pick-6 game hide the box, 6 show it.
  overWheeled_->setVisible(static_cast<int>(wheeled_.size()) >= game_.pick);
  layout->addWidget(overWheeled_);
  count_ = new QLabel(this);
  count_->setWordWrap(true);
  layout->addWidget(count_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  countButton_ = buttons->addButton(QStringLiteral("&Count"), QDialogButtonBox::ActionRole);
  make_ = buttons->addButton(QStringLiteral("&Make Ticket Set"), QDialogButtonBox::ActionRole);
  // Hidden until SetMakeAllowed(true) is called.
  make_->setVisible(false);
  connect(make_, &QPushButton::clicked, this, [this] { MakeTicketSet(); });
  auto* load = buttons->addButton(QStringLiteral("Lo&ad..."), QDialogButtonBox::ActionRole);
  auto* save = buttons->addButton(QStringLiteral("Sa&ve..."), QDialogButtonBox::ActionRole);
  layout->addWidget(buttons);
  connect(countButton_, &QPushButton::clicked, this, [this] { Count(); });
  connect(load, &QPushButton::clicked, this, [this] { Load(); });
  connect(save, &QPushButton::clicked, this, [this] { Save(); });
  // Ok goes through Accept rather than straight to QDialog::accept, so input that does not read
  // keeps the dialog open. The ActionRole buttons emit neither accepted nor rejected.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { Accept(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Must come last, as it fills the widgets created above.
  Show(start);
}

// Overwrites every field. A condition that is not set gets an unchecked box and a suggested value,
// which Read ignores until the player checks the box.
void FilterDialogWidget::Show(const TicketFilters& f) {
  const auto range = [](RangeRow& r, const std::optional<FilterRange>& value, FilterRange off) {
    r.on->setChecked(value.has_value());
    r.lo->setValue(value ? value->lo : off.lo);
    r.hi->setValue(value ? value->hi : off.hi);
  };
  const auto count = [](CountRow& r, const std::optional<int>& value, int off) {
    r.on->setChecked(value.has_value());
    r.most->setValue(value ? *value : off);
  };
  // The average sum of a ticket. For 6 numbers out of 49 it is 6 * 50 / 2 = 150, which suggests
  // sums from 100 to 200, and 2 to 4 odd or low numbers.
  const int middle = game_.pick * (game_.highest + 1) / 2;
  range(sumRow, f.sum, {middle * 2 / 3, middle * 4 / 3});
  range(oddRow, f.odd, {game_.pick / 2 - 1, game_.pick / 2 + 1});
  range(lowRow, f.low, {game_.pick / 2 - 1, game_.pick / 2 + 1});
  count(runRow, f.maxRun, 2);
  count(decadeRow, f.maxPerDecade, 2);
  count(digitRow, f.maxSameFinalDigit, 2);
  count(sharedRow, f.maxShared, 3);
  lastBox->setValue(f.last > 0 ? f.last : 10);
  includeEdit->setText(QString::fromStdString(Join(f.include)));
  excludeEdit->setText(QString::fromStdString(Join(f.exclude)));
}

// Collects into a local copy and assigns `filters` only at the end, so a failure leaves the
// caller's value untouched. The first field that fails decides the message.
Status FilterDialogWidget::Read(TicketFilters& filters) const {
  TicketFilters f;
  const auto range = [&](const RangeRow& r, const char* name, const char* field) -> Status {
    if (!r.on->isChecked()) return Status::Ok();
    // The two ends are passed on as text, such as "100-200". The spin boxes cannot go below 0, so
    // the dash is never a minus sign.
    if (Status set = SetFilterCondition(f, name, Format("%d-%d", r.lo->value(), r.hi->value())); !set)
      return Status::Fail(Format("%s: the lower end is above the upper one.", field));
    return Status::Ok();
  };
  const auto count = [&](const CountRow& r, const char* name) {
    if (r.on->isChecked()) SetFilterCondition(f, name, Format("%d", r.most->value()));
  };
  if (Status s = range(sumRow, "sum", "Sum"); !s) return s;
  if (Status s = range(oddRow, "odd", "Odd numbers"); !s) return s;
  if (Status s = range(lowRow, "low", "Low numbers"); !s) return s;
  count(runRow, "max-run");
  count(decadeRow, "max-per-decade");
  count(digitRow, "max-same-final-digit");
  // The number of drawings has a meaning only together with the shared limit, so it is set only
  // when that row is checked.
  if (sharedRow.on->isChecked()) {
    count(sharedRow, "max-shared");
    SetFilterCondition(f, "last", Format("%d", lastBox->value()));
  }
  if (Status set = SetFilterCondition(f, "include", includeEdit->text().toStdString()); !set)
    return Status::Fail("Must hold: a list of different numbers from 1 to 60, such as 7,21.");
  if (Status set = SetFilterCondition(f, "exclude", excludeEdit->text().toStdString()); !set)
    return Status::Fail("Never holds: a list of different numbers from 1 to 60, such as 13.");
  // Each list may be valid alone and still contradict the other: 7,21 to hold and 7 never to hold
  // fails here, naming 7.
  for (int16_t v : f.include)
    if (std::find(f.exclude.begin(), f.exclude.end(), v) != f.exclude.end())
      return Status::Fail(Format("The number %d is both to hold and never to hold.", v));
  if (Status fits = CheckFiltersInGame(f, game_); !fits) return fits;
  filters = std::move(f);
  return Status::Ok();
}

// Returns an empty list unless the box is both offered and checked. isVisibleTo asks whether the
// box would show with the dialog, so the answer does not depend on the dialog being on screen.
std::vector<int16_t> FilterDialogWidget::CountedNumbers() const {
  const bool overWheeled = overWheeled_->isVisibleTo(this) && overWheeled_->isChecked();
  return overWheeled ? wheeled_ : std::vector<int16_t>{};
}

// Puts the reason for a failed read in the count label, where Count and MakeTicketSet show their
// outcome; Save and Accept use a message box instead.
bool FilterDialogWidget::ReadShown(TicketFilters& filters) {
  if (Status read = Read(filters); !read) {
    count_->setText(QString::fromStdString(read.reason()));
    return false;
  }
  return true;
}

void FilterDialogWidget::Count() {
  TicketFilters f;
  if (!ReadShown(f)) return;
  FilterCount counted;
  if (Status done = CountPassingCombinations(f, game_, CountedNumbers(), counted); !done) {
    count_->setText(QString::fromStdString(done.reason()));
    return;
  }
  count_->setText(QString::fromStdString(Format("%s of %s combinations pass.", GroupedNumber(counted.passing).c_str(),
                                                GroupedNumber(counted.combinations).c_str())));
}

void FilterDialogWidget::SetMakeAllowed(bool allowed) { make_->setVisible(allowed); }

void FilterDialogWidget::MakeTicketSet() {
  TicketFilters f;
  if (!ReadShown(f)) return;
  FilterCount counted;
  TicketSet made;
  // `done` here is a local Status that hides QDialog::done until the end of the if statement; the
  // call below is the dialog's own.
  if (Status done = PassingCombinationsSet(f, game_, CountedNumbers(), made, counted); !done) {
    count_->setText(QString::fromStdString(done.reason()));
    return;
  }
  made_ = std::move(made);
  accepted_ = std::move(f);
  // Closes with a result code of its own, by which the caller can tell a made ticket set from a
  // plain Ok.
  done(kFiltersMadeTicketSet);
}

// A cancelled choice or a file that does not read leaves the fields as they were.
void FilterDialogWidget::Load() {
  const auto path = services_.files.OpenFile("Load Filters", folder_, kFilterFilePattern);
  if (!path) return;
  TicketFilters f;
  if (Status read = ReadFilterFile(*path, f); !read) {
    services_.messages.Show(static_cast<QWidget*>(this), read.reason(), "Filters Not Loaded", kStyleExclamation);
    return;
  }
  Show(f);
  // The count shown belonged to the previous filters.
  count_->clear();
}

void FilterDialogWidget::Save() {
  TicketFilters f;
  // Read before a file name is asked for, so the player does not choose one for filters that
  // cannot be saved.
  if (Status read = Read(f); !read) {
    services_.messages.Show(static_cast<QWidget*>(this), read.reason(), "Filters Not Saved", kStyleExclamation);
    return;
  }
  const auto path = services_.files.SaveFile("Save Filters", folder_, kFilterFilePattern);
  if (!path) return;
  // Only a file that can already be opened brings up the question; any answer but yes ends the
  // save with nothing written.
  if (CanOpenForReading(*path) &&
      services_.messages.Show(static_cast<QWidget*>(this), kOverwriteText, kOverwriteCaption, kStyleYesNoExclamation) != kAnswerYes)
    return;
  if (Status written = WriteFilterFile(*path, f); !written)
    services_.messages.Show(static_cast<QWidget*>(this), written.reason(), "Filters Not Saved", kStyleExclamation);
}

void FilterDialogWidget::Accept() {
  TicketFilters f;
  if (Status read = Read(f); !read) {
    services_.messages.Show(static_cast<QWidget*>(this), read.reason(), kFiltersTitle, kStyleExclamation);
    return;
  }
  accepted_ = std::move(f);
  accept();
}

}  // namespace pelmora
