// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/processing_dialog_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace pelmora {
namespace {

// Exercises the plain notice, which stays up until Close, and the cancellable one, which is modal
// and reports a pressed Cancel through the return value of Progress. VisibleNotices counts visible
// top-level windows that hold a label, so a first notice left behind by a second Open would be
// noticed. A dialog pointer taken before another Open is not used after it, since the notice may
// have been replaced.
int VisibleNotices() {
  int count = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->findChild<QLabel*>()) ++count;
  return count;
}

TEST(QtProcessingDialogTest, ShowsACentredNoticeThatOnlyCloseRemoves) {
  QtProcessingDialog notice;
  notice.Open("Confirming Wheel.");
  QDialog* dialog = notice.dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->isModal());
  EXPECT_EQ(dialog->windowTitle(), "Confirming Wheel.");
  ASSERT_NE(dialog->findChild<QLabel*>(), nullptr);
  EXPECT_EQ(dialog->findChild<QLabel*>()->text(), "Please Stand By.");
  EXPECT_FALSE(dialog->windowFlags() & Qt::WindowCloseButtonHint);

  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // The halves are rounded down separately, and the order matters for odd sizes: a screen 1366
  // wide and a dialog 301 wide give 683 - 150 = 533, while (1366 - 301) / 2 would give 532.
  EXPECT_EQ(dialog->x(), screen.width() / 2 - dialog->width() / 2);
  EXPECT_EQ(dialog->y(), screen.height() / 2 - dialog->height() / 2);

  // Neither the window's close nor Escape takes it down.
  dialog->close();
  QTest::keyClick(dialog, Qt::Key_Escape);
  EXPECT_TRUE(dialog->isVisible());

  // A second notice replaces the first.
  notice.Open("Processing Pairs Data.");
  EXPECT_EQ(VisibleNotices(), 1);
  EXPECT_EQ(notice.dialog()->windowTitle(), "Processing Pairs Data.");

  notice.Close();
  EXPECT_EQ(notice.dialog(), nullptr);
  EXPECT_EQ(VisibleNotices(), 0);
  // Closing with no notice open is allowed and must do nothing.
  notice.Close();
}

TEST(QtProcessingDialogTest, ACancellableNoticeShowsProgressUntilCancelIsPressed) {
  QtProcessingDialog notice;
  notice.OpenCancellable("Making Wheel.");
  QDialog* dialog = notice.dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Making Wheel.");
  EXPECT_TRUE(dialog->isModal());
  EXPECT_TRUE(notice.Progress("Best so far: 41 tickets, 1 s"));
  auto* line = dialog->findChild<QLabel*>("progress");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), "Best so far: 41 tickets, 1 s");
  // A long line widens the notice so that it shows whole.
  const std::string longLine = "Best so far: 32767 tickets, trying 32766, 3600 s left, and more words";
  EXPECT_TRUE(notice.Progress(longLine));
  EXPECT_GE(line->width(), line->fontMetrics().horizontalAdvance(QString::fromStdString(longLine)));
  auto* cancel = dialog->findChild<QPushButton*>("cancel");
  ASSERT_NE(cancel, nullptr);
  QTest::mouseClick(cancel, Qt::LeftButton);
  // The click itself closes nothing and calls nobody; the computation learns of it from its next
  // Progress call.
  EXPECT_FALSE(notice.Progress("Best so far: 40 tickets, 2 s"));
  notice.Close();
  // A plain notice opened later is not cancelled.
  notice.Open("Confirming Wheel.");
  EXPECT_TRUE(notice.Progress(""));
  notice.Close();
}

}  // namespace
}  // namespace pelmora
