// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/import_drawings_widget.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "common/refusal_texts.h"
#include "common/text_format.h"
#include "history/draw_database.h"
#include "platform/fake_file_dialog.h"
#include "platform/fake_message_box.h"
#include "platform/fake_sound_device.h"
#include "shell/menu_model.h"
#include "support/temp_folder.h"
#include "support_qt/main_window_test.h"

namespace pelmora {
namespace {

// Drives the import dialog with simulated clicks and keys, then checks its summary, the files it
// writes and the program state it leaves. The menu fixture opens the dialog through the main
// window, where it runs modally, so its steps are queued with Then before Trigger is called. The
// other fixture builds the model and the widget itself and works on them directly. In both, file
// choices and answers are scripted on the fakes before the click that asks for them.
void Click(QAbstractButton* button) {
  QPoint at = button->rect().center();
  // A radio button accepts clicks only on its indicator and label, and the centre of a widely
  // stretched one can lie outside both. The style is asked where the indicator is, and its centre
  // is clicked instead.
  if (qobject_cast<QRadioButton*>(button)) {
    QStyleOptionButton option;
    option.initFrom(button);
    at = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button).center();
  }
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

// Leaves the step to the event loop instead of running it now. Queue it just before a call that
// blocks in a modal dialog: the timer fires inside that dialog's own loop, while the locals the
// step captured by reference are still alive.
void Then(std::function<void()> step) { QTimer::singleShot(0, qApp, std::move(step)); }

// Three drawings, oldest first, of a 6/49 game with a bonus; 47 the highest number.
const char* const kHistory =
    "Draw,Date,Num1,Num2,Num3,Num4,Num5,Num6,Bonus\n"
    "1,\"June 12, 1982\",3,11,12,14,41,43,13\n"
    "2,\"June 19, 1982\",8,33,36,37,39,41,9\n"
    "3,\"Febraury 5, 1983\",1,3,6,24,29,45,47\n"
    "4,\"June 26, 1982\",8,33\n";

std::string Summary(const ImportDrawingsWidget& dialog) { return dialog.summary()->toPlainText().toStdString(); }

// Pads a name to the 25 columns that stand before the numbers in a header. The name must not be
// longer than that, because the unsigned subtraction would wrap to a huge count.
std::string Name25(const std::string& name) { return name + std::string(25 - name.size(), ' '); }

// Import Drawings from the menu while no database is open: a new database
// in "data", its sizes taken from the file and corrected by the player.
class ImportDrawingsFromMenuTest : public testing::MainWindowTest {
 protected:
  ImportDrawingsFromMenuTest() {
    std::filesystem::create_directories(folder.File("data"));
    // The history file lies outside "data", which shows that a new database goes to that folder
    // and not beside its source.
    csv = folder.Write("downloads/lotto-649.csv", kHistory);
    window();
  }
  std::string csv;
};

TEST_F(ImportDrawingsFromMenuTest, MakesANewDatabaseOfTheFileAfterShowingWhatItUnderstood) {
  EXPECT_TRUE(window().action(kCmdImportDrawings)->isEnabled());
  EXPECT_EQ(window().action(kCmdImportDrawings)->text(), "&Import Drawings...");
  files.ScriptAnswers({csv});
  // Set only when the queued step has found the dialog, so the test cannot go on to the results if
  // the steps were never carried out.
  bool ran = false;
  Then([&] {
    // The cast gives null when no modal window is up or it is of another class; the step then
    // reports a failure and leaves before using the pointer.
    auto* dialog = qobject_cast<ImportDrawingsWidget*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "the import dialog is not running";
      return;
    }
    ran = true;
    EXPECT_EQ(dialog->windowTitle(), "Import Drawings");
    EXPECT_FALSE(dialog->okButton()->isEnabled()) << "nothing chosen yet";
    EXPECT_TRUE(dialog->createRadio()->isChecked());
    EXPECT_EQ(dialog->databaseLabel()->text(), "(none chosen)");
    Click(dialog->chooseHistoryFileButton());
    EXPECT_EQ(dialog->historyFile()->text().toStdString(), csv);
    // Of the four data lines the last is cut short and only reported. The misspelt month of the
    // third is still read as February. The highest number, 47, comes from that drawing's bonus, as
    // the main numbers go no higher than 45. Drawings to add are listed newest first, the reverse
    // of the file.
    EXPECT_EQ(Summary(*dialog),
              "Dates: column \"Date\" (month name, day and year).\n"
              "Numbers: columns \"Num1\", \"Num2\", \"Num3\", \"Num4\", \"Num5\", \"Num6\".\n"
              "Bonus: column \"Bonus\".\n"
              "Not used: column \"Draw\" (its name says it is not a drawn number).\n"
              "Drawings read: 3, from 06/12/82 to 02/05/83.\n"
              "Highest number: 47.\n"
              "Lines not read: 1.\n"
              "Line 5: the line has 4 fields where 9 are needed.\n"
              "Drawings to add: 3.\n"
              "Already in the database, skipped: 0.\n"
              "Refused: 0.\n"
              "First drawings to add:\n"
              "  02/05/83     01-03-06-24-29-45 47\n"
              "  06/19/82     08-33-36-37-39-41 09\n"
              "  06/12/82     03-11-12-14-41-43 13\n"
              "The new database is saved as \"data/lotto-649.db6\".\n");
    EXPECT_EQ(dialog->nameField()->text(), "lotto-649");
    EXPECT_TRUE(dialog->pick6Radio()->isChecked());
    EXPECT_EQ(dialog->numbersInLottoField()->text(), "47");
    EXPECT_EQ(dialog->bonusLabel()->text(), "Yes");
    // Each click adds one, taking the 47 found in the file to the real size of the game, 49. A
    // file can only show the highest number drawn so far.
    Click(dialog->upButton());
    Click(dialog->upButton());
    EXPECT_EQ(dialog->numbersInLottoField()->text(), "49");
    // The new name goes into the header only; the file keeps the name it took from the history
    // file, as the check of its contents shows.
    dialog->nameField()->clear();
    QTest::keyClicks(dialog->nameField(), "Lotto 6/49");
    ASSERT_TRUE(dialog->okButton()->isEnabled());
    Click(dialog->okButton());
  });
  // Blocks until the dialog closes, so the queued step has finished by the time the next line
  // runs.
  Trigger(kCmdImportDrawings);
  ASSERT_TRUE(ran);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  ASSERT_EQ(files.requests().size(), 1u);
  EXPECT_EQ(files.requests()[0].filter, "*.csv");
  // The header carries the typed name, the corrected 49, the count 3 and the bonus flag 1.
  // Drawings are parted by CRLF, with none after the last.
  EXPECT_EQ(folder.Read("data/lotto-649.db6"), Name25("Lotto 6/49") + " 6 49 3 1\r\n" +
                                                   "02/05/83     01-03-06-24-29-45 47\r\n" +
                                                   "06/19/82     08-33-36-37-39-41 09\r\n" +
                                                   "06/12/82     03-11-12-14-41-43 13");
  // What was written is said, and the new database is opened.
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].caption, "Import Drawings");
  EXPECT_EQ(messages.shown()[0].text, "3 drawings were written to \"" + folder.File("data/lotto-649.db6") +
                                          "\".\n1 line of the file not read.");
  EXPECT_EQ(state.databaseOpen, 1);
  EXPECT_EQ(state.database.fileName, "lotto-649.db6");
  EXPECT_EQ(state.database.count(), 3);
}

