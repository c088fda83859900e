// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Select Ticket Numbers dialog on screen: the number grid with the
// Numbers In / Lotto: field, the Pick 5 and Pick 6 radios under "Type:",
// Quick, Hot, Cold, Add, Done, Cancel and Help, bound to
// TicketNumbersDialog. It leaves the main window usable while it is open and
// follows the open database when activated.
#include <QDialog>

#include "analysis/picks.h"
#include "platform/clip_player.h"
#include "platform/help_viewer.h"
#include "common/program_state.h"
#include "tickets/ticket_numbers_dialog.h"
#include "wheels/number_grid_widget.h"
#include "wheels/second_drum_widget.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace pelmora {

class TicketNumbersWidget final : public QDialog {
  Q_OBJECT

 public:
  TicketNumbersWidget(ProgramState& state, ClipPlayer& clips, PickServices& picks, HelpViewer& help,
                      int pickSize, const std::string& numbersInLottoText, QWidget* parent = nullptr);

  // Shows the dialog without blocking the other windows and returns when it
  // ends: 1 after Done with at least one ticket, 2 otherwise.
  int Run();

  TicketNumbersDialog& model() { return model_; }
  QCheckBox* box(int number) const { return grid_->box(number); }
  QLineEdit* numbersInLotto() const { return grid_->numbersInLotto(); }
  QToolButton* spinnerUp() const { return grid_->spinnerUp(); }
  QToolButton* spinnerDown() const { return grid_->spinnerDown(); }
  QRadioButton* pick5Radio() const { return pick5_; }
  QRadioButton* pick6Radio() const { return pick6_; }
  QPushButton* quickButton() const { return quick_; }
  QPushButton* addButton() const { return add_; }
  QPushButton* doneButton() const { return done_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* helpButton() const { return help_; }
  // The second drum's boxes; null when the tickets take none.
  SecondDrumWidget* secondDrum() const { return drum_; }

  // Reads the boxes, the field, the radios and the caption back from the model.
  void ShowModel();

 protected:
  bool event(QEvent* event) override;

 private:
  TicketNumbersDialog model_;
  PickServices& picks_;
  HelpViewer& helpViewer_;
  bool ended_ = false;
  NumberGridWidget* grid_ = nullptr;
  QRadioButton* pick5_ = nullptr;
  QRadioButton* pick6_ = nullptr;
  QPushButton* quick_ = nullptr;
  QPushButton* hot_ = nullptr;
  QPushButton* cold_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* done_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
  SecondDrumWidget* drum_ = nullptr;
};

}  // namespace pelmora
