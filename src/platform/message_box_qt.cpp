#include "platform/message_box_qt.h"
#include "platform/dialog_look_qt.h"

#include <QApplication>
#include <QMessageBox>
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

}  // namespace

int QtMessageBox::Show(WindowHandle owner, const std::string& text, const std::string& caption,
                       int style) {
  QWidget* parent = owner ? static_cast<QWidget*>(owner) : QApplication::activeWindow();
  const bool yesNo = (style & 0x0F) == kButtonsYesNo;
  QMessageBox box(IconOf(style), QString::fromStdString(caption), QString::fromStdString(text),
                  yesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok, parent);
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
  const int clicked = box.exec();
  if (!yesNo) return kAnswerOk;
  return clicked == QMessageBox::Yes ? kAnswerYes : kAnswerNo;
}

}  // namespace pelmora
