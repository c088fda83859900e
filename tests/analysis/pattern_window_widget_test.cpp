// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/pattern_window_widget.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/fake_file_dialog.h"
#include "platform/fake_message_box.h"
#include "platform/fake_printer.h"
#include "printing/analysis_printout.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

// Drives the pattern window as a user would, over a state of two pick-6 drawings, with fakes in
// place of the message box, the file dialog and the printer. The choice in the list decides the
// table, and the number grid, both saved files and the printout are then taken from it. The state
// and the fakes are declared before the window, so they outlive it.
TEST(PatternWindowWidget, ShowsTheChosenPatternSavesAndPrintsIt) {
  ProgramState state;
  state.databaseOpen = 1;
  state.database.kind = 6;
  state.database.numbersInLotto = 49;
  DrawRecord newest;
  newest.date = {96, 10, 3};
  // Seven places, the last unused by a pick-6 game. Both drawings hold a longest run of three,
  // 1-2-3 here and 2-3-4 in the older one.
  newest.numbers = {1, 2, 3, 10, 20, 49, 0};
  DrawRecord older;
  older.date = {96, 3, 3};
  older.numbers = {2, 3, 4, 11, 21, 30, 0};
  state.database.draws = {newest, older};
  state.statistics.endDate = newest.date;
  state.statistics.startDate = older.date;
  testing::TempFolder folder;
  state.programFolder = folder.path();
  FakeMessageBox messages;
  FakeFileDialog files;
  FakePrinter printer;
  PatternWindowWidget window(state, {messages, files, &printer,
                                     [](const PatternTable& table, const std::string& rangeText) -> std::unique_ptr<Printout> {
                                       return std::make_unique<TablePrintout>(
                                           PatternTitle(table.kind), PatternPrintTable(table, "Test", rangeText));
                                     }});
  window.show();
  EXPECT_EQ(window.table().kind, PatternKind::OddEven);
  EXPECT_EQ(window.table().total, 2);

  // Down three times in the list: the longest runs.
  window.kindBox()->setFocus();
  for (int i = 0; i < 3; ++i) QTest::keyClick(window.kindBox(), Qt::Key_Down);
  EXPECT_EQ(window.table().kind, PatternKind::Consecutive);
  // The class index is the run length less one, so 2 stands for three in a row.
  EXPECT_EQ(window.table().classes[2].observed, 2);
  ASSERT_EQ(window.numbers()->rowCount(), 7);  // six classes and the total
  EXPECT_EQ(window.numbers()->item(2, 0)->text(), "3 in a row");
  EXPECT_EQ(window.numbers()->item(2, 1)->text(), "2");

  // The answers are handed out in this order, so the numbers must be saved before the picture.
  files.ScriptAnswers({folder.File("runs.csv"), folder.File("runs.png")});
  window.SaveNumbers();
  window.SavePicture();
  EXPECT_EQ(folder.Read("runs.csv").substr(0, 6), "class,");
  // A PNG file starts with one byte that is not text, followed by the letters PNG.
  EXPECT_EQ(folder.Read("runs.png").substr(1, 3), "PNG");
  QTest::mouseClick(window.printButton(), Qt::LeftButton);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0].title, "Longest Run of Consecutive Numbers");
  ASSERT_FALSE(printer.jobs[0].pages.empty());
  EXPECT_TRUE(messages.shown().empty());
}

}  // namespace
}  // namespace pelmora
