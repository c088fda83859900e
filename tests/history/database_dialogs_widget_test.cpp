// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/database_dialogs_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>

#include "history/draw_database.h"
#include "platform/fake_help_viewer.h"
#include "platform/fake_message_box.h"
#include "platform/fake_sound_device.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

// On the radio's indicator, where the player clicks.
void ClickRadio(QRadioButton* radio) {
  // The style needs the radio's size, state and direction to work out where the indicator is
  // drawn; initFrom copies them from the widget.
  QStyleOptionButton option;
  option.initFrom(radio);
  const QRect indicator = radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
  // The middle of the widget would not do: in a wide layout it can lie to the side of the button
  // and its label, where a click does not count.
  QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, indicator.center());
}

TEST(DatabaseChooserWidgetTest, OkIsOfferedOnlyWhileAFileIsSelected) {
  testing::TempFolder folder;
  std::filesystem::create_directories(folder.File("data"));
  DrawDatabase db;
  db.name = "Fives";
  db.kind = 5;
  db.numbersInLotto = 39;
  db.fileName = "fives.db5";
  // The file has to be on disk before the radio is clicked, since the click makes the list from
  // what is in the folder.
  ASSERT_TRUE(WriteDatabase(db, folder.path()));
  ProgramState state;
  state.programFolder = folder.path();
  FakeClipPlayer clips;
  FakeHelpViewer help;
  // The model is declared before the widget that works on it, so the widget is destroyed first.
  DatabaseChooserDialog model(state, clips);
  DatabaseChooserWidget widget(model, help);
  widget.show();

  // With no ticket file open the chooser starts on pick 6, and the folder holds just a pick-5
  // database.
  EXPECT_EQ(widget.fileList()->count(), 0);
  EXPECT_FALSE(widget.okButton()->isEnabled());
  ClickRadio(widget.pick5());
  ASSERT_EQ(widget.fileList()->count(), 1);
  EXPECT_TRUE(widget.okButton()->isEnabled());
  // The five letters of the name are padded with 20 blanks to 25 characters.
  EXPECT_EQ(widget.description()->text(), QString("Fives") + QString(20, ' ') + "\n5\n39\n0");
  ClickRadio(widget.pick6());
  EXPECT_FALSE(widget.okButton()->isEnabled());
  EXPECT_EQ(widget.description()->text(), "") << "nothing of the file no longer listed";
  QTest::mouseClick(widget.helpButton(), Qt::LeftButton);
  EXPECT_EQ(help.shown, (std::vector<int>{263}));
}

TEST(CreateDatabaseWidgetTest, TooFewNumbersKeepTheDialogOpen) {
  FakeClipPlayer clips;
  FakeMessageBox messages;
  FakeHelpViewer help;
  CreateDatabaseDialog model(clips, messages);
  CreateDatabaseWidget widget(model, help);
  widget.show();
  // 49 less 44 is 5, one too few for the pick-6 game the dialog starts on.
  for (int i = 0; i < 44; ++i) QTest::mouseClick(widget.down(), Qt::LeftButton);
  EXPECT_EQ(widget.lottoField()->text(), " 5");
  QTest::mouseClick(widget.okButton(), Qt::LeftButton);
  EXPECT_EQ(messages.shown().size(), 1u);
  EXPECT_TRUE(widget.isVisible());
  // 0 is the result of a dialog that has not been accepted, so the refused Ok did not close it
  // with success.
  EXPECT_EQ(widget.result(), 0);

  // The count stays at 5, and the change to pick 5 alone makes it enough.
  ClickRadio(widget.pick5());
  QTest::mouseClick(widget.okButton(), Qt::LeftButton);
  EXPECT_EQ(widget.result(), QDialog::Accepted);
  // Ends the test if there is no result, because the next lines dereference it.
  ASSERT_TRUE(model.created());
  EXPECT_EQ(model.created()->kind, 5);
  EXPECT_EQ(model.created()->numbersInLotto, 5);
  QTest::mouseClick(widget.helpButton(), Qt::LeftButton);
  EXPECT_EQ(help.shown, (std::vector<int>{274}));
}

