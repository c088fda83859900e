// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows as the desktop shows them: fixed-size dialogs
// without minimize and maximize buttons, never narrower than their caption,
// the program icon on every window, file dialogs wide enough for their
// columns and the help window beside the dialog that asked for it.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "analysis/random.h"
#include "analysis/winning_numbers_widget.h"
#include "platform/dialog_look_qt.h"
#include "platform/fake_help_viewer.h"
#include "platform/fake_message_box.h"
#include "platform/fake_processing_dialog.h"
#include "platform/fake_sound_device.h"
#include "platform/file_dialog_qt.h"
#include "platform/help_viewer_qt.h"
#include "platform/message_box_qt.h"
#include "shell/settings.h"
#include "support/fixed_clock.h"
#include "support/temp_folder.h"
#include "tickets/ticket_numbers_widget.h"
#include "wheels/import_wheel_widget.h"
#include "wheels/wheel_catalog_widget.h"
#include "wheels/wheel_numbers_widget.h"
#include "wheels/wheel_table.h"

namespace pelmora {
namespace {

// Shows real Qt windows and checks their flags, sizes, icons, positions and button captions. Plain
// dialogs are shown, given a turn of the event loop and then measured. Message boxes, file dialogs
// and exec block their caller, so those tests queue a zero timer first; it fires inside the modal
// loop, copies or checks what is needed and closes the window to let the test go on. Icons are
// compared as 16 by 16 images because QIcon has no equality operator.
QImage IconImage(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

// The dialog must have a layout, since its minimum size is read from it. The size is measured
// after the events have run, when the window has taken its final shape. The name goes into the
// trace so that a failure tells which dialog it concerns.
void ExpectFixedWithCloseButtonOnly(QDialog& dialog, const std::string& name) {
  SCOPED_TRACE(name);
  dialog.show();
  QApplication::processEvents();
  const Qt::WindowFlags flags = dialog.windowFlags();
  // Without this flag Qt may add its default title bar buttons, and the absence of the two hints
  // below would not settle what the desktop shows.
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << "the buttons are the program's choice";
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  // Equal minimum and maximum sizes are what keeps the user from resizing the window.
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "fixed size";
  EXPECT_GE(dialog.width(), TitleRoom(dialog.windowTitle())) << dialog.windowTitle().toStdString();
  EXPECT_GE(dialog.width(), dialog.layout()->totalMinimumSize().width()) << "the contents fit";
  EXPECT_EQ(IconImage(dialog.windowIcon()), IconImage(ProgramIcon()));
  dialog.close();
}

TEST(DialogLook, FixedSizeDialogsHaveOnlyACloseButtonAndRoomForTheirCaption) {
  // Called before any dialog is made, because the icon of each one is later compared with the
  // program's.
  UseProgramIcon();
  testing::TempFolder folder;
  std::filesystem::create_directories(folder.File("tables"));
  WheelTable wheel;
  wheel.header = {"Ten", 10, 1, 3, 6, 6};
  wheel.rows = {1, 2, 3, 4, 5, 6};
  // The wheel file is in place before the catalogue widget is built from a state that points to
  // this folder.
  ASSERT_TRUE(WriteWheelFile(folder.File("tables/10n1t.wl6"), wheel));
  ProgramState state = MakeProgramState(folder.path());
  state.importWheel.wheel.header.numbersToWheel = 10;
  FakeClipPlayer clips;
  FakeHelpViewer help;
  FakeMessageBox messages;
  LinearRandom random;
  testing::FixedClock clock;
  FakeProcessingDialog processing;
  PickServices picks{messages, random, clock, processing, nullptr};

  WheelCatalogWidget catalogue(state, clips, help);
  ExpectFixedWithCloseButtonOnly(catalogue, "catalogue");
  WheelNumbersWidget wheelNumbers(state, clips, picks, 10, "49");
  ExpectFixedWithCloseButtonOnly(wheelNumbers, "wheel numbers");
  TicketNumbersWidget ticketNumbers(state, clips, picks, help, 6, "49");
  ExpectFixedWithCloseButtonOnly(ticketNumbers, "ticket numbers");
  // The dialog logic is declared before its widget and so outlives it, as locals are destroyed in
  // reverse order. The rows dialog below follows the same order.
  ImportWheelDialog import(state, clips);
  ImportWheelWidget importWidget(import, help);
  ExpectFixedWithCloseButtonOnly(importWidget, "import");
  WheelRowsDialog rows(state, clips, messages, 6);
  WheelRowsWidget rowsWidget(rows, help);
  ExpectFixedWithCloseButtonOnly(rowsWidget, "rows");
  WinningNumbersWidget winning(state, clips, picks, messages, 6, 49, "03/05/26");
  ExpectFixedWithCloseButtonOnly(winning, "winning numbers");

  // A caption that grows widens the dialog with it.
  wheelNumbers.show();
  wheelNumbers.setWindowTitle(QStringLiteral("A caption far longer than anything the grid itself would need"));
  QApplication::processEvents();
  EXPECT_GE(wheelNumbers.width(), TitleRoom(wheelNumbers.windowTitle()));
}

TEST(DialogLook, AMessageBoxIsWideEnoughForItsCaption) {
  UseProgramIcon();
  QtMessageBox messages;
  int width = 0;
  Qt::WindowFlags flags;
  QImage icon;
  // Queued before Show, which does not return until the box is closed. The values are copied out
  // because the box is not available to the checks after Show.
  QTimer::singleShot(0, qApp, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_TRUE(box);
    width = box->width();
    flags = box->windowFlags();
    icon = IconImage(box->windowIcon());
    // Ends the modal loop; without it Show would wait for a user.
    box->done(QMessageBox::No);
  });
  messages.Show(nullptr, "Overwrite Existing File ?", "File Already Exists", 52);
  EXPECT_GE(width, TitleRoom(QStringLiteral("File Already Exists")));
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(icon, IconImage(ProgramIcon()));
}

TEST(DialogLook, AFileDialogOpensWideEnoughForItsColumns) {
  testing::TempFolder folder;
  // A long file name makes the name column ask for more room, which is what could push the other
  // columns out of view.
  folder.Write("a ticket file with a longer name than most.tkt", "x");
  QtFileDialog files;
  bool checked = false;
  QTimer::singleShot(0, qApp, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    // The tree is found by the object name it has in Qt's own file dialog, so this relies on that
    // dialog being used and not the desktop's native one.
    auto* tree = dialog->findChild<QTreeView*>("treeView");
    ASSERT_TRUE(tree);
    QApplication::processEvents();
    const QHeaderView* header = tree->header();
    int right = 0;
    for (int column = 0; column < header->count(); ++column) {
      if (header->isSectionHidden(column)) continue;
      // Each column at least as wide as its heading, and all of them in view.
      EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << column;
      // Keeps the right edge of the outermost visible column. With columns 200 and 100 wide at
      // positions 0 and 200 the result is 300, and the view must be at least that wide.
      right = std::max(right, header->sectionViewportPosition(column) + header->sectionSize(column));
    }
    EXPECT_LE(right, tree->viewport()->width());
    checked = true;
    dialog->reject();
  });
  files.OpenFile("Open File", folder.path(), "*.tkt");
  // Shows that the callback ran to its end; its own checks would otherwise be skipped without a
  // failure.
  EXPECT_TRUE(checked);
}

TEST(DialogLook, HelpOpensBesideTheDialogThatAskedForIt) {
  QWidget main;
  main.setGeometry(0, 0, 800, 600);
  main.show();
  QtHelpViewer help(&main);
  QRect asking;
  QRect shown;
  QDialog dialog(&main);
  // The dialog covers 120 to 439 across and 100 to 339 down, which leaves free space in the 800 by
  // 600 main window, mostly to its right and below.
  dialog.setGeometry(120, 100, 320, 240);
  QTimer::singleShot(0, &dialog, [&] {
    help.ShowContext(258);
    // Both frames are read while the dialog is still open. Frame geometry includes the title bar
    // and borders, so these must not overlap either.
    asking = dialog.frameGeometry();
    shown = help.window()->frameGeometry();
    dialog.reject();
  });
  dialog.exec();
  EXPECT_FALSE(shown.intersects(asking)) << shown.x() << "," << shown.y() << " over " << asking.x() << ","
                                         << asking.y();
}

}  // namespace
}  // namespace pelmora

