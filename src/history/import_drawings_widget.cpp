// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/import_drawings_widget.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/draw_date.h"
#include "common/draw_table.h"
#include "common/text_format.h"

namespace pelmora {

namespace {

// The blocker holds back toggled while the state is set from the model. It affects signals only:
// an exclusive QButtonGroup still clears the button that was checked before.
void SetChecked(QAbstractButton* button, bool checked) {
  const QSignalBlocker blocker(button);
  button->setChecked(checked);
}

// Sets the text unless the field already shows it, so the cursor stays
// where the player is typing.
void SetText(QLineEdit* field, const std::string& text) {
  const QString shown = QString::fromStdString(text);
  if (field->text() == shown) return;
  // Reached only when the text differs, since setText moves the cursor to the end and drops the
  // field's undo history. The blocker stops textChanged; textEdited, which the handlers use, is
  // not emitted by setText at all.
  const QSignalBlocker blocker(field);
  field->setText(shown);
}

}  // namespace

// Creates the controls, lays them out, connects each to one model call followed by ShowModel, and
// ends with a first ShowModel, since the fields hold no model values until then. The model is held
// by reference, so it must outlive the widget. Qt's default Tab order is the order of creation, so
// moving a "new" line can change it.
ImportDrawingsWidget::ImportDrawingsWidget(ImportDrawingsDialog& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setWindowTitle(kImportDrawingsCaption);

  historyFile_ = new QLineEdit(this);
  historyFile_->setReadOnly(true);
  chooseHistoryFile_ = new QPushButton(QStringLiteral("C&hoose..."), this);
  // A row layout has no parent until addRow or addLayout takes it over, and the taking layout then
  // owns it. The controls are owned through the dialog and deleted with it.
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(new QLabel(QStringLiteral("History File:"), this));
  fileRow->addWidget(historyFile_, 1);
  fileRow->addWidget(chooseHistoryFile_);

  add_ = new QRadioButton(QStringLiteral("&Add To Database:"), this);
  database_ = new QLabel(this);
  chooseDatabase_ = new QPushButton(QStringLiteral("Choose &Database..."), this);
  auto* addRow = new QHBoxLayout;
  addRow->addWidget(add_);
  addRow->addWidget(database_, 1);
  addRow->addWidget(chooseDatabase_);

  create_ = new QRadioButton(QStringLiteral("Create A &New Database"), this);
  // Two explicit groups keep the target choice and the pick size exclusive separately, whichever
  // parent widget the radio buttons end up in.
  auto* targets = new QButtonGroup(this);
  targets->addButton(add_);
  targets->addButton(create_);

  name_ = new QLineEdit(this);
  name_->setMaxLength(static_cast<int>(kDatabaseNameLength));
  pick6_ = new QRadioButton(QStringLiteral("Pick &6"), this);
  pick5_ = new QRadioButton(QStringLiteral("Pick &5"), this);
  pick7_ = new QRadioButton(QStringLiteral("Pick &7"), this);
  auto* picks = new QButtonGroup(this);
  picks->addButton(pick6_);
  picks->addButton(pick5_);
  picks->addButton(pick7_);
  auto* pickRow = new QHBoxLayout;
  pickRow->addWidget(pick6_);
  pickRow->addWidget(pick5_);
  pickRow->addWidget(pick7_);
  pickRow->addStretch();
  lotto_ = new QLineEdit(this);
  lotto_->setReadOnly(true);
  lotto_->setAlignment(Qt::AlignCenter);
  // The width follows the font: four digits plus 12 pixels, while ShowModel pads the value to two
  // characters.
  lotto_->setFixedWidth(lotto_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
  up_ = new QToolButton(this);
  up_->setText(QStringLiteral("\u25B2"));
  down_ = new QToolButton(this);
  down_->setText(QStringLiteral("\u25BC"));
  auto* lottoRow = new QHBoxLayout;
  lottoRow->addWidget(lotto_);
  lottoRow->addWidget(up_);
  lottoRow->addWidget(down_);
  lottoRow->addStretch();
  bonus_ = new QLabel(this);
  secondDrum_ = new QLabel(this);
  fileName_ = new QLineEdit(this);
  auto* newBox = new QGroupBox(this);
  // The controls were created with the dialog as parent; adding them to this form moves them into
  // newBox, which then shows them inside its frame.
  auto* form = new QFormLayout(newBox);
  form->addRow(QStringLiteral("Name:"), name_);
  form->addRow(QStringLiteral("Numbers On Ticket:"), pickRow);
  form->addRow(QStringLiteral("Numbers In Lotto :"), lottoRow);
  form->addRow(QStringLiteral("Bonus Pick :"), bonus_);
  form->addRow(QStringLiteral("Second Drum :"), secondDrum_);
  form->addRow(QStringLiteral("File Name:"), fileName_);

  reading_ = new QComboBox(this);
  era_ = new QComboBox(this);
  readingLabel_ = new QLabel(QStringLiteral("&Reading:"), this);
  readingLabel_->setBuddy(reading_);
  eraLabel_ = new QLabel(QStringLiteral("&Era:"), this);
  eraLabel_->setBuddy(era_);
  game_ = new QComboBox(this);
  gameLabel_ = new QLabel(QStringLiteral("&Game:"), this);
  gameLabel_->setBuddy(game_);
  auto* choiceRow = new QHBoxLayout;
  choiceRow->addWidget(gameLabel_);
  choiceRow->addWidget(game_, 1);
  choiceRow->addWidget(readingLabel_);
  choiceRow->addWidget(reading_, 1);
  choiceRow->addWidget(eraLabel_);
  choiceRow->addWidget(era_, 1);

  summary_ = new QPlainTextEdit(this);
  summary_->setReadOnly(true);
  summary_->setLineWrapMode(QPlainTextEdit::NoWrap);
  summary_->setMinimumSize(520, 220);

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  // Enter is OK, as its caption says, wherever the focus is: the choosers
  // are never pressed by it (after Choose... the focus stays on it).
  ok_->setDefault(true);
  // Push buttons in a QDialog are autoDefault from the start, so a focused one would take Enter
  // over from ok_. With it off, Enter on a focused Cancel still presses OK, while Space presses
  // Cancel.
  for (QPushButton* button : {chooseHistoryFile_, chooseDatabase_, cancel_}) button->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fileRow);
  layout->addLayout(addRow);
  layout->addWidget(create_);
  layout->addWidget(newBox);
  layout->addLayout(choiceRow);
  layout->addWidget(summary_, 1);
  layout->addLayout(buttons);

  // The handlers listen to clicked, textEdited and activated, which report what the player does.
  // The setters in ShowModel do not emit these, so a redraw cannot call the model again. A new
  // handler should keep to such signals.
  connect(chooseHistoryFile_, &QPushButton::clicked, this, [this] {
    model_.ChooseHistoryFile();
    ShowModel();
  });
  connect(chooseDatabase_, &QPushButton::clicked, this, [this] {
    model_.ChooseDatabase();
    ShowModel();
  });
  connect(add_, &QRadioButton::clicked, this, [this] {
    model_.SetTarget(ImportTarget::ExistingDatabase);
    ShowModel();
  });
  connect(create_, &QRadioButton::clicked, this, [this] {
    model_.SetTarget(ImportTarget::NewDatabase);
    ShowModel();
  });
  connect(pick6_, &QRadioButton::clicked, this, [this] {
    model_.SetKind(6);
    ShowModel();
  });
  connect(pick5_, &QRadioButton::clicked, this, [this] {
    model_.SetKind(5);
    ShowModel();
  });
  connect(pick7_, &QRadioButton::clicked, this, [this] {
    model_.SetKind(7);
    ShowModel();
  });
  connect(up_, &QToolButton::clicked, this, [this] {
    model_.NumbersInLottoUp();
    ShowModel();
  });
  connect(down_, &QToolButton::clicked, this, [this] {
    model_.NumbersInLottoDown();
    ShowModel();
  });
  // Runs at every keystroke. The redraw leaves the cursor alone as long as the model gives back
  // the same text, because SetText then returns early.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.SetName(text.toStdString());
    ShowModel();
  });
  connect(fileName_, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.SetFileName(text.toStdString());
    ShowModel();
  });
  connect(ok_, &QPushButton::clicked, this, [this] {
    // On false the dialog stays open, and the redraw shows whatever state the attempt left in the
    // model.
    if (model_.Ok()) {
      accept();
    } else {
      ShowModel();
    }
  });
  // Item 2 in the list is candidate 1, for example. Picking item 0 leaves the model as it is and
  // only redraws.
  connect(reading_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    // The first item asks; the readings follow it.
    if (index > 0) model_.ChooseReading(index - 1);
    ShowModel();
  });
  // Picking the prompt after a game was taken does not undo the choice: the redraw selects the
  // item for gameChoice() again.
  connect(game_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    // The first item asks; the games follow it.
    if (index > 0) model_.ChooseGame(index - 1);
    ShowModel();
  });
  // This list has no prompt item, so the index goes to the model unshifted. With three eras, 0 to
  // 2 take one era and 3, offered only for a new database, splits them.
  connect(era_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    model_.SetEra(index);
    ShowModel();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  ShowModel();
}

