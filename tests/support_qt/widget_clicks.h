// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Clicks as the player makes them, and the modal dialogs they open.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace pelmora::testing {

// On the box's indicator, where the player clicks.
inline void ClickBox(QCheckBox* box) {
  QStyleOptionButton option;
  option.initFrom(box);
  const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, indicator.center());
}

// A click on a button, which must be enabled.
inline void Click(QAbstractButton* button) {
  ASSERT_TRUE(button);
  ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
  QTest::mouseClick(button, Qt::LeftButton);
}

// Runs `step` once the event loop of the next modal dialog is running.
inline void Then(std::function<void()> step) { QTimer::singleShot(0, qApp, std::move(step)); }

// The top-level window of type T on screen, or null.
template <class T>
T* VisibleDialog() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* found = qobject_cast<T*>(widget); found && found->isVisible()) return found;
  }
  return nullptr;
}

}  // namespace pelmora::testing
