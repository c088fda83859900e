// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/wheel_numbers_widget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/resources_qt.h"
#include "platform/dialog_look_qt.h"
#include "wheels/key_numbers.h"
#include <algorithm>

namespace pelmora {

// Builds the Select Wheel Numbers dialog and ties its controls to the model. The arrows and the
// pick buttons change the model first, and ShowModel then copies its state back to the screen, so
// the widgets hold no selection of their own. OK stores the chosen numbers in the shared ticket
// set, checks the key numbers against it and closes only when they pass. Window activation goes to
// the model too, so that the field can follow the open database.
WheelNumbersWidget::WheelNumbersWidget(ProgramState& state, ClipPlayer& clips, PickServices& picks, int need,
                                       const std::string& numbersInLottoText, QWidget* parent)
    : QDialog(parent), model_(state, clips, need, numbersInLottoText), picks_(picks), state_(state) {
  RegisterResources();
  setWindowTitle(kWheelNumbersTitle);
  // picks_ refers to the caller's object, so the new owner is seen by everyone who shares it.
  picks_.owner = this;

  grid_ = new NumberGridWidget(model_, {true, NumberGridWidget::LottoField::OneLine}, this);
  connect(grid_, &NumberGridWidget::boxClicked, this, [this] { ShowModel(); });
  ok_ = MakeDialogButton(QStringLiteral("OK"), 1, this);
  ok_->setDefault(true);
  auto* cancel = MakeDialogButton(QStringLiteral("Cancel"), 2, this);
  quick_ = MakeDialogButton(QStringLiteral("Quick"), kQuickButtonId, this);
  hot_ = MakeDialogButton(QStringLiteral("Hot"), kHotButtonId, this);
  cold_ = MakeDialogButton(QStringLiteral("Cold"), kColdButtonId, this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {ok_, cancel, quick_, hot_, cold_}) buttons->addWidget(button);

  auto* keyRow = new QHBoxLayout;
  auto* keyLabel = new QLabel(QStringLiteral("&Key numbers on every ticket (none, one or two):"), this);
  keys_ = new QLineEdit(this);
  keys_->setToolTip(QStringLiteral("The wheel spreads your other numbers over the remaining places"));
  keyLabel->setBuddy(keys_);
  keyRow->addWidget(keyLabel);
  keyRow->addWidget(keys_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_);
  // A choice can exist with a count of 0, and then no widget is made; drum_ stays null and is
  // tested before use.
  if (SecondDrumChoice* choice = model_.secondDrumChoice(); choice && choice->game().count > 0) {
    drum_ = new SecondDrumWidget(*choice, this);
    connect(drum_, &SecondDrumWidget::changed, this, [this] { ShowModel(); });
    layout->addWidget(drum_);
  }
  layout->addLayout(keyRow);
  layout->addLayout(buttons);

  connect(grid_->spinnerUp(), &QToolButton::clicked, this, [this] {
    model_.SpinnerUp();
    ShowModel();
  });
  connect(grid_->spinnerDown(), &QToolButton::clicked, this, [this] {
    model_.SpinnerDown();
    ShowModel();
  });
  connect(quick_, &QPushButton::clicked, this, [this] {
    QuickPick(model_, picks_);
    // The same button fills the second drum, because OK needs both selections complete. Hot and
    // Cold work the same way.
    if (SecondDrumChoice* choice = model_.secondDrumChoice()) PickSecondDrum(*choice, model_.state(), ExtraPick::Quick, picks_.random);
    ShowModel();
  });
  connect(hot_, &QPushButton::clicked, this, [this] {
    HotPick(model_, picks_);
    if (SecondDrumChoice* choice = model_.secondDrumChoice()) PickSecondDrum(*choice, model_.state(), ExtraPick::Hot, picks_.random);
    ShowModel();
  });
  connect(cold_, &QPushButton::clicked, this, [this] {
    ColdPick(model_, picks_);
    if (SecondDrumChoice* choice = model_.secondDrumChoice()) PickSecondDrum(*choice, model_.state(), ExtraPick::Cold, picks_.random);
    ShowModel();
  });
  connect(ok_, &QPushButton::clicked, this, [this] {
    // Runs before the key checks because it writes the chosen numbers into the ticket set that
    // CheckKeyNumbers is given.
    if (!model_.Ok()) {
      reject();
      return;
    }
    std::vector<int16_t> keys;
    Status keyed = ParseKeyNumbers(keys_->text().toStdString(), keys);
    // Each check runs only if the one before passed, so the message names the first problem. The
    // clamp keeps the upper limit within 1 to 60: a field of 75 gives 60, and 0 gives 1.
    if (keyed) keyed = CheckKeyNumbers(state_.ticketSet, keys, std::clamp(model_.NumbersInLotto(), 1, 60));
    if (keyed) keyed = model_.CheckKeysForGame(keys.size());
    if (!keyed) {
      picks_.messages.Show(static_cast<QWidget*>(this), keyed.reason(), kKeyNumbersCaption, kStyleExclamation);
      // The dialog stays open so the keys can be corrected; keyNumbers_ is unchanged, but the
      // chosen numbers are already in the ticket set.
      return;
    }
    // Stored before accept, so the keys are in place when the dialog ends.
    keyNumbers_ = std::move(keys);
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // repaint draws at once instead of waiting for the event loop, so changes show even while a
  // handler is still running.
  model_.SetRepaintHandler([this] {
    ShowModel();
    repaint();
  });
  // Must follow the creation of the grid and the OK button, which ShowModel uses without a null
  // test.
  ShowModel();
  MakeFixedSizeDialog(*this);
}

void WheelNumbersWidget::ShowModel() {
  grid_->ShowModel();
  if (drum_) drum_->ShowModel(state_.ticketSet.header.ticketCount);
  ok_->setEnabled(model_.okEnabled());
  setWindowTitle(QString::fromStdString(model_.caption()));
}

bool WheelNumbersWidget::event(QEvent* event) {
  // QDialog handles the event first and its answer is returned as it is, so following the database
  // does not swallow the event.
  const bool handled = QDialog::event(event);
  // Losing the focus counts as well as gaining it, and the refresh is needed because Activate may
  // have changed the field and the boxes.
  if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
    model_.Activate();
    ShowModel();
  }
  return handled;
}

int WheelNumbersWidget::Run() { return RunWithoutBlocking(*this); }

}  // namespace pelmora
