// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_dialog_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "support/temp_folder.h"

namespace pelmora {
namespace {

// Drives a real file dialog from inside its own modal loop. Answer queues a zero-delay timer
// before the blocking SaveFile or OpenFile call; the timer fires once the dialog's event loop
// runs, records what the dialog shows in Seen, then types and accepts, or rejects. One Answer
// serves one dialog, so it is queued anew before each call, and its Seen has to outlive that call
// because the timer holds a reference to it.
struct Seen {
  QString title;
  QString folder;
  QString offered;  // the name filled in when the dialog came up
  bool native = true;
  bool otherBoxAfterAccept = false;
};

// Once the dialog is up: types `name` and accepts, or cancels when `name` is
// empty.
void Answer(const QString& name, Seen& seen) {
  QTimer::singleShot(0, [name, &seen] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    seen.title = dialog->windowTitle();
    seen.folder = dialog->directory().absolutePath();
    seen.native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
    if (name.isEmpty()) {
      dialog->reject();
      return;
    }
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    seen.offered = edit->text();
    edit->setText(name);
    // accept() is protected in QFileDialog, so it is called by name through the meta-object. The
    // direct connection runs it before invokeMethod returns.
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    // A question about overwriting would be up now, over the dialog.
    QWidget* top = QApplication::activeModalWidget();
    seen.otherBoxAfterAccept = top && qobject_cast<QMessageBox*>(top);
    if (seen.otherBoxAfterAccept) qobject_cast<QMessageBox*>(top)->accept();
  });
}

TEST(QtFileDialogTest, SaveAddsTheFilterExtensionOnlyWhenNoneWasTypedAndNeverAsksAboutOverwriting) {
  testing::TempFolder folder;
  // Only the typed name "old" leads to this file, since it becomes "old.tkt"; the other two cases
  // name files that do not exist yet.
  folder.Write("old.tkt", "x");
  QtFileDialog files;
  const struct {
    const char* typed;
    std::string expected;
  } cases[] = {
      {"week1", "week1.tkt"},
      {"week1.bak", "week1.bak"},
      {"old", "old.tkt"},
  };
  for (const auto& c : cases) {
    Seen seen;
    Answer(c.typed, seen);
    const auto chosen = files.SaveFile("Save Ticket File", folder.path(), "*.tkt");
    EXPECT_EQ(chosen, folder.File(c.expected)) << c.typed;
    EXPECT_FALSE(seen.otherBoxAfterAccept) << c.typed;
    EXPECT_FALSE(seen.native);
    EXPECT_EQ(seen.title, "Save Ticket File");
    EXPECT_EQ(seen.folder.toStdString(), folder.path());
  }
}

TEST(QtFileDialogTest, SaveStartedAtAFileOpensInItsFolderWithItsNameFilledIn) {
  testing::TempFolder folder;
  QtFileDialog files;
  Seen seen;
  Answer("Lotto 6-49.pdf", seen);
  // The start path names a file that was never written, so splitting it into folder and name
  // cannot depend on the file being there.
  EXPECT_EQ(files.SaveFile("Print To File", folder.File("Lotto 6-49.pdf"), "*.pdf"), folder.File("Lotto 6-49.pdf"));
  EXPECT_EQ(seen.folder.toStdString(), folder.path());
  EXPECT_EQ(seen.offered, "Lotto 6-49.pdf");
}

TEST(QtFileDialogTest, OpenGivesTheChosenFileAndCancelGivesNothing) {
  testing::TempFolder folder;
  const std::string wheel = folder.Write("w649.wl6", "x");
  QtFileDialog files;
  Seen seen;
  Answer("w649.wl6", seen);
  EXPECT_EQ(files.OpenFile("Open", folder.path(), "*.wl6"), wheel);
  Answer("", seen);
  EXPECT_EQ(files.OpenFile("Open", folder.path(), "*.wl6"), std::nullopt);
  Answer("", seen);
  EXPECT_EQ(files.SaveFile("Save", folder.path(), "*.tkt"), std::nullopt);
}

TEST(QtFileDialogTest, FilterExtensionIsThatOfTheFirstPattern) {
  // The first pattern decides, so "*.txt;*.dat" gives "txt". A wildcard in the extension, as in
  // "*.*" or "*.db?", gives an empty string because it names no single extension.
  const std::pair<const char*, const char*> cases[] = {
      {"*.tkt", "tkt"}, {"Ticket Files (*.tkt)", "tkt"}, {"*.txt;*.dat", "txt"},
      {"*.*", ""},      {"*", ""},                       {"*.db?", ""},
  };
  for (const auto& [filter, extension] : cases) EXPECT_EQ(FilterExtension(filter), extension) << filter;
}

}  // namespace
}  // namespace pelmora
