// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/setup_dialog_widget.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "platform/canvas_qt.h"
#include "setup/progress.h"
#include "setup/setup_texts.h"

namespace pelmora::setup {

namespace {

// Builds the setup window from fixed positions and passes text and clicks between its widgets and
// a SetupDialog. Bind connects the model, ShowModel copies its fields and texts out, and a click
// on OK or Remove copies the typed text back before calling the model. The model in turn calls
// ShowProgress and EndDialog on this window. Bind has to come before ShowModel, which uses the
// model without a check.
constexpr int kWidth = 420;
constexpr int kHeight = 220;

// Draws the model's bar in dialog coordinates.
class ProgressArea final : public QWidget {
 public:
  explicit ProgressArea(QWidget* parent) : QWidget(parent) {
    // The bar's end coordinates count as pixels of their own: 10 to 410 is 401 pixels wide and 120
    // to 140 is 21 high.
    setGeometry(kBarLeft, kBarTop, kBarRight - kBarLeft + 1, kBarBottom - kBarTop + 1);
  }
  // Null until Bind; the area paints nothing before that.
  SetupDialog* model = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!model) return;
    QPainter painter(this);
    // The model paints in dialog coordinates, so its point (10, 120) has to land on this widget's
    // (0, 0).
    painter.translate(-kBarLeft, -kBarTop);
    QtCanvas canvas(painter);
    model->PaintProgress(canvas);
  }
};

QFrame* ShadedFrame(QWidget* parent, int x, int y, int width, int height) {
  auto* frame = new QFrame(parent);
  frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  frame->setGeometry(x, y, width, height);
  return frame;
}

}  // namespace

SetupDialogWidget::SetupDialogWidget(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(QString::fromUtf8(kTemplateCaption));
  setFixedSize(kWidth, kHeight);

  // Made before the labels and fields that lie on it, because Qt stacks later children above
  // earlier ones.
  ShadedFrame(this, 5, 5, 410, 72);
  auto* sourceLabel = new QLabel(QString::fromUtf8(kSourceLabel), this);
  sourceLabel->setGeometry(12, 14, 118, 22);
  source_ = new QLineEdit(this);
  source_->setObjectName(QStringLiteral("field%1").arg(kSourceFieldId));
  source_->setGeometry(130, 14, 278, 22);
  sourceLabel->setBuddy(source_);
  auto* destinationLabel = new QLabel(QString::fromUtf8(kDestinationLabel), this);
  destinationLabel->setGeometry(12, 44, 118, 22);
  destination_ = new QLineEdit(this);
  destination_->setObjectName(QStringLiteral("field%1").arg(kDestinationFieldId));
  destination_->setGeometry(130, 44, 278, 22);
  destinationLabel->setBuddy(destination_);

  ShadedFrame(this, 5, 84, 410, 90);
  percent_ = new QLabel(this);
  percent_->setObjectName(QStringLiteral("text%1").arg(kPercentTextId));
  percent_->setGeometry(10, 94, 400, 22);
  percent_->setAlignment(Qt::AlignCenter);
  bar_ = new ProgressArea(this);
  bytes_ = new QLabel(this);
  bytes_->setObjectName(QStringLiteral("text%1").arg(kBytesTextId));
  bytes_->setGeometry(10, 145, 400, 22);
  bytes_->setAlignment(Qt::AlignCenter);

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setGeometry(70, 184, 80, 28);
  // Enter in a field presses OK.
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setGeometry(170, 184, 80, 28);
  // Takes away what setup installed into the destination.
  uninstall_ = new QPushButton(QString::fromUtf8(kUninstallButton), this);
  uninstall_->setObjectName(QStringLiteral("uninstall"));
  uninstall_->setGeometry(270, 184, 80, 28);
  connect(ok_, &QPushButton::clicked, this, &SetupDialogWidget::OnOk);
  connect(uninstall_, &QPushButton::clicked, this, [this] {
    if (!model_) return;
    // The model knows only its own copy of the text, so what was typed must be handed over first.
    // The source plays no part in a removal.
    model_->destinationField = destination_->text().toStdString();
    model_->Uninstall();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (model_) model_->Cancel();
  });
}

void SetupDialogWidget::Bind(SetupDialog& model) {
  model_ = &model;
  // The cast holds because the constructor puts a ProgressArea into bar_; the member is a plain
  // QWidget since that class is local to these definitions.
  static_cast<ProgressArea*>(bar_)->model = &model;
}

void SetupDialogWidget::ShowModel() {
  setWindowTitle(QString::fromUtf8(kSetupTitle));
  source_->setText(QString::fromStdString(model_->sourceField));
  destination_->setText(QString::fromStdString(model_->destinationField));
  ShowProgress();
  // Without a primary screen the window stays where it is.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desktop = screen->availableGeometry();
    move(desktop.center() - QPoint(width() / 2, height() / 2));
  }
}

void SetupDialogWidget::ShowProgress() {
  // The model may report progress before Bind, as when SetUp runs first; ShowModel then brings the
  // texts up to date.
  if (!model_) return;
  percent_->setText(QString::fromStdString(model_->percentText()));
  bytes_->setText(QString::fromStdString(model_->bytesText()));
  // At once: the copy does not return to the event loop between files.
  percent_->repaint();
  bytes_->repaint();
  bar_->repaint();
}

void SetupDialogWidget::OnOk() {
  if (!model_) return;
  model_->sourceField = source_->text().toStdString();
  model_->destinationField = destination_->text().toStdString();
  // Disabled because message boxes and repaints happen inside Ok, which returns only when the run
  // is over. Both are enabled again for another try after a failure.
  ok_->setEnabled(false);
  cancel_->setEnabled(false);
  model_->Ok();
  ok_->setEnabled(true);
  cancel_->setEnabled(true);
}

// Calls done and not reject, which is overridden to go through Cancel and would lead back here.
void SetupDialogWidget::EndDialog(int result) { done(result); }

void SetupDialogWidget::reject() {
  // The model decides: during a copy Cancel does nothing, so Escape does not end the dialog
  // either.
  if (model_) model_->Cancel();
}

// A close request from the window system is refused; the dialog ends through EndDialog.
void SetupDialogWidget::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace pelmora::setup
