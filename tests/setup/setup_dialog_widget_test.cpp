// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/setup_dialog_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <sstream>

#include "platform/fake_message_box.h"
#include "setup/install_command.h"
#include "setup/small_distribution.h"

namespace pelmora::setup {
namespace {

namespace fs = std::filesystem;

// Runs the setup dialog through its real Qt widget, against a small distribution in a temporary
// folder. Files are written for real through DiskWriter, while FakeMessageBox records each box and
// gives scripted answers, so no test waits for a person. The fixture binds widget and dialog to
// each other, sets the dialog up with a source and a default destination, and only then shows the
// widget. The tests type into the fields or click the buttons, then check three things: the boxes
// shown, the dialog's result and the folders on disk.
class SetupDialogWidgetTest : public ::testing::Test {
 protected:
  SetupDialogWidgetTest() {
    widget.Bind(dialog);
    dialog.SetUp(d.dist, d.work.File("My Lotto"));
    widget.ShowModel();
    widget.show();
  }

  QRgb PixelAt(int x, int y) {
    // grab() paints the widget with its children, so the test sees what a user would. x and y
    // equal widget coordinates only at a device pixel ratio of 1.
    const QImage image = widget.grab().toImage();
    // The mask drops the alpha byte, so a pixel compares directly with 0xRRGGBB.
    return image.pixel(x, y) & 0xFFFFFF;
  }

  testing::SmallDistribution d;
  FakeMessageBox messages;
  DiskWriter disk;
  SetupDialogWidget widget;
  // Declared last because its initializer uses the members above; it is therefore also destroyed
  // before them.
  SetupDialog dialog{{messages, disk, {d.work.File("xdg/data"), d.work.File("xdg/config")}, d.work.path()},
                     widget};
};

TEST_F(SetupDialogWidgetTest, ShowsTheTitleFieldsAndTextsCentredWithoutACloseButton) {
  EXPECT_EQ(widget.windowTitle().toStdString(), "Setup Program for Pelmora (Shareware)");
  EXPECT_EQ(widget.sourceField()->text().toStdString(), d.dist);
  EXPECT_EQ(widget.destinationField()->text().toStdString(), d.work.File("My Lotto"));
  EXPECT_EQ(widget.percentText()->text().toStdString(), " 0% Complete");
  // The total comes from the list MakeDistribution filled, so this still holds when the small
  // distribution gains or loses a file.
  EXPECT_EQ(widget.bytesText()->text().toStdString(),
            "0 Bytes/" + std::to_string(d.list.totalBytes) + " Bytes");
  QStringList labels;
  for (QLabel* label : widget.findChildren<QLabel*>()) labels << label->text();
  EXPECT_TRUE(labels.contains("Source Directory :"));
  EXPECT_TRUE(labels.contains("Destination :"));
  EXPECT_FALSE(widget.windowFlags() & Qt::WindowCloseButtonHint);
  const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
  // One pixel of slack covers the integer rounding of the two centres.
  EXPECT_LE(std::abs(widget.frameGeometry().center().x() - desktop.center().x()), 1);
  // The bar is cleared to white from x 10 to 410 at y 120..140.
  EXPECT_EQ(widget.progressBar()->geometry(), QRect(10, 120, 401, 21));
  // Both probes lie two pixels inside the ends of the bar, 10 and 410, so at 0% the whole width
  // must still be white.
  EXPECT_EQ(PixelAt(12, 130), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(408, 130), 0xFFFFFFu);
}

TEST_F(SetupDialogWidgetTest, OkInstallsFromTheFieldsAsTypedAndFillsTheBar) {
  const std::string typed = d.work.File("Other Folder");
  // Differs from the "My Lotto" given to SetUp, so finding files here proves that the field is
  // read when OK is clicked.
  widget.destinationField()->setText(QString::fromStdString(typed));
  QTest::mouseClick(widget.okButton(), Qt::LeftButton);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].caption, "Setup Complete");
  EXPECT_EQ(messages.shown()[0].owner, nullptr);
  EXPECT_TRUE(fs::exists(typed + "/tables/10n10t.wl6"));
  EXPECT_EQ(widget.result(), 1);
  EXPECT_FALSE(widget.isVisible());
  EXPECT_EQ(widget.percentText()->text().toStdString(), "100% Complete");
  EXPECT_EQ(PixelAt(400, 130), 0x0000FFu);
}

// A folder pasted with a second line: refused in words, nothing installed.
TEST_F(SetupDialogWidgetTest, APastedLineBreakInTheDestinationIsRefused) {
  QApplication::clipboard()->setText(QString::fromStdString(d.work.File("Pasted") + "\n"));
  // With everything selected, the paste replaces the default folder instead of being inserted into
  // it.
  widget.destinationField()->selectAll();
  widget.destinationField()->setFocus();
  QTest::keySequence(widget.destinationField(), QKeySequence::Paste);
  QTest::mouseClick(widget.okButton(), Qt::LeftButton);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text,
            "The destination folder holds a line break or another control character, which no folder name "
            "should hold. Please type the folder on one line.");
  EXPECT_TRUE(widget.isVisible());
  EXPECT_FALSE(fs::exists(d.work.File("Pasted")));
  // Checked with and without the line break, so neither a trimmed nor a literal name may have been
  // created.
  EXPECT_FALSE(fs::exists(d.work.File("Pasted\n")));
}

// Remove takes the folder as typed; the dialog stays open.
TEST_F(SetupDialogWidgetTest, RemoveTakesAwayWhatSetupInstalledInTheTypedFolder) {
  const std::string typed = d.work.File("Other Folder");
  std::ostringstream out, err;
  // Installs by command into the typed folder, so the dialog's removal has a real installation to
  // work on.
  ASSERT_EQ(RunInstallCommand({d.dist, typed, true}, d.work.path(), disk,
                              {d.work.File("xdg/data"), d.work.File("xdg/config")}, out, err),
            0)
      << err.str();
  widget.destinationField()->setText(QString::fromStdString(typed));
  // Answers the first two of the three boxes. With both answered Yes the folder is gone whole, its
  // databases included.
  messages.ScriptAnswers({kAnswerYes, kAnswerYes});
  EXPECT_EQ(widget.uninstallButton()->text().toStdString(), "&Remove");
  QTest::mouseClick(widget.uninstallButton(), Qt::LeftButton);
  ASSERT_EQ(messages.shown().size(), 3u);
  EXPECT_EQ(messages.shown()[0].text, "Remove Pelmora from \"" + typed + "\" and its Ombrelle menu entries ?");
  EXPECT_EQ(messages.shown()[2].caption, "Remove Pelmora");
  EXPECT_FALSE(fs::exists(typed));
  EXPECT_TRUE(widget.isVisible());
}

TEST_F(SetupDialogWidgetTest, EscapeIsCancelAndAskingToCloseDoesNothing) {
  widget.close();
  EXPECT_TRUE(widget.isVisible());
  // Escape ends the dialog with 2, where a finished installation gives 1.
  QTest::keyClick(&widget, Qt::Key_Escape);
  EXPECT_FALSE(widget.isVisible());
  EXPECT_EQ(widget.result(), 2);
  EXPECT_FALSE(fs::exists(d.work.File("My Lotto")));
}

}  // namespace
}  // namespace pelmora::setup
