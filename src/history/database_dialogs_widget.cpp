// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/database_dialogs_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/resources_qt.h"
#include "platform/dialog_look_qt.h"

namespace pelmora {

namespace {

// Builds three dialog windows with Qt and ties each to a model object that holds the state. A user
// action goes to the model first; ShowModel then copies the model back into the controls, so what
// the model accepted is what stays on screen. Text typed into a field goes to the model without
// such a refresh. The create and delete constructors make the controls, connect them, call
// ShowModel and fix the size last; the chooser leaves its controls to its base class. Models and
// help viewer are held by reference and must outlive their windows.
QString Text(const std::string& text) { return QString::fromStdString(text); }

// The object name of a control is its numeric id in decimal, so findChild can look it up: 211
// gives "211".
QString Id(int id) { return QString::number(id); }

// A picture arrow: face :/pictures/<1000 + id>.png, or the fallback text.
QToolButton* ArrowButton(int id, const QString& fallback, QWidget* parent) {
  // Comes before the icon is made, since a ":/" path is found only once its resources are
  // registered.
  RegisterResources();
  auto* button = new QToolButton(parent);
  button->setObjectName(Id(id));
  const QIcon icon(QStringLiteral(":/pictures/%1.png").arg(1000 + id));
  // An icon made from a path that does not exist need not be null, so an empty list of sizes also
  // counts as no picture. The test also guards front() below, which needs at least one size.
  if (icon.isNull() || icon.availableSizes().isEmpty()) {
    button->setText(fallback);
  } else {
    button->setIcon(icon);
    button->setIconSize(icon.availableSizes().front());
  }
  // A tool button takes the focus only by Tab unless told otherwise; this adds the mouse click.
  button->setFocusPolicy(Qt::StrongFocus);
  return button;
}

QPushButton* Button(const QString& text, int id, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(Id(id));
  // While an auto-default button has the focus, Enter presses it instead of the dialog's default
  // button.
  button->setAutoDefault(true);
  return button;
}

}  // namespace

// --- Create Lottery Database -------------------------------------------------

CreateDatabaseWidget::CreateDatabaseWidget(CreateDatabaseDialog& model, HelpViewer& help, QWidget* parent)
    : QDialog(parent), model_(model), helpViewer_(help) {
  setWindowTitle(kCreateDatabaseTitle);

  auto* gameLabel = new QLabel(QStringLiteral("&Game:"), this);
  game_ = new QComboBox(this);
  game_->setObjectName(Id(kCreateGameListId));
  // The items follow the order of GameNames(), because the row in the list is the very index given
  // to ChooseGame and read back from gameIndex().
  for (const std::string& game : CreateDatabaseDialog::GameNames()) game_->addItem(Text(game));
  gameLabel->setBuddy(game_);

  auto* lottoLabel = new QLabel(QStringLiteral("Lotto"), this);
  auto* nameLabel = new QLabel(QStringLiteral("Name:"), this);
  name_ = new QLineEdit(this);
  name_->setObjectName(Id(kCreateNameId));
  name_->setMaxLength(static_cast<int>(kDatabaseNameLength));
  name_->setText(Text(model_.name()));
  nameLabel->setBuddy(name_);

  // Radio buttons exclude the others under the same parent, so each set gets a group box of its
  // own. With the dialog as their common parent, choosing Pick 6 would clear the Yes of the bonus.
  auto* pickGroup = new QGroupBox(this);
  pick6_ = new QRadioButton(QStringLiteral("Pick &6"), pickGroup);
  pick6_->setObjectName(Id(kCreatePick6Id));
  pick5_ = new QRadioButton(QStringLiteral("Pick &5"), pickGroup);
  pick5_->setObjectName(Id(kCreatePick5Id));
  pick7_ = new QRadioButton(QStringLiteral("Pick &7"), pickGroup);
  pick7_->setObjectName(Id(kCreatePick7Id));
  auto* pickLayout = new QVBoxLayout(pickGroup);
  pickLayout->addWidget(pick6_);
  pickLayout->addWidget(pick5_);
  pickLayout->addWidget(pick7_);

  auto* bonusGroup = new QGroupBox(QStringLiteral("Bonus Pick :"), this);
  yes_ = new QRadioButton(QStringLiteral("&Yes"), bonusGroup);
  yes_->setObjectName(Id(kCreateBonusYesId));
  no_ = new QRadioButton(QStringLiteral("&No"), bonusGroup);
  no_->setObjectName(Id(kCreateBonusNoId));
  distinct_ = new QCheckBox(QStringLiteral("Never a number &drawn"), bonusGroup);
  distinct_->setObjectName(Id(kCreateDistinctId));
  distinct_->setToolTip(QStringLiteral("The bonus comes from the same drum after the numbers, so it never equals one."));
  auto* bonusLayout = new QGridLayout(bonusGroup);
  bonusLayout->addWidget(yes_, 0, 0);
  bonusLayout->addWidget(no_, 0, 1);
  bonusLayout->addWidget(distinct_, 1, 0, 1, 2);

  auto* numbersLabel = new QLabel(QStringLiteral("Numbers In Lotto :"), this);
  lotto_ = new QLineEdit(this);
  lotto_->setObjectName(Id(kCreateLottoFieldId));
  // The value changes through the arrows or a change of game, never by typing; ShowModel writes it
  // from lottoText().
  lotto_->setReadOnly(true);
  lotto_->setAlignment(Qt::AlignCenter);
  // Room for four digits in the field's own font plus 12 pixels, so the width follows the font
  // size.
  lotto_->setFixedWidth(lotto_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
  up_ = ArrowButton(kCreateLottoUpId, QStringLiteral("\u25B2"), this);
  down_ = ArrowButton(kCreateLottoDownId, QStringLiteral("\u25BC"), this);
  auto* arrows = new QVBoxLayout;
  arrows->setSpacing(0);
  arrows->addWidget(up_);
  arrows->addWidget(down_);
  auto* lottoRow = new QHBoxLayout;
  lottoRow->addWidget(numbersLabel);
  lottoRow->addWidget(lotto_);
  lottoRow->addLayout(arrows);
  lottoRow->addStretch(1);

  auto* extraGroup = new QGroupBox(QStringLiteral("Second Drum :"), this);
  // The position in these arrays is the count itself: 0 for none, 1 and 2 for the numbers drawn.
  // The slots and ShowModel use the position in extraCount_ as the count, so texts and ids must
  // keep this order.
  const QString counts[] = {QStringLiteral("Non&e"), QStringLiteral("&1 number"), QStringLiteral("&2 numbers")};
  const int countIds[] = {kCreateExtraNoneId, kCreateExtraOneId, kCreateExtraTwoId};
  auto* countRow = new QHBoxLayout;
  for (size_t i = 0; i < extraCount_.size(); ++i) {
    extraCount_[i] = new QRadioButton(counts[i], extraGroup);
    extraCount_[i]->setObjectName(Id(countIds[i]));
    countRow->addWidget(extraCount_[i]);
  }
  countRow->addStretch(1);
  extraHighest_ = new QSpinBox(extraGroup);
  extraHighest_->setObjectName(Id(kCreateExtraHighestId));
  // Raising the minimum moves the value from 0 to 1 and emits valueChanged. Nothing is connected
  // yet, so the model does not hear of it. A model value outside the range is shown as the nearest
  // end.
  extraHighest_->setRange(1, kHighestExtraNumber);
  extraHighest_->setPrefix(QStringLiteral("1 to "));
  extraName_ = new QLineEdit(extraGroup);
  extraName_->setObjectName(Id(kCreateExtraNameId));
  extraName_->setMaxLength(static_cast<int>(kExtraNameLength));
  auto* extraFields = new QFormLayout;
  extraFields->addRow(QStringLiteral("Numbers &from :"), extraHighest_);
  extraFields->addRow(QStringLiteral("Na&med :"), extraName_);
  auto* extraLayout = new QVBoxLayout(extraGroup);
  extraLayout->addLayout(countRow);
  extraLayout->addLayout(extraFields);

  auto* tiersLabel = new QLabel(QStringLiteral("&Prize Tiers :"), this);
  tiers_ = new QLineEdit(this);
  tiers_->setObjectName(Id(kCreateTiersId));
  // Only a sample shown while the field is empty; text() stays empty and the model never receives
  // it.
  tiers_->setPlaceholderText(QStringLiteral("5+1,5+0,4+1"));
  tiers_->setToolTip(QStringLiteral("The matches that win a prize, best first: main numbers + second-drum numbers."));
  tiersLabel->setBuddy(tiers_);
  auto* tiersRow = new QHBoxLayout;
  tiersRow->addWidget(tiersLabel);
  tiersRow->addWidget(tiers_, 1);

  ok_ = Button(QStringLiteral("OK"), 1, this);
  ok_->setDefault(true);
  cancel_ = Button(QStringLiteral("Cancel"), 2, this);
  help_ = Button(QStringLiteral("Help"), 998, this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addWidget(help_);

  auto* gameRow = new QHBoxLayout;
  gameRow->addWidget(gameLabel);
  gameRow->addWidget(game_, 1);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(nameLabel);
  nameRow->addWidget(name_, 1);
  auto* radios = new QHBoxLayout;
  radios->addWidget(pickGroup);
  radios->addWidget(bonusGroup);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(gameRow);
  layout->addWidget(lottoLabel);
  layout->addLayout(nameRow);
  layout->addLayout(radios);
  layout->addLayout(lottoRow);
  layout->addWidget(extraGroup);
  layout->addLayout(tiersRow);
  layout->addLayout(buttons);

  // Each control tells the model, then the whole dialog shows it again.
  const auto on = [this](auto* control, auto signal, auto action) {
    // The action is copied into the slot because the one passed in is a temporary that is gone
    // when the slot runs. The argument pack takes whatever the signal carries: an index, a checked
    // state or a value.
    connect(control, signal, this, [this, action](auto&&... args) {
      action(args...);
      // Must follow the action. Qt has already changed the clicked control by itself, and this
      // puts it back if the model did not take the choice.
      ShowModel();
    });
  };
  // The signal activated comes only from a choice by the user, even of the same row, and not from
  // setCurrentIndex in ShowModel.
  on(game_, qOverload<int>(&QComboBox::activated), [this](int index) { model_.ChooseGame(index); });
  // The signal textEdited is not emitted by setText, so a refresh is not taken for typing.
  // ShowModel is not called here, which keeps the field from being rewritten under the cursor.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) { model_.SetName(text.toStdString()); });
  // The signal clicked is not emitted by setChecked, so ShowModel can set the buttons without
  // blocking them; toggled would send each refresh back to the model.
  on(pick7_, &QRadioButton::clicked, [this](bool) { model_.ChoosePick7(); });
  on(pick6_, &QRadioButton::clicked, [this](bool) { model_.ChoosePick6(); });
  on(pick5_, &QRadioButton::clicked, [this](bool) { model_.ChoosePick5(); });
  on(yes_, &QRadioButton::clicked, [this](bool) { model_.ChooseBonus(true); });
  on(no_, &QRadioButton::clicked, [this](bool) { model_.ChooseBonus(false); });
  on(distinct_, &QCheckBox::clicked, [this](bool checked) { model_.SetDistinctBonus(checked); });
  on(up_, &QToolButton::clicked, [this](bool) { model_.Up(); });
  on(down_, &QToolButton::clicked, [this](bool) { model_.Down(); });
  for (int count = 0; count < static_cast<int>(extraCount_.size()); ++count) {
    // Each slot keeps its own copy of count; a reference would be left to a loop variable that no
    // longer exists.
    on(extraCount_[static_cast<size_t>(count)], &QRadioButton::clicked,
       [this, count](bool) { model_.ChooseExtraCount(count); });
  }
  // This signal also comes from setValue, unlike the others here, which is why ShowModel blocks
  // it.
  on(extraHighest_, qOverload<int>(&QSpinBox::valueChanged), [this](int value) { model_.SetExtraHighest(value); });
  connect(extraName_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.SetExtraName(text.toStdString()); });
  connect(tiers_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.SetTiersText(text.toStdString()); });
  connect(ok_, &QPushButton::clicked, this, [this] {
    // Reads the field once more, since a name put there by setText emits no textEdited and would
    // otherwise be missed.
    model_.SetName(name_->text().toStdString());
    // When the model's Ok() returns false the dialog stays open with its entries.
    if (model_.Ok()) accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] { model_.Help(helpViewer_); });

  ShowModel();
  // The proposed name is selected whole, so the first key typed replaces it.
  name_->setFocus();
  name_->selectAll();
  MakeFixedSizeDialog(*this);
}

// Writes every control from the model, whatever caused the change, because one choice can alter
// several: a new game may change pick size, bonus and second drum together.
void CreateDatabaseWidget::ShowModel() {
  const bool editable = model_.fieldsEditable();
  {
    const QSignalBlocker blockGame(game_);
    game_->setCurrentIndex(model_.gameIndex());
  }
  // Equal text is left alone, because setText would move the cursor to the end and drop the
  // selection.
  if (name_->text().toStdString() != model_.name()) name_->setText(Text(model_.name()));
  // Only setting a button to true changes an exclusive set. Going from 7 to 6, the false for Pick
  // 7 is ignored while it is the checked one; the true for Pick 6 then clears it.
  pick7_->setChecked(model_.kind() == 7);
  pick6_->setChecked(model_.kind() == 6);
  pick5_->setChecked(model_.kind() == 5);
  yes_->setChecked(model_.bonus());
  no_->setChecked(!model_.bonus());
  distinct_->setChecked(model_.distinctBonus());
  lotto_->setText(Text(model_.lottoText()));
  for (int count = 0; count < static_cast<int>(extraCount_.size()); ++count) {
    extraCount_[static_cast<size_t>(count)]->setChecked(model_.extraCount() == count);
  }
  {
    // Without the blocker, a box at 1 and a model at 10 would make setValue(10) call
    // SetExtraHighest(10) and run ShowModel inside itself.
    const QSignalBlocker blockHighest(extraHighest_);
    extraHighest_->setValue(model_.extraHighest());
  }
  if (extraName_->text().toStdString() != model_.extraName()) extraName_->setText(Text(model_.extraName()));
  if (tiers_->text().toStdString() != model_.tiersText()) tiers_->setText(Text(model_.tiersText()));
  // A preset's game is shown as it is; "Other" has every field to change.
  for (QWidget* field : std::initializer_list<QWidget*>{pick7_, pick6_, pick5_, yes_, no_, up_, down_, extraCount_[0],
                                                          extraCount_[1], extraCount_[2], tiers_}) {
    // The game list and the name are not in this list, so they stay usable for a preset too.
    field->setEnabled(editable);
  }
  // This one also needs a bonus, and the two fields below a second drum of at least one number.
  // Disabling leaves their values on show.
  distinct_->setEnabled(editable && model_.bonus());
  extraHighest_->setEnabled(editable && model_.extraCount() > 0);
  extraName_->setEnabled(editable && model_.extraCount() > 0);
}

// --- Select DataBase File ----------------------------------------------------

DatabaseChooserWidget::DatabaseChooserWidget(DatabaseChooserDialog& model, HelpViewer& help, QWidget* parent)
    : FileChooserWidget({kDatabaseChooserTitle, QStringLiteral("File Name"), QStringLiteral("Type :"),
                         QStringLiteral("Pick &5"), QStringLiteral("Pick &6"),
                         QString::fromLatin1(kDatabaseLabelsText), 25},
                        parent) {
  // The base class already has its texts when this body runs, so only the model and the help
  // viewer remain to be handed over.
  Bind(model, help);
  MakeFixedSizeDialog(*this);
}

// --- Delete Data Base Entry --------------------------------------------------

DeleteDrawingWidget::DeleteDrawingWidget(DeleteDrawingDialog& model, HelpViewer& help, QWidget* parent)
    : QDialog(parent), model_(model), helpViewer_(help) {
  setWindowTitle(kDeleteDrawingTitle);

  date_ = new QLineEdit(this);
  date_->setObjectName(Id(kDeleteDateId));
  date_->setReadOnly(true);
  date_->setAlignment(Qt::AlignCenter);
  // Exactly the length of MM/DD/YY; setText cuts off anything longer.
  date_->setMaxLength(8);
  numbers_ = new QLabel(this);
  numbers_->setObjectName(Id(kDeleteNumbersId));
  numbers_->setAlignment(Qt::AlignCenter);
  // Left to itself, a label guesses from the text whether it is rich text; this shows it as it is.
  numbers_->setTextFormat(Qt::PlainText);
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Date :"), date_);
  fields->addRow(QStringLiteral("Numbers :"), numbers_);
  // The bonus too, for a game that draws one.
  bonus_ = new QLabel(this);
  bonus_->setAlignment(Qt::AlignCenter);
  bonus_->setTextFormat(Qt::PlainText);
  // Decided once, from the drawing shown first. Later steps change the text of the row but never
  // add or remove it.
  if (!model_.bonusText().empty()) {
    fields->addRow(QStringLiteral("Bonus :"), bonus_);
  } else {
    // The label exists even without a row, so ShowModel can write to it untested. Unhidden and
    // outside the layout, it would appear over the dialog's top left corner.
    bonus_->hide();
  }
  // Without second-drum numbers extra_ stays null, and ShowModel tests for that.
  if (!model_.extraText().empty()) {
    extra_ = new QLabel(this);
    extra_->setAlignment(Qt::AlignCenter);
    extra_->setTextFormat(Qt::PlainText);
    fields->addRow(Text(model_.extraName() + " :"), extra_);
  }

  previous_ = Button(QStringLiteral("&Previous"), kDeletePreviousId, this);
  next_ = Button(QStringLiteral("&Next"), kDeleteNextId, this);
  delete_ = Button(QStringLiteral("&Delete"), kDeleteButtonId, this);
  ok_ = Button(QStringLiteral("OK"), 1, this);
  ok_->setDefault(true);
  help_ = Button(QStringLiteral("Help"), 998, this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {previous_, next_, delete_, ok_, help_}) buttons->addWidget(button);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);

  connect(previous_, &QPushButton::clicked, this, [this] {
    model_.Previous();
    ShowModel();
  });
  connect(next_, &QPushButton::clicked, this, [this] {
    model_.Next();
    ShowModel();
  });
  // Delete() runs the tableChanged callback before it returns, so ShowModel reads the position as
  // corrected after it.
  connect(delete_, &QPushButton::clicked, this, [this] {
    model_.Delete();
    ShowModel();
  });
  // Only closes the window: each deletion has taken effect already, and closing in another way
  // does not undo it.
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(help_, &QPushButton::clicked, this, [this] { model_.Help(helpViewer_); });

  ShowModel();
  MakeFixedSizeDialog(*this);
}

// Asks the model for the texts of its current drawing; with no drawing left they are all empty.
void DeleteDrawingWidget::ShowModel() {
  date_->setText(Text(model_.dateText()));
  numbers_->setText(Text(model_.numbersText()));
  bonus_->setText(Text(model_.bonusText()));
  if (extra_) extra_->setText(Text(model_.extraText()));
}

}  // namespace pelmora