// Copies the whole model state into the controls and keeps none of its own, so it has to run after
// each model call. One change, such as the pick size, can alter the other fields, the lists and
// the summary too.
void ImportDrawingsWidget::ShowModel() {
  SetText(historyFile_, model_.historyFile());
  const bool existing = model_.target() == ImportTarget::ExistingDatabase;
  // Qt ignores unchecking the checked button of an exclusive group. When the target changes from
  // existing to new, the first call does nothing, and the second checks create_ and so clears
  // add_. The pick buttons below work the same way.
  SetChecked(add_, existing);
  SetChecked(create_, !existing);
  const std::string database = model_.existingDatabase();
  database_->setText(database.empty() ? QStringLiteral("(none chosen)") : QString::fromStdString(database));
  chooseDatabase_->setEnabled(model_.canChooseDatabase());

  // Grayed while adding: then the group shows the target database's own values.
  const NewDatabaseSettings settings = model_.shownDatabase();
  // The list type is spelled out because the pointers are of different widget classes, from which
  // no common type could be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{name_, pick6_, pick5_, pick7_, up_, down_, fileName_}) w->setEnabled(!existing);
  SetText(name_, settings.name);
  SetChecked(pick6_, settings.kind == 6);
  SetChecked(pick5_, settings.kind == 5);
  SetChecked(pick7_, settings.kind == 7);
  lotto_->setText(QString::fromStdString(Format("%2d", settings.numbersInLotto)));
  bonus_->setText(settings.hasBonus ? QStringLiteral("Yes") : QStringLiteral("No"));
  secondDrum_->setText(QString::fromStdString(model_.shownGame()));
  SetText(fileName_, model_.shownFileName());

  {
    // The list is rebuilt at each redraw, and clear and addItem change the current index, hence
    // the blocker for this scope. No index is set afterwards: Qt makes the first item added
    // current, so the prompt shows while there are candidates.
    const QSignalBlocker blockReading(reading_);
    reading_->clear();
    const DrawFileQuestion& question = model_.question();
    if (!question.candidates.empty()) {
      reading_->addItem(QStringLiteral("(choose how to read the file)"));
      for (const ReadingCandidate& c : question.candidates) reading_->addItem(QString::fromStdString(c.description));
    }
    reading_->setVisible(!question.candidates.empty());
    readingLabel_->setVisible(!question.candidates.empty());
  }
  {
    const QSignalBlocker blockGame(game_);
    game_->clear();
    const std::vector<std::string>& games = model_.gameChoices();
    if (!games.empty()) {
      game_->addItem(QStringLiteral("(choose the game)"));
      for (const std::string& g : games) game_->addItem(QString::fromStdString(g));
      // Shifted by one for the prompt: -1, no game taken, selects item 0, and game 0 selects item
      // 1.
      game_->setCurrentIndex(model_.gameChoice() + 1);
    }
    game_->setVisible(!games.empty());
    gameLabel_->setVisible(!games.empty());
  }
  {
    const QSignalBlocker blockEra(era_);
    era_->clear();
    const std::vector<DrawEra>& eras = model_.eras();
    for (const DrawEra& e : eras) {
      // The second drum is named only when extraHighest is above 0. The strings behind the c_str()
      // pointers are temporaries that live until the whole addItem call ends, so Format can read
      // them.
      era_->addItem(QString::fromStdString(
          e.extraHighest > 0 ? Format("%s to %s: numbers up to %d, second drum up to %d (%zu drawings)",
                                      FormatDrawDate(e.from).c_str(), FormatDrawDate(e.to).c_str(), e.highestNumber,
                                      e.extraHighest, e.count)
                             : Format("%s to %s: numbers up to %d (%zu drawings)", FormatDrawDate(e.from).c_str(),
                                      FormatDrawDate(e.to).c_str(), e.highestNumber, e.count)));
    }
    // This item must come last, so that its index equals eras.size(), the value SetEra takes as
    // splitting.
    if (eras.size() > 1 && model_.target() == ImportTarget::NewDatabase) {
      era_->addItem(QStringLiteral("Each era into a database of its own"));
    }
    // Splitting is tested first because its item lies past the eras: index 3 when there are three.
    // With era() at -1 and no splitting, the first item stays current.
    if (model_.splitting()) {
      era_->setCurrentIndex(static_cast<int>(eras.size()));
    } else if (model_.era() >= 0) {
      era_->setCurrentIndex(model_.era());
    }
    // A single era is still put in the list, but there is nothing to choose, so the list and its
    // label are hidden.
    era_->setVisible(eras.size() > 1);
    eraLabel_->setVisible(eras.size() > 1);
  }

  QString text;
  for (const std::string& line : model_.summary()) text += QString::fromStdString(line) + QLatin1Char('\n');
  // Replaces the whole text, so the view goes back to the top at each redraw. The lines are taken
  // literally, not as markup.
  summary_->setPlainText(text);
  // While ok_ is disabled, Enter does nothing either, as it remains the default button.
  ok_->setEnabled(model_.okEnabled());
}

ImportDrawingsResult RunImportDrawings(ProgramState& state, FileDialog& files, MessageBox& messages,
                                       ClipPlayer& clips, QWidget* parent) {
  // Messages go to the window active then: the dialog itself.
  ImportDrawingsDialog model(state, {files, messages, clips, nullptr});
  // Declared after the model so that it is destroyed first, as its handlers refer to the model.
  ImportDrawingsWidget dialog(model, parent);
  dialog.exec();
  // The value returned by exec is not used: the outcome is read from the model, after Cancel as
  // well as after OK.
  return {model.openDatabaseChanged(), model.madeDatabase()};
}

}  // namespace pelmora
