#include "platform/message_box_qt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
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

// Room the title bar takes besides the caption: the icon and three buttons.
constexpr int kTitleBarExtra = 120;

// A short text makes a narrow box, and the window manager then cuts the
// caption ("File Alr... y Exists"): the box is made wide enough for it, in
// the bold face title bars use.
void MakeRoomForCaption(QMessageBox& box, const QString& caption) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  QFont bold = box.font();
  bold.setBold(true);
  const int width = QFontMetrics(bold).horizontalAdvance(caption) + kTitleBarExtra;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                grid->columnCount());
}

}  // namespace

int QtMessageBox::Show(WindowHandle owner, const std::string& text, const std::string& caption,
                       int style) {
  QWidget* parent = owner ? static_cast<QWidget*>(owner) : QApplication::activeWindow();
  const bool yesNo = (style & 0x0F) == kButtonsYesNo;
  QMessageBox box(IconOf(style), QString::fromStdString(caption), QString::fromStdString(text),
                  yesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok, parent);
  // The texts are plain: spaces and line ends are kept as they are.
  box.setTextFormat(Qt::PlainText);
  MakeRoomForCaption(box, box.windowTitle());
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
