// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/import_wheel_widget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/resources_qt.h"
#include "platform/dialog_look_qt.h"

namespace pelmora {

namespace {

// The counter cannot be typed into; its text comes only from ShowModel, so what it shows is always
// a value the model holds. The width is four zeros in the field's own font plus 12 pixels.
QLineEdit* CounterField(int id, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QString::number(id));
  field->setReadOnly(true);
  field->setAlignment(Qt::AlignCenter);
  field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
  return field;
}

// The field with its up and down arrows beside it.
QHBoxLayout* WithArrows(QLineEdit* field, QToolButton* up, QToolButton* down) {
  // Neither layout has a parent yet. addLayout below hands `arrows` to `row`, and the caller must
  // put the returned row into a layout of the dialog for it to be owned and placed.
  auto* arrows = new QVBoxLayout;
  arrows->setSpacing(0);
  arrows->addWidget(up);
  arrows->addWidget(down);
  auto* row = new QHBoxLayout;
  row->setSpacing(2);
  row->addWidget(field);
  row->addLayout(arrows);
  return row;
}

// Blocks the button's own signals while the model is being shown. Qt still unchecks the other
// radios of the same parent, since that does not run through this button's signals.
void SetChecked(QAbstractButton* button, bool checked) {
  const QSignalBlocker blocker(button);
  button->setChecked(checked);
}

}  // namespace