TEST_F(ImportDrawingsFromMenuTest, AFileThatExistsIsReplacedOnlyWhenThePlayerSaysYes) {
  // An empty database under the very name the import will choose. Its own name, "Kept", tells
  // whether the file has been replaced.
  folder.Write("data/lotto-649.db6", Name25("Kept") + " 6 49 0 1");
  files.ScriptAnswers({csv});
  // Answers are handed out in order: No to the first OK, Yes to the second.
  messages.ScriptAnswers({kAnswerNo, kAnswerYes});
  Then([&] {
    auto* dialog = qobject_cast<ImportDrawingsWidget*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "the import dialog is not running";
      return;
    }
    Click(dialog->chooseHistoryFileButton());
    Click(dialog->okButton());
    EXPECT_EQ(QApplication::activeModalWidget(), dialog) << "No keeps the dialog";
    EXPECT_EQ(folder.Read("data/lotto-649.db6"), Name25("Kept") + " 6 49 0 1");
    Click(dialog->okButton());
  });
  Trigger(kCmdImportDrawings);
  // Two overwrite questions, then the report of what was written.
  ASSERT_EQ(messages.shown().size(), 3u);
  EXPECT_EQ(messages.shown()[0].text, "Overwrite Existing File ?");
  EXPECT_EQ(messages.shown()[0].caption, "File Already Exists");
  EXPECT_EQ(messages.shown()[0].style, kStyleYesNoExclamation);
  // The size is 47 here because the field was left as the file filled it.
  EXPECT_NE(folder.Read("data/lotto-649.db6").find(" 6 47 3 1\r\n"), std::string::npos);
}

