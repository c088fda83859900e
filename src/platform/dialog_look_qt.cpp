// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialog_look_qt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QSet>
#include <QSpacerItem>
#include <QTreeView>

#include <algorithm>

#include "platform/resources_qt.h"

namespace pelmora {

namespace {

// Beside the caption the desktop draws the window's icon and up to four
// buttons, with some padding: about this many widths of "M" at the title
// bar's font, which is bold on most desktops.
constexpr int kDecorationEms = 11;

QFont TitleFont() {
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  return font;
}

// Refits a fixed-size dialog whenever its contents or its caption change.
class FixedSizeFitter final : public QObject {
 public:
  explicit FixedSizeFitter(QDialog& dialog) : QObject(&dialog), dialog_(dialog) { dialog.installEventFilter(this); }

  void Fit() {
    if (fitting_) return;
    fitting_ = true;
    if (QLayout* layout = dialog_.layout()) layout->activate();
    const QSize contents = dialog_.layout() ? dialog_.layout()->totalSizeHint() : dialog_.sizeHint();
    const int width = std::max(contents.width(), TitleRoom(dialog_.windowTitle()));
    // Only ever wider while it is open, so the dialog does not jump back and forth.
    const int kept = dialog_.isVisible() ? dialog_.width() : 0;
    dialog_.setFixedSize(std::max(width, kept), contents.height());
    fitting_ = false;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &dialog_) {
      switch (event->type()) {
        case QEvent::WindowTitleChange:
        case QEvent::LayoutRequest:
        case QEvent::Show:
          Fit();
          break;
        default:
          break;
      }
    }
    return false;
  }

 private:
  QDialog& dialog_;
  bool fitting_ = false;
};

}  // namespace

QIcon ProgramIcon() {
  RegisterResources();
  return QIcon(QStringLiteral(":/pictures/icon0.png"));
}

void UseProgramIcon() { QApplication::setWindowIcon(ProgramIcon()); }

int TitleRoom(const QString& title) {
  const QFontMetrics metrics(TitleFont());
  return metrics.horizontalAdvance(title) + kDecorationEms * metrics.horizontalAdvance(QLatin1Char('M'));
}

namespace {

// The letter after a single "&" of the caption, lower case; 0 when none.
QChar MnemonicOf(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] == u'&') {
      ++i;
      continue;
    }
    return text[i + 1].toLower();
  }
  return QChar();
}

}  // namespace

void RestoreFocus(QWidget* widget) {
  if (!widget || !widget->isVisible()) return;
  widget->window()->activateWindow();
  widget->setFocus(Qt::OtherFocusReason);
}

void AddMnemonics(QWidget& window) {
  const QList<QAbstractButton*> buttons = window.findChildren<QAbstractButton*>();
  QSet<QChar> taken;
  for (QAbstractButton* button : buttons) {
    if (const QChar letter = MnemonicOf(button->text()); !letter.isNull()) taken.insert(letter);
  }
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (const QChar letter = MnemonicOf(label->text()); !letter.isNull() && label->buddy()) taken.insert(letter);
  }
  for (QAbstractButton* button : buttons) {
    const QString text = button->text();
    if (!MnemonicOf(text).isNull() || text.contains(u'&')) continue;
    qsizetype chosen = -1;
    // The first letter of a word first, then any letter.
    for (int pass = 0; pass < 2 && chosen < 0; ++pass) {
      for (qsizetype i = 0; i < text.size(); ++i) {
        const bool wordStart = i == 0 || !text[i - 1].isLetterOrNumber();
        if (!text[i].isLetter() || (pass == 0 && !wordStart) || taken.contains(text[i].toLower())) continue;
        chosen = i;
        break;
      }
    }
    if (chosen < 0) continue;
    taken.insert(text[chosen].toLower());
    button->setText(text.left(chosen) + u'&' + text.mid(chosen));
  }
}

void MakeFixedSizeDialog(QDialog& dialog) {
  AddMnemonics(dialog);
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint);
  if (dialog.windowIcon().isNull()) dialog.setWindowIcon(ProgramIcon());
  auto* fitter = new FixedSizeFitter(dialog);
  fitter->Fit();
}

void FitTitle(QMessageBox& box) {
  // The box sizes itself to its layout when it is shown; a blank item across
  // the bottom row makes the layout as wide as the caption needs.
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  const QMargins margins = grid->contentsMargins();
  const int width = TitleRoom(box.windowTitle()) - margins.left() - margins.right();
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                grid->columnCount());
}

void FitColumns(QFileDialog& dialog) {
  // Room for a long name beside the list of places at first.
  const QFontMetrics metrics(dialog.font());
  const QSize hint = dialog.sizeHint();
  dialog.resize(std::max(hint.width(), metrics.horizontalAdvance(QString(96, QLatin1Char('x')))),
                std::max(hint.height(), 24 * metrics.height()));
  auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!tree) return;
  // Size, type and date as wide as their headings and what the folder
  // shows in them, the name at least 30 characters, and the dialog wide
  // enough for all of them.
  const auto fit = [&dialog, tree, nameWidth = metrics.horizontalAdvance(QString(30, QLatin1Char('x')))] {
    QHeaderView* header = tree->header();
    int needed = 0;
    for (int column = 0; column < header->count(); ++column) {
      if (header->isSectionHidden(column)) continue;
      const int least = column == 0 ? nameWidth : std::max(header->sectionSizeHint(column), static_cast<const QAbstractItemView*>(tree)->sizeHintForColumn(column));
      if (header->sectionSize(column) < least) header->resizeSection(column, least);
      needed += header->sectionSize(column);
    }
    const int missing = needed - tree->viewport()->width();
    if (missing > 0) dialog.resize(dialog.width() + missing, dialog.height());
  };
  fit();
  if (auto* model = dialog.findChild<QFileSystemModel*>()) {
    QObject::connect(model, &QFileSystemModel::directoryLoaded, tree, fit, Qt::QueuedConnection);
  }
  QObject::connect(&dialog, &QFileDialog::directoryEntered, tree, fit, Qt::QueuedConnection);
}

}  // namespace pelmora
