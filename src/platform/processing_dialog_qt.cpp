// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/processing_dialog_qt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/dialog_look_qt.h"

namespace pelmora {

namespace {

// Neither Escape nor the window manager closes the notice; only Close does.
class Notice final : public QDialog {
 public:
  using QDialog::QDialog;
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

}  // namespace

QtProcessingDialog::~QtProcessingDialog() { Close(); }

QDialog* QtProcessingDialog::dialog() const { return static_cast<QDialog*>(dialog_.data()); }

void QtProcessingDialog::Open(const std::string& message) {
  // An earlier notice goes first: its Close passes the old focus_ to RestoreFocus before the next
  // lines overwrite it.
  Close();
  cancelled_ = false;
  focus_ = QApplication::focusWidget();
  QWidget* parent = parent_ ? parent_ : QApplication::activeWindow();
  auto* notice = new Notice(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  notice->setModal(false);
  notice->setWindowTitle(QString::fromStdString(message));

  auto* layout = new QVBoxLayout(notice);
  auto* frame = new QFrame(notice);
  frame->setFrameShape(QFrame::Box);
  frame->setFrameShadow(QFrame::Sunken);
  auto* inside = new QVBoxLayout(frame);
  auto* text = new QLabel(QStringLiteral("Please Stand By."), frame);
  text->setAlignment(Qt::AlignCenter);
  inside->addWidget(text);
  layout->addWidget(frame);

  // 145 x 35 dialog units: a quarter of the average character width across,
  // an eighth of the line height down.
  const QFontMetrics metrics = notice->fontMetrics();
  // Multiplying before dividing keeps the fraction: a character width of 8 and a line height of 17
  // give 290 by 74. The size hint wins where it is larger, so the text still fits with wide fonts.
  notice->setFixedSize(std::max(145 * metrics.averageCharWidth() / 4, notice->sizeHint().width()),
                       std::max(35 * metrics.height() / 8, notice->sizeHint().height()));
  QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->geometry();
    // The screen's own origin counts: on a 1920 wide screen starting at x = 1920, a notice 290
    // wide goes to 1920 + 960 - 145 = 2735.
    notice->move(area.x() + area.width() / 2 - notice->width() / 2,
                 area.y() + area.height() / 2 - notice->height() / 2);
  }
  dialog_ = notice;
  notice->show();
  notice->repaint();
  // Lets the notice reach the screen before the caller's computation holds up the event loop.
  // Clicks and keys stay queued, so none is handled inside Open.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtProcessingDialog::OpenCancellable(const std::string& message) {
  Open(message);
  cancelled_ = false;
  auto* notice = dialog();
  auto* line = new QLabel(notice);
  line->setObjectName("progress");
  line->setAlignment(Qt::AlignCenter);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), notice);
  cancel->setObjectName("cancel");
  // With the notice as context, the connection ends when the notice is deleted.
  QObject::connect(cancel, &QPushButton::clicked, notice, [this] { cancelled_ = true; });
  notice->layout()->addWidget(line);
  notice->layout()->addWidget(cancel);
  // Open fixed the size before the line and the button existed, so it has to grow here to hold
  // them.
  notice->setFixedSize(notice->sizeHint().expandedTo(notice->size()));
  notice->setWindowModality(Qt::ApplicationModal);
  // Qt applies a new modality only when the window is shown again.
  notice->hide();
  notice->show();
  QCoreApplication::processEvents();
}

bool QtProcessingDialog::Progress(const std::string& line) {
  if (auto* notice = dialog()) {
    if (auto* label = notice->findChild<QLabel*>("progress")) {
      label->setText(QString::fromStdString(line));
      // A longer line widens the notice rather than being cut.
      const QSize wanted = notice->sizeHint();
      if (wanted.width() > notice->width() || wanted.height() > notice->height())
        notice->setFixedSize(wanted.expandedTo(notice->size()));
    }
    QCoreApplication::processEvents();
  }
  // Read after the events are handled, so a click on Cancel during this very call already counts.
  return !cancelled_;
}

void QtProcessingDialog::Close() {
  if (dialog_) {
    dialog_->hide();
    delete dialog_.data();
  }
  dialog_ = nullptr;
  // Reached even when no notice was open. focus_ is null if nothing was saved or the saved widget
  // has since been destroyed.
  RestoreFocus(focus_);
  focus_ = nullptr;
}

}  // namespace pelmora