// With a database open the drawings go into its table, and into its file.
class ImportIntoOpenDatabaseTest : public ::testing::Test {
 protected:
  ImportIntoOpenDatabaseTest() {
    state.programFolder = folder.path();
    state.databaseOpen = 1;
    // The one drawing is also in the history file, with the same date and bonus but its numbers in
    // the opposite order. This lets the tests see whether drawings are matched whatever the order
    // of their numbers.
    folder.Write("data/six.db6", Name25("Six") + " 6 49 1 1\r\n06/19/82     41-39-37-36-33-08 09");
    state.database.fileName = "six.db6";
    // Reading from disk makes the table and the file agree at the start. The bare file name is
    // looked up in "data" under the program folder.
    EXPECT_TRUE(ReadDatabase(state.database, state.programFolder));
    // All three ranges begin and end on the single drawing, 06/19/82, so a test can tell which end
    // an import moves.
    for (PickOptions* range : {&state.hotPick, &state.coldPick, &state.statistics}) {
      range->endDate = state.database.draws[0].date;
      range->startDate = state.database.draws[0].date;
    }
    csv = folder.Write("lotto-649.csv", kHistory);
  }

  testing::TempFolder folder;
  ProgramState state;
  FakeFileDialog files;
  FakeMessageBox messages;
  FakeClipPlayer clips;
  std::string csv;
};

TEST_F(ImportIntoOpenDatabaseTest, AddsTheNewDrawingsToTheTableAndTheFile) {
  // Declared before the widget built on it, so that it is destroyed after the widget.
  ImportDrawingsDialog model(state, {files, messages, clips, nullptr});
  ImportDrawingsWidget dialog(model);
  // Shown without a modal loop: the test goes straight on, and the outcome is read from result()
  // after OK.
  dialog.show();
  EXPECT_TRUE(dialog.addRadio()->isChecked());
  EXPECT_FALSE(dialog.chooseDatabaseButton()->isEnabled()) << "the open database is the one";
  EXPECT_FALSE(dialog.nameField()->isEnabled());
  EXPECT_EQ(dialog.databaseLabel()->text().toStdString(), folder.File("data/six.db6"));
  // The grayed group shows the open database's own values.
  EXPECT_EQ(dialog.nameField()->text(), "Six");
  EXPECT_EQ(dialog.numbersInLottoField()->text(), "49");
  EXPECT_EQ(dialog.bonusLabel()->text(), "Yes");
  EXPECT_EQ(dialog.fileNameField()->text(), "six.db6");
  files.ScriptAnswers({csv});
  Click(dialog.chooseHistoryFileButton());
  // Three drawings can be read from the file. The one of 06/19/82 is found in the table despite
  // its reversed numbers, which leaves two.
  EXPECT_NE(Summary(dialog).find("Drawings to add: 2.\nAlready in the database, skipped: 1.\n"), std::string::npos)
      << Summary(dialog);
  Click(dialog.okButton());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(model.openDatabaseChanged());
  EXPECT_EQ(state.database.count(), 3);
  EXPECT_EQ(state.database.changed, 0) << "the file holds the table";
  // The new drawings are placed by date on either side of the old one, which keeps its own number
  // order instead of taking the file's.
  EXPECT_EQ(folder.Read("data/six.db6"), Name25("Six") + " 6 49 3 1\r\n" +
                                             "02/05/83     01-03-06-24-29-45 47\r\n" +
                                             "06/19/82     41-39-37-36-33-08 09\r\n" +
                                             "06/12/82     03-11-12-14-41-43 13");
  // Ranges that ended at the newest drawing end at the new newest.
  EXPECT_EQ(FormatDrawDate(state.hotPick.endDate), "02/05/83");
  // The start stays where it was, although the import brought in an older drawing, of 06/12/82.
  EXPECT_EQ(FormatDrawDate(state.statistics.startDate), "06/19/82");
}

