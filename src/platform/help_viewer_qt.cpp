// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help_viewer_qt.h"

#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/resources_qt.h"

namespace pelmora {

namespace {

QUrl HelpPage(const QString& fragment = {}) {
  QUrl url(QStringLiteral("qrc:/help/pelmora.html"));
  if (!fragment.isEmpty()) url.setFragment(fragment);
  return url;
}

}  // namespace

QtHelpViewer::QtHelpViewer(QWidget* parent) : parent_(parent) { RegisterResources(); }

QtHelpViewer::~QtHelpViewer() { delete window_.data(); }

void QtHelpViewer::Ensure() {
  if (window_ && browser_) return;
  delete window_.data();
  window_ = new QWidget(parent_, Qt::Window);
  window_->setWindowTitle(QStringLiteral("Pelmora Help"));
  // Escape closes the help, as it closes a dialog.
  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), window_);
  close->setContext(Qt::WindowShortcut);
  QObject::connect(close, &QShortcut::activated, window_, &QWidget::close);
  window_->resize(640, 480);
  auto* layout = new QVBoxLayout(window_);
  layout->setContentsMargins(0, 0, 0, 0);
  browser_ = new QTextBrowser(window_);
  browser_->setOpenExternalLinks(true);
  layout->addWidget(browser_);
  browser_->setSource(HelpPage());
}

void QtHelpViewer::FollowModalDialog() {
  // A dialog that holds the rest of the program would hold the help window
  // too, so that the page asked for from it could not be scrolled or closed.
  // The help window goes over that dialog while it runs and comes back when
  // the dialog ends.
  QWidget* modal = QApplication::activeModalWidget();
  QWidget* owner = modal && modal != window_ ? modal : parent_;
  if (window_->parentWidget() == owner) return;
  const QRect geometry = window_->geometry();
  const bool shown = window_->isVisible();
  window_->setParent(owner, Qt::Window);
  if (shown) {
    // Where the player left it; a window not yet shown is placed by the desktop.
    window_->setGeometry(geometry);
    window_->show();
  }
  if (auto* dialog = qobject_cast<QDialog*>(owner)) {
    QObject::connect(
        dialog, &QDialog::finished, window_, [this] { FollowModalDialog(); }, Qt::SingleShotConnection);
  }
}

void QtHelpViewer::Present() {
  FollowModalDialog();
  if (!window_->isVisible()) PlaceBesideDialog();
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void QtHelpViewer::PlaceBesideDialog() {
  auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  if (!dialog || dialog == window_) return;
  // The help window opens beside the dialog that asked for it, on the side
  // with room, so that it covers nothing the player is reading there.
  const QRect asking = dialog->frameGeometry();
  const QScreen* screen = dialog->screen();
  const QRect room = screen ? screen->availableGeometry() : QRect();
  const int rightRoom = room.right() - asking.right();
  const int leftRoom = asking.left() - room.left();
  // Narrower, down to a readable width, when neither side has room for it.
  constexpr int kNarrowest = 320;
  QSize size = window_->size();
  if (size.width() > std::max(rightRoom, leftRoom)) {
    size.setWidth(std::max(kNarrowest, std::max(rightRoom, leftRoom)));
    window_->resize(size);
  }
  const int top = std::clamp(asking.top(), room.top(), std::max(room.top(), room.bottom() - size.height()));
  int left = asking.right() + 1;
  if (size.width() > rightRoom) {
    // The left when it has room, else the wider side, as far out as it goes.
    left = size.width() <= leftRoom || leftRoom > rightRoom ? std::max(asking.left() - size.width(), room.left())
                                                             : room.right() + 1 - size.width();
  }
  window_->move(left, top);
}

void QtHelpViewer::ShowIndex() {
  Ensure();
  Present();
  browser_->setSource(HelpPage());
  browser_->verticalScrollBar()->setValue(0);
}

void QtHelpViewer::ShowContext(int context) {
  Ensure();
  Present();
  const QString anchor = QStringLiteral("context-%1").arg(context);
  browser_->setSource(HelpPage(anchor));
  browser_->scrollToAnchor(anchor);
}

}  // namespace pelmora
