#include "wheels/wheel_numbers_widget.h"

#include <QCheckBox>
#include <QEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/resources_qt.h"

namespace pelmora {

namespace {

Qt::CheckState ToCheckState(BoxState state) {
  switch (state) {
    case BoxFree: return Qt::Unchecked;
    case BoxChosen: return Qt::Checked;
    case BoxUnavailable: return Qt::PartiallyChecked;
  }
  return Qt::Unchecked;
}

QToolButton* ArrowButton(int id, const QString& fallback, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::number(id));
  const QIcon icon(QStringLiteral(":/pictures/%1.png").arg(1000 + id));
  if (icon.isNull() || icon.availableSizes().isEmpty()) {
    button->setText(fallback);
  } else {
    button->setIcon(icon);
    button->setIconSize(icon.availableSizes().front());
  }
  button->setFocusPolicy(Qt::StrongFocus);
  return button;
}

}  // namespace

WheelNumbersWidget::WheelNumbersWidget(ProgramState& state, ClipPlayer& clips, PickServices& picks, int need,
                                       const std::string& numbersInLottoText, QWidget* parent)
    : QDialog(parent), model_(state, clips, need, numbersInLottoText), picks_(picks) {
  RegisterResources();
  setWindowTitle(kWheelNumbersTitle);
  picks_.owner = this;

  auto* grid = new QGridLayout;
  for (int number = 1; number <= kGridBoxes; ++number) {
    auto* box = new QCheckBox(QString::number(number), this);
    box->setObjectName(QString::number(kFirstBoxId + number - 1));
    box->setTristate(true);
    grid->addWidget(box, (number - 1) % 10, (number - 1) / 10);
    connect(box, &QCheckBox::clicked, this, [this, number] {
      model_.ClickBox(number);
      ShowModel();
    });
    boxes_[static_cast<size_t>(number - 1)] = box;
  }

  auto* lottoLabel = new QLabel(QStringLiteral("Numbers In Lotto :"), this);
  lotto_ = new QLineEdit(this);
  lotto_->setObjectName(QString::number(kNumbersInLottoId));
  lotto_->setReadOnly(true);
  lotto_->setAlignment(Qt::AlignCenter);
  lotto_->setMaxLength(3);
  lotto_->setFixedWidth(lotto_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
  up_ = ArrowButton(kSpinnerUpId, QStringLiteral("\u25B2"), this);
  down_ = ArrowButton(kSpinnerDownId, QStringLiteral("\u25BC"), this);
  auto* arrows = new QVBoxLayout;
  arrows->setSpacing(0);
  arrows->addWidget(up_);
  arrows->addWidget(down_);
  auto* lottoRow = new QHBoxLayout;
  lottoRow->addWidget(lottoLabel);
  lottoRow->addWidget(lotto_);
  lottoRow->addLayout(arrows);
  lottoRow->addStretch(1);

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName("1");
  ok_->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName("2");
  quick_ = new QPushButton(QStringLiteral("Quick"), this);
  quick_->setObjectName(QString::number(kQuickButtonId));
  hot_ = new QPushButton(QStringLiteral("Hot"), this);
  hot_->setObjectName(QString::number(kHotButtonId));
  cold_ = new QPushButton(QStringLiteral("Cold"), this);
  cold_->setObjectName(QString::number(kColdButtonId));
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {ok_, cancel, quick_, hot_, cold_}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  ok_->setAutoDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(lottoRow);
  layout->addLayout(buttons);

  connect(up_, &QToolButton::clicked, this, [this] {
    model_.SpinnerUp();
    ShowModel();
  });
  connect(down_, &QToolButton::clicked, this, [this] {
    model_.SpinnerDown();
    ShowModel();
  });
  connect(quick_, &QPushButton::clicked, this, [this] {
    QuickPick(model_, picks_);
    ShowModel();
  });
  connect(hot_, &QPushButton::clicked, this, [this] {
    HotPick(model_, picks_);
    ShowModel();
  });
  connect(cold_, &QPushButton::clicked, this, [this] {
    ColdPick(model_, picks_);
    ShowModel();
  });
  connect(ok_, &QPushButton::clicked, this, [this] {
    if (model_.Ok()) {
      accept();
    } else {
      reject();
    }
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  model_.SetRepaintHandler([this] {
    ShowModel();
    repaint();
  });
  ShowModel();
}

void WheelNumbersWidget::ShowModel() {
  model_.TakeChangedBoxes();
  for (int number = 1; number <= kGridBoxes; ++number) {
    QCheckBox* box = boxes_[static_cast<size_t>(number - 1)];
    const QSignalBlocker blocker(box);
    box->setCheckState(ToCheckState(model_.box(number)));
  }
  setWindowTitle(QString::fromStdString(model_.caption()));
  lotto_->setText(QString::fromStdString(model_.numbersInLottoText()));
}

bool WheelNumbersWidget::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
    model_.Activate();
    ShowModel();
  }
  return handled;
}

int WheelNumbersWidget::Run() {
  setWindowModality(Qt::NonModal);
  QEventLoop loop;
  bool ended = false;
  const auto connection = connect(this, &QDialog::finished, &loop, [&] {
    ended = true;
    loop.quit();
  });
  show();
  raise();
  activateWindow();
  if (!ended) loop.exec();
  disconnect(connection);
  return result() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected;
}

}  // namespace pelmora