TEST_F(ImportIntoOpenDatabaseTest, EnterAfterChooseIsOkNotTheChooserAgain) {
  ImportDrawingsDialog model(state, {files, messages, clips, nullptr});
  ImportDrawingsWidget dialog(model);
  dialog.show();
  files.ScriptAnswers({csv});
  Click(dialog.chooseHistoryFileButton());
  // Focus is what makes this case hard: in a Qt dialog a focused push button normally takes Enter
  // as its own click.
  dialog.chooseHistoryFileButton()->setFocus();
  QTest::keyClick(dialog.chooseHistoryFileButton(), Qt::Key_Return);
  EXPECT_EQ(files.requests().size(), 1u) << "the file chooser came again";
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(state.database.count(), 3);
}

TEST_F(ImportIntoOpenDatabaseTest, AFailedWriteIsToldAndLeavesTheTableAsItWas) {
  // The folder "gone" is never created, so opening the file for writing fails with ENOENT, the
  // error the message is built from.
  state.database.fileName = folder.File("gone/six.db6");
  // A full copy taken before the import, to compare the drawings with after the write has failed.
  const DrawDatabase before = state.database;
  ImportDrawingsDialog model(state, {files, messages, clips, nullptr});
  ImportDrawingsWidget dialog(model);
  dialog.show();
  files.ScriptAnswers({csv});
  Click(dialog.chooseHistoryFileButton());
  Click(dialog.okButton());
  EXPECT_TRUE(dialog.isVisible()) << "the dialog stays";
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].caption, "Database Not Saved");
  EXPECT_EQ(messages.shown()[0].text, FileCannotBeWritten(folder.File("gone/six.db6"), ENOENT));
  EXPECT_EQ(state.database.draws, before.draws);
  EXPECT_FALSE(model.openDatabaseChanged());

  // A file of another game cannot be added; OK stays grayed.
  files.ScriptAnswers({folder.Write("five.csv", "Date,A,B,C,D,E\n2024-01-05,1,2,3,4,5\n")});
  Click(dialog.chooseHistoryFileButton());
  EXPECT_FALSE(dialog.okButton()->isEnabled());
  EXPECT_NE(Summary(dialog).find("The file holds drawings of 5 numbers; the database keeps drawings of 6.\n"),
            std::string::npos)
      << Summary(dialog);
}

