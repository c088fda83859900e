// SPDX-License-Identifier: GPL-3.0-or-later
#include "tickets/ticket_numbers_widget.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/resources_qt.h"
#include "platform/dialog_look_qt.h"

namespace pelmora {

// Shows ticket entry as a Qt dialog and leaves the rules to model_: a button click runs one step
// on the model, then ShowModel copies the model's state back into the controls. Quick, Hot and
// Cold fill the grid first and the second drum after it. Done accepts when the model hands the
// tickets over; the other ways out arrive at the rejected signal, where the model drops them.
// Window activation runs a model step too, so the pick size can follow the open database.
TicketNumbersWidget::TicketNumbersWidget(ProgramState& state, ClipPlayer& clips, PickServices& picks,
                                         HelpViewer& help, int pickSize, const std::string& numbersInLottoText,
                                         QWidget* parent)
    : QDialog(parent), model_(state, clips, pickSize, numbersInLottoText), picks_(picks), helpViewer_(help) {
  RegisterResources();
  setWindowTitle(kTicketNumbersTitle);
  picks_.owner = this;

  grid_ = new NumberGridWidget(model_, {true, NumberGridWidget::LottoField::TwoLines}, this);
  connect(grid_, &NumberGridWidget::boxClicked, this, [this] { ShowModel(); });

  auto* type = new QGroupBox(QStringLiteral("Type:"), this);
  // Having the group box as their common parent makes the two radios exclusive.
  pick5_ = new QRadioButton(QStringLiteral("Pick &5"), type);
  pick5_->setObjectName(QString::number(kPick5RadioId));
  pick6_ = new QRadioButton(QStringLiteral("Pick &6"), type);
  pick6_->setObjectName(QString::number(kPick6RadioId));
  auto* radios = new QVBoxLayout(type);
  radios->addWidget(pick5_);
  radios->addWidget(pick6_);

  quick_ = MakeDialogButton(QStringLiteral("Quick"), kQuickButtonId, this);
  hot_ = MakeDialogButton(QStringLiteral("Hot"), kHotButtonId, this);
  cold_ = MakeDialogButton(QStringLiteral("Cold"), kColdButtonId, this);
  add_ = MakeDialogButton(QStringLiteral("Add"), kAddButtonId, this);
  done_ = MakeDialogButton(QStringLiteral("Done"), kDoneButtonId, this);
  cancel_ = MakeDialogButton(QStringLiteral("Cancel"), 2, this);
  help_ = MakeDialogButton(QStringLiteral("Help"), 998, this);
  quick_->setAutoDefault(true);
  quick_->setDefault(true);

  auto* side = new QVBoxLayout;
  side->addWidget(type);
  side->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addWidget(grid_);
  top->addLayout(side);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {quick_, hot_, cold_, add_, done_, cancel_, help_}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  // A game may be there only for its numbers above 60, with no second drum; drum_ then stays null
  // and ShowModel skips it.
  if (SecondDrumChoice* choice = model_.secondDrumChoice(); choice && choice->game().count > 0) {
    drum_ = new SecondDrumWidget(*choice, this);
    connect(drum_, &SecondDrumWidget::changed, this, [this] { ShowModel(); });
    layout->addWidget(drum_);
  }
  layout->addLayout(buttons);

  // The step is copied into the connection because it runs after the constructor has returned.
  const auto bind = [this](auto* sender, auto signal, auto step) {
    connect(sender, signal, this, [this, step] {
      step();
      ShowModel();
    });
  };
  bind(grid_->spinnerUp(), &QToolButton::clicked, [this] { model_.SpinnerUp(); });
  bind(grid_->spinnerDown(), &QToolButton::clicked, [this] { model_.SpinnerDown(); });
  // setChecked does not emit clicked, so ShowModel cannot start another switch; after a refused
  // one it puts the old radio back.
  bind(pick5_, &QRadioButton::clicked, [this] { model_.Pick5(); });
  bind(pick6_, &QRadioButton::clicked, [this] { model_.Pick6(); });
  // The game's second drum is filled by the same rule.
  const auto drum = [this](ExtraPick how) {
    // Skipped while the pick size differs from the game's, since Done then adds no second-drum
    // numbers.
    if (SecondDrumChoice* choice = model_.secondDrumChoice(); choice && model_.secondDrumApplies()) {
      PickSecondDrum(*choice, model_.state(), how, picks_.random);
    }
  };
  bind(quick_, &QPushButton::clicked, [this, drum] { QuickPick(model_, picks_); drum(ExtraPick::Quick); });
  bind(hot_, &QPushButton::clicked, [this, drum] { HotPick(model_, picks_); drum(ExtraPick::Hot); });
  bind(cold_, &QPushButton::clicked, [this, drum] { ColdPick(model_, picks_); drum(ExtraPick::Cold); });
  bind(add_, &QPushButton::clicked, [this] { model_.Add(); });
  connect(done_, &QPushButton::clicked, this, [this] {
    // Three outcomes: the tickets are handed over, a refusal keeps the dialog open, or no ticket
    // was added and it ends as Cancel. Setting ended_ before accept keeps the rejected handler
    // from clearing tickets already handed over.
    if (model_.Done()) {
      ended_ = true;
      accept();
    } else if (!model_.refusal().empty()) {
      picks_.messages.Show(static_cast<QWidget*>(this), model_.refusal(), kTicketNumbersTitle, kStyleExclamation);
    } else {
      reject();
    }
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] { helpViewer_.ShowContext(kTicketEntryHelpContext); });
  // Cancel, Escape and the close box all hand nothing over.
  connect(this, &QDialog::rejected, this, [this] {
    if (!ended_) model_.Cancel();
  });

  // repaint() draws at once instead of queueing as update() does, so a change can be seen while a
  // step is still running.
  model_.SetRepaintHandler([this] {
    ShowModel();
    repaint();
  });
  ShowModel();
  MakeFixedSizeDialog(*this);
}

void TicketNumbersWidget::ShowModel() {
  grid_->ShowModel();
  if (drum_) {
    drum_->ShowModel(model_.ticketsAdded());
    // After a switch away from the game's pick size the drum stays in view but disabled, and
    // doneEnabled() no longer waits for it.
    drum_->setEnabled(model_.secondDrumApplies());
  }
  done_->setEnabled(model_.doneEnabled());
  // Read before setEnabled, because Qt takes the focus away from a button when it is disabled.
  const bool addHadFocus = add_->hasFocus();
  add_->setEnabled(model_.addEnabled());
  // Enter adds the ticket once its numbers are checked; before, it is Quick.
  add_->setDefault(model_.addEnabled());
  quick_->setDefault(!model_.addEnabled());
  // After an Add the focus goes back to the numbers, never on to Done.
  if (addHadFocus && !add_->isEnabled()) grid_->box(1)->setFocus();
  for (QWidget* fixed : {static_cast<QWidget*>(pick5_), static_cast<QWidget*>(pick6_),
                         static_cast<QWidget*>(grid_->spinnerUp()), static_cast<QWidget*>(grid_->spinnerDown())}) {
    fixed->setEnabled(!model_.pickSizeFixed());
  }
  {
    // Keeps setChecked from sending toggled signals for a change that came from the model.
    const QSignalBlocker block5(pick5_);
    const QSignalBlocker block6(pick6_);
    // Checking one radio of the group unchecks the other.
    (model_.pick5Checked() ? pick5_ : pick6_)->setChecked(true);
  }
  setWindowTitle(QString::fromStdString(model_.caption()));
}

bool TicketNumbersWidget::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
    // The event is only observed, so the base class's result is returned unchanged. Once a ticket
    // has been added this step alters neither pick size nor count, as Pick5 and Pick6 return at
    // once.
    model_.Activate();
    ShowModel();
  }
  return handled;
}

int TicketNumbersWidget::Run() { return RunWithoutBlocking(*this); }

}  // namespace pelmora
