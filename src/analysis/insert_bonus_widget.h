// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Insert Bonus Numbers dialog on screen: the ticket on show, its bonus
// number field under "Bonus :", Previous, Next, Change All, Hot, Cold,
// Quick, OK, Cancel and Help, bound to InsertBonusDialog. Modal.
#include <QDialog>

#include "analysis/insert_bonus_dialog.h"
#include "analysis/picks.h"
#include "common/program_state.h"
#include "platform/clip_player.h"
#include "platform/help_viewer.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace pelmora {

class InsertBonusWidget final : public QDialog {
  Q_OBJECT

 public:
  InsertBonusWidget(ProgramState& state, ClipPlayer& clips, PickServices& picks, HelpViewer& help,
                    QWidget* parent = nullptr);

  // Runs the dialog modally: true on OK, which has replaced the set's bonus
  // numbers with the dialog's.
  bool Run();

  InsertBonusDialog& model() { return model_; }
  QLabel* ticketText() const { return ticket_; }
  QLineEdit* bonusField() const { return bonus_; }
  // By control id: 210, 211, 212, 896, 898, 899, 1, 2, 998.
  QPushButton* button(int id) const;

  void ShowModel();

 private:
  InsertBonusDialog model_;
  HelpViewer& help_;
  QLabel* ticket_ = nullptr;
  QLineEdit* bonus_ = nullptr;
};

}  // namespace pelmora