// Builds the controls, files them by id in fields_ and controls_, lays them out, connects them and
// shows the model last. The model and the help viewer are held by reference and must outlive the
// widget.
ImportWheelWidget::ImportWheelWidget(ImportWheelDialog& model, HelpViewer& help, QWidget* parent)
    : QDialog(parent), model_(model), helpViewer_(help) {
  RegisterResources();

  description_ = new QLineEdit(this);
  description_->setObjectName(QString::number(kImportDescriptionId));
  description_->setMaxLength(static_cast<int>(kMaxDescriptionLength));
  // textEdited comes from the user's edits, not from setText, so writing the kept text back cannot
  // loop. The field's limit counts UTF-16 units while the model receives UTF-8, where "é" takes
  // two bytes, so the model may keep less than was typed. The text is set only when it differs,
  // because setText moves the cursor to the end.
  connect(description_, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.SetDescription(text.toStdString());
    const QString kept = QString::fromStdString(model_.description());
    if (kept != text) {
      const QSignalBlocker blocker(description_);
      description_->setText(kept);
    }
  });

  // One line for each counter: the field, its up arrow and its down arrow.
  const struct {
    int field, up, down;
  } counters[] = {
      {kImportNumbersToWheelId, kImportNumbersToWheelUpId, kImportNumbersToWheelDownId},
      {kImportGuaranteeMatchId, kImportGuaranteeMatchUpId, kImportGuaranteeMatchDownId},
      {kImportGuaranteeIfId, kImportGuaranteeIfUpId, kImportGuaranteeIfDownId},
  };
  // Needed only until the rows are added to the form below.
  std::map<int, QHBoxLayout*> counterRows;
  for (const auto& c : counters) {
    fields_[c.field] = CounterField(c.field, this);
    auto* up = MakeArrowButton(c.up, QStringLiteral("\u25B2"), this);
    auto* down = MakeArrowButton(c.down, QStringLiteral("\u25BC"), this);
    // The arrows join controls_ along with the radios and the check box, so the one loop further
    // down connects them all.
    controls_[c.up] = up;
    controls_[c.down] = down;
    counterRows[c.field] = WithArrows(fields_[c.field], up, down);
  }

  auto* picks = new QGroupBox(QStringLiteral("Numbers Per Ticket:"), this);
  // The radios are children of their group box, not of the dialog: Qt makes radios with the same
  // parent exclusive, so the pick size and the import method are chosen independently.
  auto* pick6 = new QRadioButton(QStringLiteral("Pick &6"), picks);
  auto* pick5 = new QRadioButton(QStringLiteral("Pick &5"), picks);
  auto* pick7 = new QRadioButton(QStringLiteral("Pick &7"), picks);
  auto* pickLayout = new QVBoxLayout(picks);
  // The order of this list is the order on screen: 6, 5, 7.
  for (auto [id, radio] : {std::pair{kImportPick6RadioId, pick6}, std::pair{kImportPick5RadioId, pick5},
                           std::pair{kImportPick7RadioId, pick7}}) {
    radio->setObjectName(QString::number(id));
    pickLayout->addWidget(radio);
    controls_[id] = radio;
  }
  auto* method = new QGroupBox(QStringLiteral("Method of Import:"), this);
  auto* textFile = new QRadioButton(QStringLiteral("&Text File"), method);
  auto* byHand = new QRadioButton(QStringLiteral("&Enter Manually"), method);
  auto* methodLayout = new QVBoxLayout(method);
  for (auto [id, radio] :
       {std::pair{kImportTextFileRadioId, textFile}, std::pair{kImportEnterManuallyRadioId, byHand}}) {
    radio->setObjectName(QString::number(id));
    methodLayout->addWidget(radio);
    controls_[id] = radio;
  }
  auto* confirm = new QCheckBox(QStringLiteral("&Confirm Guarantee"), this);
  confirm->setObjectName(QString::number(kImportConfirmGuaranteeId));
  controls_[kImportConfirmGuaranteeId] = confirm;

  ok_ = MakeDialogButton(QStringLiteral("OK"), 1, this);
  // As the default button, OK is also pressed by Enter in the description field.
  ok_->setAutoDefault(true);
  ok_->setDefault(true);
  cancel_ = MakeDialogButton(QStringLiteral("Cancel"), 2, this);
  help_ = MakeDialogButton(QStringLiteral("Help"), kImportHelpButtonId, this);

  // Columns 0 to 3 hold label, counter, "if" and second counter; the description spans the last
  // three. The empty column 4 takes any spare width.
  auto* form = new QGridLayout;
  form->addWidget(new QLabel(QStringLiteral("Wheel Description :"), this), 0, 0);
  form->addWidget(description_, 0, 1, 1, 3);
  form->addWidget(new QLabel(QStringLiteral("Numbers To Wheel:"), this), 1, 0);
  form->addLayout(counterRows[kImportNumbersToWheelId], 1, 1);
  form->addWidget(new QLabel(QStringLiteral("Prize Guarantee :"), this), 2, 0);
  form->addLayout(counterRows[kImportGuaranteeMatchId], 2, 1);
  form->addWidget(new QLabel(QStringLiteral("if"), this), 2, 2, Qt::AlignCenter);
  form->addLayout(counterRows[kImportGuaranteeIfId], 2, 3);
  form->setColumnStretch(4, 1);
  auto* groups = new QHBoxLayout;
  groups->addWidget(picks);
  groups->addWidget(method);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {ok_, cancel_, help_}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(groups);
  layout->addWidget(confirm);
  layout->addLayout(buttons);

  // Each click runs the model's method for that id and then reads everything back, because one
  // event can change several controls: a pick radio also clamps the counters. `clicked` is not
  // emitted by setChecked, so ShowModel does not set off another command.
  for (const auto& [id, button] : controls_) {
    connect(button, &QAbstractButton::clicked, this, [this, id = id] {
      model_.Command(id);
      ShowModel();
    });
  }
  // Ok has written the settings into the program state by the time the dialog closes; its end code
  // (3, 5, 13 or 15) becomes the result of exec.
  connect(ok_, &QPushButton::clicked, this, [this] { done(model_.Ok()); });
  connect(cancel_, &QPushButton::clicked, this, &ImportWheelWidget::reject);
  connect(help_, &QPushButton::clicked, this, [this] { helpViewer_.ShowContext(kImportWheelHelpContext); });

  // ShowModel leaves the description alone, so it is filled here, once, and later clicks do not
  // disturb the text.
  description_->setText(QString::fromStdString(model_.description()));
  ShowModel();
  MakeFixedSizeDialog(*this);
}

// find rather than operator[], which would add a null entry for an unknown id. OK, Cancel and Help
// are not in the map, so their ids give null too.
QAbstractButton* ImportWheelWidget::control(int id) const {
  const auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second;
}

QLineEdit* ImportWheelWidget::field(int id) const {
  const auto it = fields_.find(id);
  return it == fields_.end() ? nullptr : it->second;
}