namespace pelmora {
namespace {

TEST(DialogMnemonicsTest, EveryCaptionWithALetterGetsAMnemonicOfItsOwnAndKeepsOneItHas) {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  std::vector<QAbstractButton*> buttons;
  // Two captions bring a mnemonic of their own, "&Previous" and "Pick &5". Several others share
  // first letters, such as Cold and Cancel or Hot and Help, so first letters alone cannot serve
  // them all.
  for (const char* text : {"&Previous", "Quick", "Hot", "Cold", "Add", "Done", "Cancel", "Help", "OK", "Pick &5"}) {
    buttons.push_back(new QPushButton(QString::fromUtf8(text), &dialog));
    layout->addWidget(buttons.back());
  }
  // A caption without letters has nothing to underline and must come through unchanged.
  auto* number = new QCheckBox(QStringLiteral("17"), &dialog);
  layout->addWidget(number);
  MakeFixedSizeDialog(dialog);

  std::set<QChar> letters;
  for (QAbstractButton* button : buttons) {
    const QString text = button->text();
    const qsizetype amp = text.indexOf(u'&');
    ASSERT_GE(amp, 0) << text.toStdString();
    EXPECT_EQ(QString(text).remove(u'&').size(), text.size() - 1) << "one mnemonic";
    // insert reports false in second when the character is already in the set. Lower case is used
    // because a mnemonic does not tell Q from q.
    EXPECT_TRUE(letters.insert(text[amp + 1].toLower()).second) << text.toStdString();
  }
  EXPECT_EQ(buttons[0]->text(), "&Previous");
  EXPECT_EQ(buttons[1]->text(), "&Quick");
  EXPECT_EQ(buttons[3]->text(), "&Cold");
  // Cold comes earlier and has C, and Add has A, so the search goes on to the third letter of
  // Cancel.
  EXPECT_EQ(buttons[6]->text(), "Ca&ncel") << "C and A are taken: the next free letter";
  EXPECT_EQ(buttons[9]->text(), "Pick &5");
  EXPECT_EQ(number->text(), "17");
}

}  // namespace
}  // namespace pelmora
