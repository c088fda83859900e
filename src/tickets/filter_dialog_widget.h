// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Filters dialog: the conditions of a filter, each switched on by its
// check box, read from and saved to a filter file, and counted over every
// combination of the game (or of the ticket set's wheeled numbers).
#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "common/ticket_set.h"
#include "tickets/ticket_filters.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace pelmora {

inline constexpr const char* kFiltersTitle = "Filters";
inline constexpr const char* kFilterFilePattern = "*.flt";
// The dialog's end code when Make Ticket Set made a set of the passing
// combinations (OK is 1, Cancel 2).
inline constexpr int kFiltersMadeTicketSet = 3;

class FilterDialogWidget final : public QDialog {
  Q_OBJECT

 public:
  struct Services {
    MessageBox& messages;
    FileDialog& files;
  };
  // `game` is where the filters count (its recent drawings from the open
  // database); `wheeled` the ticket set's wheeled numbers, offered as the
  // numbers to count over when there are any; `folder` where the file
  // dialogs open.
  FilterDialogWidget(const TicketFilters& start, FilterGame game, std::vector<int16_t> wheeled,
                     std::string folder, Services services, QWidget* parent = nullptr);

  // The conditions as the controls stand, or the sentence saying which
  // field is wrong.
  Status Read(TicketFilters& filters) const;
  // The conditions accepted by OK.
  const TicketFilters& filters() const { return accepted_; }
  void Show(const TicketFilters& filters);

  // Counts and shows "N of M combinations pass."; the sentence of a refusal
  // otherwise.
  void Count();
  void Load();
  void Save();
  // Make Ticket Set: the passing combinations (of the wheeled numbers when
  // that box is checked) as a new set, when there are at most 32,767; the
  // dialog then ends with kFiltersMadeTicketSet and keeps the filters.
  void MakeTicketSet();
  void SetMakeAllowed(bool allowed);
  const TicketSet& madeSet() const { return made_; }
  QPushButton* makeButton() const { return make_; }

  QLabel* countLabel() const { return count_; }
  QPushButton* countButton() const { return countButton_; }
  QCheckBox* overWheeledBox() const { return overWheeled_; }

  struct RangeRow {
    QCheckBox* on = nullptr;
    QSpinBox* lo = nullptr;
    QSpinBox* hi = nullptr;
  };
  struct CountRow {
    QCheckBox* on = nullptr;
    QSpinBox* most = nullptr;
  };
  RangeRow sumRow, oddRow, lowRow;
  CountRow runRow, decadeRow, digitRow, sharedRow;
  QSpinBox* lastBox = nullptr;
  QLineEdit* includeEdit = nullptr;
  QLineEdit* excludeEdit = nullptr;

 private:
  // Read, its refusal shown in the count line.
  bool ReadShown(TicketFilters& filters);
  // The player's numbers when the count is over them, else none (the whole game).
  std::vector<int16_t> CountedNumbers() const;

  void Accept();

  FilterGame game_;
  std::vector<int16_t> wheeled_;
  std::string folder_;
  Services services_;
  TicketFilters accepted_;
  QLabel* count_ = nullptr;
  QPushButton* countButton_ = nullptr;
  QPushButton* make_ = nullptr;
  TicketSet made_;
  QCheckBox* overWheeled_ = nullptr;
};

}  // namespace pelmora