void ImportWheelWidget::ShowModel() {
  setWindowTitle(QString::fromStdString(model_.caption()));
  // operator[] relies on the constructor having filled both maps before the first call.
  fields_[kImportNumbersToWheelId]->setText(QString::fromStdString(model_.numbersToWheelText()));
  fields_[kImportGuaranteeMatchId]->setText(QString::fromStdString(model_.guaranteeMatchText()));
  fields_[kImportGuaranteeIfId]->setText(QString::fromStdString(model_.guaranteeIfText()));
  // Exclusive groups: an unchecked radio is set by checking its partner.
  for (int id : {kImportPick6RadioId, kImportPick5RadioId, kImportPick7RadioId}) {
    // When the model reports 0, no id matches and the radios stay as they are.
    if (model_.checkedPickRadio() == id) SetChecked(controls_[id], true);
  }
  SetChecked(model_.textFileChecked() ? controls_[kImportTextFileRadioId] : controls_[kImportEnterManuallyRadioId],
             true);
  SetChecked(controls_[kImportConfirmGuaranteeId], model_.confirmGuaranteeChecked());
}

// Ends with the model's cancel code 2 instead of QDialog::Rejected, which is 0.
void ImportWheelWidget::reject() { done(model_.Cancel()); }

WheelRowsWidget::WheelRowsWidget(WheelRowsDialog& model, HelpViewer& help, QWidget* parent)
    : QDialog(parent), model_(model), helpViewer_(help) {
  RegisterResources();
  setWindowTitle(kWheelRowsTitle);

  grid_ = new NumberGridWidget(model_, {false, NumberGridWidget::LottoField::None}, this);
  // Add's state and the title also depend on the model, so a click in the grid refreshes the whole
  // dialog.
  connect(grid_, &NumberGridWidget::boxClicked, this, [this] { ShowModel(); });
  add_ = MakeDialogButton(QStringLiteral("Add"), kWheelRowsAddId, this);
  add_->setAutoDefault(true);
  add_->setDefault(true);
  done_ = MakeDialogButton(QStringLiteral("Done"), kWheelRowsDoneId, this);
  cancel_ = MakeDialogButton(QStringLiteral("Cancel"), 2, this);
  help_ = MakeDialogButton(QStringLiteral("Help"), 998, this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {add_, done_, cancel_, help_}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_);
  layout->addLayout(buttons);

  // Add leaves the dialog open for the next row; only Done and Cancel close it.
  connect(add_, &QPushButton::clicked, this, [this] {
    model_.Add();
    ShowModel();
  });
  // A false result from Done closes the dialog with 2, the same code as Cancel.
  connect(done_, &QPushButton::clicked, this, [this] { done(model_.Done() ? QDialog::Accepted : 2); });
  connect(cancel_, &QPushButton::clicked, this, &WheelRowsWidget::reject);
  connect(help_, &QPushButton::clicked, this, [this] { helpViewer_.ShowContext(kWheelRowsHelpContext); });
  // repaint draws at once instead of waiting for the event loop, so the change is visible even
  // while the model is still busy. The handler captures `this`, which is why the destructor must
  // remove it.
  model_.SetRepaintHandler([this] {
    ShowModel();
    repaint();
  });
  ShowModel();
  MakeFixedSizeDialog(*this);
}

WheelRowsWidget::~WheelRowsWidget() { model_.SetRepaintHandler(nullptr); }

void WheelRowsWidget::ShowModel() {
  grid_->ShowModel();
  add_->setEnabled(model_.addEnabled());
  setWindowTitle(QString::fromStdString(model_.caption()));
}

void WheelRowsWidget::reject() { done(2); }

// The widget lives on the stack and is gone on return, while the model stays with the caller. A
// plain Rejected (0) is turned into 2; the other end codes pass through unchanged.
int QtImportDialogRunner::RunImportWheelDialog(ImportWheelDialog& dialog) {
  ImportWheelWidget widget(dialog, help_, parent_);
  const int result = widget.exec();
  return result == QDialog::Rejected ? kImportCancelled : result;
}

// Whatever is not Accepted is reported as 2.
int QtImportDialogRunner::RunWheelRowsDialog(WheelRowsDialog& dialog) {
  WheelRowsWidget widget(dialog, help_, parent_);
  return widget.exec() == QDialog::Accepted ? QDialog::Accepted : 2;
}

}  // namespace pelmora