// A game with a second drum: the open EuroMillions database takes a file
// with a column for each drum, and the first drawings show their Lucky
// Stars; a new database of an open-data Powerball file is made for the
// preset its ranges fit.
TEST_F(ImportIntoOpenDatabaseTest, AGameWithASecondDrumIsFilledAndMade) {
  folder.Write("data/euro.db5", Name25("Euro") +
                                    " 5 50 1 0 game extra 2/12 name Lucky Stars\r\n05/02/25     03-14-22-35-41 + 02-11");
  // Starts from an empty table so that nothing of the fixture's six-number game carries over.
  state.database = DrawDatabase{};
  state.database.fileName = "euro.db5";
  ASSERT_TRUE(ReadDatabase(state.database, state.programFolder));
  ImportDrawingsDialog model(state, {files, messages, clips, nullptr});
  ImportDrawingsWidget dialog(model);
  dialog.show();
  EXPECT_EQ(dialog.secondDrumLabel()->text(), "2 of 12 (Lucky Stars)");
  files.ScriptAnswers({folder.Write("euro.csv", "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Lucky Star 1,Lucky Star 2\n"
                                                "2025-05-02,3,14,22,35,41,2,11\n2025-05-06,1,7,19,44,50,5,12\n")});
  Click(dialog.chooseHistoryFileButton());
  // The columns of the second drum are recognised by their headings and reported apart from the
  // main numbers.
  EXPECT_NE(Summary(dialog).find("Second drum: columns \"Lucky Star 1\", \"Lucky Star 2\".\n"), std::string::npos)
      << Summary(dialog);
  EXPECT_NE(Summary(dialog).find("Drawings to add: 1.\nAlready in the database, skipped: 1.\nRefused: 0.\n"
                                 "First drawings to add:\n  05/06/25     01-07-19-44-50 + 05-12\n"),
            std::string::npos)
      << Summary(dialog);
  Click(dialog.okButton());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  ASSERT_EQ(state.database.count(), 2);
  EXPECT_EQ(state.database.draws[0].extra, (std::array<int16_t, 2>{5, 12}));

  // The EuroMillions table is still in the state, but with this flag at 0 the next model starts
  // out making a new database.
  state.databaseOpen = 0;
  ImportDrawingsDialog create(state, {files, messages, clips, nullptr});
  ImportDrawingsWidget made(create);
  made.show();
  std::string text = "Draw Date,Winning Numbers,Multiplier\n";
  // The thirty rows reach the limits of the preset exactly: the fifth number runs from 61 to 69
  // and the sixth from 1 to 26. The first four stay in separate ranges, so no drawing repeats a
  // number, and month and day always form a real date.
  for (int i = 0; i < 30; ++i) {
    text += Format("%02d/%02d/2024,%02d %02d %02d %02d %02d %02d,2\n", 1 + i % 12, 1 + i, 1 + i, 31 + i % 8, 40, 50,
                   61 + i % 9, 1 + i % 26);
  }
  files.ScriptAnswers({folder.Write("powerball.csv", text)});
  Click(made.chooseHistoryFileButton());
  EXPECT_TRUE(made.createRadio()->isChecked());
  EXPECT_EQ(made.secondDrumLabel()->text(), "Powerball: 1 of 26 (Powerball)");
  EXPECT_EQ(made.numbersInLottoField()->text(), "69");
  ASSERT_TRUE(made.okButton()->isEnabled()) << Summary(made);
  Click(made.okButton());
  // The tiers are not in the history file; they come with the preset that was matched.
  EXPECT_NE(folder.Read("data/powerball.db5").find(" 5 69 30 0 game extra 1/26 tiers "), std::string::npos);
}

// A file of a second drum that no preset fits: the player chooses the game,
// and only then can the database be made.
TEST_F(ImportIntoOpenDatabaseTest, TheGameAFileLeavesOpenIsChosenByThePlayer) {
  state.databaseOpen = 0;
  ImportDrawingsDialog model(state, {files, messages, clips, nullptr});
  ImportDrawingsWidget dialog(model);
  dialog.show();
  EXPECT_FALSE(dialog.gameBox()->isVisible());
  std::string text = "Date,N1,N2,N3,N4,N5,Cash Ball\n";
  // Main numbers reach 45 and the Cash Ball runs from 1 to 4, which are the sizes the offered game
  // must show. N1 covers 1 to 20 and N2 21 to 40, so they never meet each other or the fixed
  // numbers.
  for (int i = 0; i < 20; ++i) text += Format("2024-03-%02d,%d,%d,%d,%d,45,%d\n", 1 + i, 1 + i, 21 + i, 41, 42, 1 + i % 4);
  files.ScriptAnswers({folder.Write("cash.csv", text)});
  Click(dialog.chooseHistoryFileButton());
  EXPECT_FALSE(dialog.okButton()->isEnabled());
  ASSERT_TRUE(dialog.gameBox()->isVisible());
  // The game is the second of two entries, and OK stays grayed until it is picked.
  ASSERT_EQ(dialog.gameBox()->count(), 2);
  EXPECT_EQ(dialog.gameBox()->itemText(1).toStdString(), "A game of its own: 5 of 45 and 1 of 4 (Cash Ball)");
  EXPECT_NE(Summary(dialog).find("The drawings fit none of the preset games: choose the game.\n"), std::string::npos)
      << Summary(dialog);
  dialog.gameBox()->setFocus();
  // A key press goes the way a player's choice does and also emits activated, which setting the
  // index from code would not.
  QTest::keyClick(dialog.gameBox(), Qt::Key_End);
  EXPECT_EQ(dialog.secondDrumLabel()->text(), "1 of 4 (Cash Ball)");
  ASSERT_TRUE(dialog.okButton()->isEnabled()) << Summary(dialog);
  Click(dialog.okButton());
  // The newest drawing is the row with i = 19: 1 + 19 = 20, 21 + 19 = 40, then 41, 42 and 45, with
  // 1 + 19 % 4 = 4 from the second drum. A game of its own is written without tiers.
  EXPECT_NE(folder.Read("data/cash.db5").find(" 5 45 20 0 game extra 1/4 name Cash Ball\r\n03/20/24     20-40-41-42-45 + 04"),
            std::string::npos)
      << folder.Read("data/cash.db5");
}

