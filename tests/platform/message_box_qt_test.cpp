// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/message_box_qt.h"
#include "platform/processing_dialog_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace pelmora {
namespace {

// Checks message boxes, and the focus after a processing notice, against live Qt widgets.
// ShowAndAct queues a zero-delay timer and then blocks in Show; the timer runs in the box's event
// loop, copies the box's looks into Seen and calls act, which has to close the box or Show would
// not return. The answer comes back as Show's return value, everything else through Seen.
struct Seen {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QString title;
  QString text;
  QWidget* parent = nullptr;
};

// Shows a box and, once it is up, notes what it looks like and acts on it.
int ShowAndAct(QtMessageBox& box, WindowHandle owner, int style,
               const std::function<void(QMessageBox*)>& act, Seen& seen) {
  // Capturing by reference works because Show blocks until the box is closed, so act and seen are
  // still alive when the timer fires.
  QTimer::singleShot(0, [&] {
    auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(shown, nullptr);
    // Copied before act runs, because act closes the box.
    seen = {shown->icon(), shown->standardButtons(), shown->windowTitle(), shown->text(),
            shown->parentWidget()};
    act(shown);
  });
  // The doubled space and the line break are deliberate test data: the styles test compares the
  // whole text, so any trimming or reflowing would show.
  return box.Show(owner, "Save  changes?\nNow", "Pelmora", style);
}

void Click(QMessageBox* box, QMessageBox::StandardButton which) {
  QTest::mouseClick(box->button(which), Qt::LeftButton);
}

TEST(QtMessageBoxTest, StylesGiveTheirIconButtonsAndAnswers) {
  using B = QMessageBox::StandardButton;
  // Each row gives a style, the icon and buttons it must produce, the button to click and the
  // answer Show must then return. Styles with several buttons have a row for each answer tried.
  const struct {
    int style;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    B click;
    int answer;
  } cases[] = {
      {kStyleNoIcon, QMessageBox::NoIcon, B::Ok, B::Ok, kAnswerOk},
      {kStyleExclamation, QMessageBox::Warning, B::Ok, B::Ok, kAnswerOk},
      {kStyleInformation, QMessageBox::Information, B::Ok, B::Ok, kAnswerOk},
      {kStyleYesNoExclamation, QMessageBox::Warning, B::Yes | B::No, B::Yes, kAnswerYes},
      {kStyleYesNoExclamation, QMessageBox::Warning, B::Yes | B::No, B::No, kAnswerNo},
      {kStyleYesNoQuestion, QMessageBox::Question, B::Yes | B::No, B::Yes, kAnswerYes},
      {kStyleYesNoQuestion, QMessageBox::Question, B::Yes | B::No, B::No, kAnswerNo},
      {kStyleYesNoToAllExclamation, QMessageBox::Warning, B::Yes | B::YesToAll | B::No | B::NoToAll, B::YesToAll,
       kAnswerYesToAll},
      {kStyleYesNoToAllExclamation, QMessageBox::Warning, B::Yes | B::YesToAll | B::No | B::NoToAll, B::NoToAll,
       kAnswerNoToAll},
      {kStyleYesNoToAllExclamation, QMessageBox::Warning, B::Yes | B::YesToAll | B::No | B::NoToAll, B::Yes,
       kAnswerYes},
  };
  QWidget owner;
  QtMessageBox box;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "style " << c.style << " answer " << c.answer);
    Seen seen;
    const int answer = ShowAndAct(box, &owner, c.style, [&](QMessageBox* m) { Click(m, c.click); }, seen);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(seen.buttons, c.buttons);
    EXPECT_EQ(seen.title, "Pelmora");
    EXPECT_EQ(seen.text, "Save  changes?\nNow");
    EXPECT_EQ(seen.parent, &owner);
  }
}

TEST(QtMessageBoxTest, EscapeAnswersNoToAQuestion) {
  QtMessageBox box;
  Seen seen;
  // No escape button is set here; for a box with just Yes and No, QMessageBox then treats No as
  // the button that Escape presses.
  const int answer = ShowAndAct(
      box, nullptr, kStyleYesNoExclamation,
      [](QMessageBox* m) { QTest::keyClick(m, Qt::Key_Escape); }, seen);
  EXPECT_EQ(answer, kAnswerNo);
}

TEST(QtMessageBoxTest, WithoutAnOwnerTheActiveWindowOwnsTheBox) {
  QWidget window;
  window.show();
  QApplication::setActiveWindow(&window);
  // Activation is granted by the window system some time after it is requested. Without the wait,
  // the box could look for an active window before there is one.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QtMessageBox box;
  Seen seen;
  ShowAndAct(box, nullptr, kStyleExclamation, [](QMessageBox* m) { Click(m, QMessageBox::Ok); }, seen);
  EXPECT_EQ(seen.parent, &window);
}

}  // namespace
}  // namespace pelmora

namespace pelmora {
namespace {

// After the box, and after a busy notice, the keyboard is where it was, even
// when the box belonged to no window in particular.
TEST(QtMessageBoxTest, TheFocusGoesBackWhereItWas) {
  QWidget window;
  auto* first = new QLineEdit(&window);
  auto* second = new QLineEdit(&window);
  second->move(0, 40);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.activateWindow();
  // The second field is used so that focus falling back to the first one in tab order would be
  // noticed.
  second->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return second->hasFocus(); }));
  QtMessageBox box;
  Seen seen;
  ShowAndAct(box, nullptr, kStyleExclamation, [&](QMessageBox* m) { Click(m, QMessageBox::Ok); }, seen);
  // Polled rather than read once, since the focus comes back only after the window has been
  // activated again through events.
  EXPECT_TRUE(QTest::qWaitFor([&] { return second->hasFocus(); })) << "back on the field";
  EXPECT_FALSE(first->hasFocus());

  QtProcessingDialog notice(nullptr);
  notice.Open("Confirming Wheel.");
  // Lets the notice's show events be handled before it is closed, so that there is a real change
  // of windows to recover from.
  QApplication::processEvents();
  notice.Close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return second->hasFocus(); })) << "back after the notice";
}

}  // namespace
}  // namespace pelmora