// The game list: a preset fills and locks the game's fields, "Other" opens
// them to the player, who can make a two-drum game of his own.
TEST(CreateDatabaseWidgetTest, APresetFillsTheGameAndOtherOpensEveryField) {
  FakeClipPlayer clips;
  FakeMessageBox messages;
  FakeHelpViewer help;
  CreateDatabaseDialog model(clips, messages);
  CreateDatabaseWidget widget(model, help);
  widget.show();
  EXPECT_EQ(widget.gameList()->currentText(), "Other");
  EXPECT_EQ(widget.gameList()->count(), static_cast<int>(PresetGames().size()) + 1);
  EXPECT_FALSE(widget.extraHighest()->isEnabled()) << "no second drum yet";

  widget.gameList()->setFocus();
  // Home selects the first entry of the list through the keyboard, without opening the drop-down.
  // It also ties the test to Powerball being the first preset.
  QTest::keyClick(widget.gameList(), Qt::Key_Home);
  EXPECT_EQ(widget.gameList()->currentText(), "Powerball");
  EXPECT_EQ(widget.nameField()->text(), "Powerball");
  EXPECT_EQ(widget.lottoField()->text(), "69");
  EXPECT_TRUE(widget.extraCount(1)->isChecked());
  EXPECT_EQ(widget.extraHighest()->value(), 26);
  EXPECT_EQ(widget.extraName()->text(), "Powerball");
  EXPECT_EQ(widget.tiers()->text(), "5+1,5+0,4+1,4+0,3+1,3+0,2+1,1+1,0+1");
  // The list type is spelled out because the widgets are of different classes, and a plain braced
  // list of them would have no common type to deduce.
  for (QWidget* locked : std::initializer_list<QWidget*>{widget.pick6(), widget.up(), widget.extraCount(2),
                                                          widget.extraHighest(), widget.tiers()}) {
    EXPECT_FALSE(locked->isEnabled());
  }
  // The name is left open because a preset fixes the game, not what the player calls the database.
  EXPECT_TRUE(widget.nameField()->isEnabled());

  // Other, from the Powerball's fields: two drums of 12 named Stars.
  QTest::keyClick(widget.gameList(), Qt::Key_End);
  EXPECT_TRUE(widget.pick6()->isEnabled());
  ClickRadio(widget.extraCount(2));
  // Selecting the old value first makes the typed text replace it; otherwise the digits would be
  // added to the 26 already there. The same holds for the text fields below.
  widget.extraHighest()->selectAll();
  QTest::keyClicks(widget.extraHighest(), "12");
  widget.extraName()->selectAll();
  QTest::keyClicks(widget.extraName(), "Stars");
  widget.tiers()->selectAll();
  QTest::keyClicks(widget.tiers(), "5+2, 5+1");
  widget.nameField()->selectAll();
  QTest::keyClicks(widget.nameField(), "My stars");
  QTest::mouseClick(widget.okButton(), Qt::LeftButton);
  // Adds the dialog's own refusal to the failure text. The check for an empty list comes first
  // because the first message may not exist.
  EXPECT_EQ(widget.result(), QDialog::Accepted) << (messages.shown().empty() ? "" : messages.shown()[0].text);
  ASSERT_TRUE(model.created());
  // The pick size 5 and the 69 numbers were not touched after the preset, so they show that
  // "Other" kept them.
  EXPECT_EQ(*model.created(), (NewDatabase{"My stars", 5, 69, 0, GameRules{2, 12, "Stars", 0, {{5, 2}, {5, 1}}}}));
}

TEST(DatabaseChooserWidgetTest, PickSevenListsTheSevenNumberDatabases) {
  testing::TempFolder folder;
  std::filesystem::create_directories(folder.File("data"));
  DrawDatabase db;
  // The header starts with the name padded to a fixed width, then the pick size, the highest
  // number, the count of drawings and the bonus flag. The words after "game" describe the second
  // drum: one number out of 20, under its own name.
  ASSERT_TRUE(ParseDatabase("Australian Powerball      7 35 0 0 game extra 1/20 name Powerball", db));
  db.fileName = "auspower.db7";
  ASSERT_TRUE(WriteDatabase(db, folder.path()));
  ProgramState state;
  state.programFolder = folder.path();
  FakeClipPlayer clips;
  FakeHelpViewer help;
  DatabaseChooserDialog model(state, clips);
  DatabaseChooserWidget widget(model, help);
  widget.show();
  // The accessor gives a pointer, so it is checked before the test goes on to use it.
  ASSERT_TRUE(widget.pick7());
  EXPECT_EQ(widget.pick7()->objectName(), "204");
  EXPECT_EQ(widget.fileList()->count(), 0);
  ClickRadio(widget.pick7());
  EXPECT_TRUE(widget.pick7()->isChecked());
  // The three radios exclude one another: choosing pick 7 has to release pick 6, and pick 5
  // releases pick 7 further down.
  EXPECT_FALSE(widget.pick6()->isChecked());
  ASSERT_EQ(widget.fileList()->count(), 1);
  EXPECT_EQ(widget.fileList()->item(0)->text(), "auspower.db7");
  EXPECT_EQ(widget.description()->text(), QString("Australian Powerball") + QString(5, ' ') + "\n7\n35\n0");
  ClickRadio(widget.pick5());
  EXPECT_EQ(widget.fileList()->count(), 0);
  EXPECT_FALSE(widget.pick7()->isChecked());
}

TEST(DeleteDrawingWidgetTest, ShowsTheSecondDrumUnderItsName) {
  DrawDatabase db;
  // The count of 2 in the header matches the two lines after it, newest first. The numbers after
  // "+" come from the second drum.
  ASSERT_TRUE(ParseDatabase("EuroMillions              5 50 2 0 game extra 2/12 name Lucky Stars\r\n"
                            "05/02/25     03-14-22-35-41 + 02-11\r\n"
                            "04/29/25     01-02-03-04-50 + 12-01",
                            db));
  FakeClipPlayer clips;
  FakeHelpViewer help;
  // The redraw callback does nothing, as this test only steps through drawings and deletes none.
  DeleteDrawingDialog model(db, clips, [] {});
  DeleteDrawingWidget widget(model, help);
  widget.show();
  ASSERT_TRUE(widget.extra());
  // The main numbers stop at five; the two from the second drum appear in their own field and are
  // not joined to these.
  EXPECT_EQ(widget.numbers()->text(), "03,14,22,35,41");
  EXPECT_EQ(widget.extra()->text(), "02,11");
  // The drum's caption is looked for among the texts of all labels in the dialog, so the test does
  // not depend on where it is placed.
  QStringList labels;
  for (QLabel* label : widget.findChildren<QLabel*>()) labels << label->text();
  // contains() on a list wants an entry that is equal as a whole, including the blank before the
  // colon. The joined texts show on failure what the labels did say.
  EXPECT_TRUE(labels.contains("Lucky Stars :")) << labels.join("|").toStdString();
  QTest::mouseClick(widget.previousButton(), Qt::LeftButton);
  // The numbers keep the order they have in the file and are not sorted: 12 stays before 01.
  EXPECT_EQ(widget.extra()->text(), "12,01");
  // Means something only because the dialog was shown: a child of a hidden window counts as not
  // visible in any case.
  EXPECT_FALSE(widget.bonus()->isVisible());
}

}  // namespace
}  // namespace pelmora
