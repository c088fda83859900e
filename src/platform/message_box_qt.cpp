// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/message_box_qt.h"
#include "platform/dialog_look_qt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace pelmora {

namespace {

// The style is a sum of a button set (low four bits) and an icon (next four).
QMessageBox::Icon IconOf(int style) {
  switch (style & 0xF0) {
    case 0x10: return QMessageBox::Critical;
    case 0x20: return QMessageBox::Question;
    case 0x30: return QMessageBox::Warning;
    case 0x40: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

constexpr int kButtonsYesNo = 4;
constexpr int kButtonsYesNoToAll = 5;

}  // namespace

int QtMessageBox::Show(WindowHandle owner, const std::string& text, const std::string& caption,
                       int style) {
  QWidget* parent = owner ? static_cast<QWidget*>(owner) : QApplication::activeWindow();
  const bool toAll = (style & 0x0F) == kButtonsYesNoToAll;
  const bool yesNo = (style & 0x0F) == kButtonsYesNo || toAll;
  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
  if (yesNo) buttons = QMessageBox::Yes | QMessageBox::No;
  if (toAll) buttons |= QMessageBox::YesToAll | QMessageBox::NoToAll;
  QMessageBox box(IconOf(style), QString::fromStdString(caption), QString::fromStdString(text), buttons, parent);
  // The texts are plain: spaces and line ends are kept as they are.
  box.setTextFormat(Qt::PlainText);
  // No minimize or maximize buttons, and wide enough for its caption.
  box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                     Qt::WindowCloseButtonHint);
  FitTitle(box);
  if (yesNo) {
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
  } else {
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
  }
  // The keyboard goes back where it was, even when the owner was the window
  // active a moment ago.
  const QPointer<QWidget> focus = QApplication::focusWidget();
  const int clicked = box.exec();
  RestoreFocus(focus);
  if (!yesNo) return kAnswerOk;
  if (clicked == QMessageBox::YesToAll) return kAnswerYesToAll;
  if (clicked == QMessageBox::NoToAll) return kAnswerNoToAll;
  return clicked == QMessageBox::Yes ? kAnswerYes : kAnswerNo;
}

}  // namespace pelmora