// With no database open the player may add to a database file of "data".
TEST_F(ImportIntoOpenDatabaseTest, WithoutAnOpenDatabaseADatabaseFileIsChosenAndWritten) {
  state.databaseOpen = 0;
  ImportDrawingsDialog model(state, {files, messages, clips, nullptr});
  ImportDrawingsWidget dialog(model);
  dialog.show();
  // Two answers for two choosers, used in the order of the clicks: the history file, then the
  // database.
  files.ScriptAnswers({csv, folder.File("data/six.db6")});
  Click(dialog.chooseHistoryFileButton());
  Click(dialog.addRadio());
  EXPECT_FALSE(dialog.okButton()->isEnabled());
  EXPECT_NE(Summary(dialog).find("Choose the database to add the drawings to.\n"), std::string::npos);
  ASSERT_TRUE(dialog.chooseDatabaseButton()->isEnabled());
  Click(dialog.chooseDatabaseButton());
  // Index 1 is the second request, the one for the database, which must open in "data".
  EXPECT_EQ(files.requests()[1].startFolder, folder.File("data"));
  EXPECT_EQ(dialog.databaseLabel()->text().toStdString(), folder.File("data/six.db6"));
  Click(dialog.okButton());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The file on disk has grown, but no database was open, so there is no open table to report as
  // changed.
  EXPECT_FALSE(model.openDatabaseChanged());
  EXPECT_NE(folder.Read("data/six.db6").find(" 6 49 3 1\r\n02/05/83"), std::string::npos);
}


// A file that can be read two ways: the readings are offered, the player
// picks one, and only then can the drawings be written.
TEST_F(ImportIntoOpenDatabaseTest, AReadingTheFileLeavesOpenIsChosenByThePlayer) {
  state.databaseOpen = 0;
  ImportDrawingsDialog model(state, {files, messages, clips, nullptr});
  ImportDrawingsWidget dialog(model);
  dialog.show();
  EXPECT_FALSE(dialog.readingBox()->isVisible());
  // The headings say nothing, and the rows are in no order, so column F may be a sixth number or a
  // bonus.
  files.ScriptAnswers({folder.Write("draw-order.csv", "Date,A,B,C,D,E,F\n2020-01-02,30,2,14,7,41,9\n"
                                                      "2020-01-09,5,44,21,3,19,40\n")});
  Click(dialog.chooseHistoryFileButton());
  EXPECT_FALSE(dialog.okButton()->isEnabled());
  ASSERT_TRUE(dialog.readingBox()->isVisible());
  // The readings stand at indexes 1 and 2, so reading 2 of the summary is the last entry.
  ASSERT_EQ(dialog.readingBox()->count(), 3);
  EXPECT_EQ(dialog.readingBox()->itemText(2).toStdString(), "numbers \"A\", \"B\", \"C\", \"D\", \"E\" and bonus \"F\"");
  EXPECT_NE(Summary(dialog).find("Reading 2: numbers \"A\", \"B\", \"C\", \"D\", \"E\" and bonus \"F\".\n"
                                 "  Line 2: 01/02/20     30-02-14-07-41 09\n"),
            std::string::npos)
      << Summary(dialog);
  // The player picks the second reading.
  dialog.readingBox()->setFocus();
  // End selects the reading with F as the bonus. The game then has five numbers instead of six,
  // which also changes the extension of the new file to .db5.
  QTest::keyClick(dialog.readingBox(), Qt::Key_End);
  EXPECT_NE(Summary(dialog).find("Bonus: column \"F\".\n"), std::string::npos) << Summary(dialog);
  EXPECT_TRUE(dialog.pick5Radio()->isChecked());
  ASSERT_TRUE(dialog.okButton()->isEnabled());
  Click(dialog.okButton());
  // The highest number is 44, from column B, and the numbers are written in the order they were
  // drawn, not sorted.
  EXPECT_NE(folder.Read("data/draw-order.db5").find(" 5 44 2 1\r\n01/09/20     05-44-21-03-19 40"),
            std::string::npos);
  EXPECT_EQ(model.madeDatabase(), folder.File("data/draw-order.db5"));
}

