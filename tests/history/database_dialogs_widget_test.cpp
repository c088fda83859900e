// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/database_dialogs_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>

#include "history/draw_database.h"
#include "platform/fake_help_viewer.h"
#include "platform/fake_message_box.h"
#include "platform/fake_sound_device.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

// On the radio's indicator, where the player clicks.
void ClickRadio(QRadioButton* radio) {
  QStyleOptionButton option;
  option.initFrom(radio);
  const QRect indicator = radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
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
  ASSERT_TRUE(WriteDatabase(db, folder.path()));
  ProgramState state;
  state.programFolder = folder.path();
  FakeClipPlayer clips;
  FakeHelpViewer help;
  DatabaseChooserDialog model(state, clips);
  DatabaseChooserWidget widget(model, help);
  widget.show();

  EXPECT_EQ(widget.fileList()->count(), 0);
  EXPECT_FALSE(widget.okButton()->isEnabled());
  ClickRadio(widget.pick5());
  ASSERT_EQ(widget.fileList()->count(), 1);
  EXPECT_TRUE(widget.okButton()->isEnabled());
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
  for (int i = 0; i < 44; ++i) QTest::mouseClick(widget.down(), Qt::LeftButton);
  EXPECT_EQ(widget.lottoField()->text(), " 5");
  QTest::mouseClick(widget.okButton(), Qt::LeftButton);
  EXPECT_EQ(messages.shown().size(), 1u);
  EXPECT_TRUE(widget.isVisible());
  EXPECT_EQ(widget.result(), 0);

  ClickRadio(widget.pick5());
  QTest::mouseClick(widget.okButton(), Qt::LeftButton);
  EXPECT_EQ(widget.result(), QDialog::Accepted);
  ASSERT_TRUE(model.created());
  EXPECT_EQ(model.created()->kind, 5);
  EXPECT_EQ(model.created()->numbersInLotto, 5);
  QTest::mouseClick(widget.helpButton(), Qt::LeftButton);
  EXPECT_EQ(help.shown, (std::vector<int>{274}));
}

}  // namespace
}  // namespace pelmora