// A game that changed: the newest era by default, another at the player's
// word, or each era into a database of its own.
TEST_F(ImportIntoOpenDatabaseTest, TheErasOfAGameAreOfferedAndKeptApart) {
  state.databaseOpen = 0;
  std::string text = "Date,N1,N2,N3,N4,N5,N6\n";
  // Twelve drawings on the 10th to 13th of January, February and March, with a highest number of
  // 29 to 31. The three of 2016 then jump to 57 to 59, and that jump is what parts the eras.
  for (int i = 0; i < 12; ++i) text += "2015-0" + std::to_string(1 + i / 4) + "-1" + std::to_string(i % 4) + ",1,2,3,4,5," + std::to_string(29 + i % 3) + "\n";
  for (int i = 0; i < 3; ++i) text += "2016-01-1" + std::to_string(i) + ",1,2,3,4,5," + std::to_string(57 + i) + "\n";
  files.ScriptAnswers({folder.Write("grew.csv", text)});
  ImportDrawingsDialog model(state, {files, messages, clips, nullptr});
  ImportDrawingsWidget dialog(model);
  dialog.show();
  Click(dialog.chooseHistoryFileButton());
  ASSERT_TRUE(dialog.eraBox()->isVisible());
  // One entry for each era, oldest first, and a last one that splits the file into a database for
  // each.
  ASSERT_EQ(dialog.eraBox()->count(), 3);
  EXPECT_EQ(dialog.eraBox()->currentIndex(), 1);
  EXPECT_EQ(dialog.eraBox()->itemText(0).toStdString(), "01/10/15 to 03/13/15: numbers up to 31 (12 drawings)");
  EXPECT_NE(Summary(dialog).find("From 01/10/16 the drawings use numbers up to 59; before, up to 31.\n"
                                 "Left out as drawings of another era: 12, from 01/10/15 to 03/13/15.\n"),
            std::string::npos)
      << Summary(dialog);
  EXPECT_EQ(dialog.numbersInLottoField()->text(), "59");
  dialog.eraBox()->setFocus();
  // Home goes to the older era; the size and the drawings to add must follow at once, 31 and 12 in
  // place of 59 and 3.
  QTest::keyClick(dialog.eraBox(), Qt::Key_Home);
  EXPECT_EQ(dialog.numbersInLottoField()->text(), "31");
  EXPECT_NE(Summary(dialog).find("Drawings to add: 12.\n"), std::string::npos) << Summary(dialog);
  QTest::keyClick(dialog.eraBox(), Qt::Key_End);
  EXPECT_TRUE(model.splitting());
  Click(dialog.okButton());
  // The files are numbered from the oldest era, each with its own highest number and count.
  EXPECT_NE(folder.Read("data/grew-1.db6").find(" 6 31 12 0"), std::string::npos);
  EXPECT_NE(folder.Read("data/grew-2.db6").find(" 6 59 3 0"), std::string::npos);
  // One message covers both files, and the database reported as made is that of the newest era.
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(model.madeDatabase(), folder.File("data/grew-2.db6"));
}

}  // namespace
}  // namespace pelmora
