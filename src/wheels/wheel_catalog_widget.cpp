#include "wheels/wheel_catalog_widget.h"
#include "platform/dialog_look_qt.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

namespace pelmora {

namespace {

// The caption text holds the four captions one after the other; each ends
// with a colon and goes on a line of its own beside the description.
QString CaptionLines(const std::string& text) {
  QStringList lines;
  std::string line;
  for (char c : text) {
    if (line.empty() && c == ' ') continue;
    line += c;
    if (c == ':') {
      lines << QString::fromStdString(line);
      line.clear();
    }
  }
  if (!line.empty()) lines << QString::fromStdString(line);
  return lines.join('\n');
}

}  // namespace

WheelCatalogWidget::WheelCatalogWidget(ProgramState& state, ClipPlayer& clips, HelpViewer& help,
                                       QWidget* parent)
    : QDialog(parent), model_(state, clips), helpViewer_(help) {
  setWindowTitle(kWheelCatalogTitle);

  auto* listLabel = new QLabel(kWheelListText, this);
  list_ = new QListWidget(this);
  list_->setObjectName("208");
  listLabel->setBuddy(list_);

  auto* group = new QGroupBox(kWheelTypeGroupText, this);
  pick5_ = new QRadioButton(kWheelPick5Text, group);
  pick5_->setObjectName("206");
  pick6_ = new QRadioButton(kWheelPick6Text, group);
  pick6_->setObjectName("205");
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(pick5_);
  groupLayout->addWidget(pick6_);

  auto* captions = new QLabel(CaptionLines(kWheelCaptionsText), this);
  captions->setObjectName("65534");
  captions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  description_ = new QLabel(this);
  description_->setObjectName("9");
  description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  description_->setTextFormat(Qt::PlainText);
  description_->setMinimumWidth(fontMetrics().horizontalAdvance(QString(24, 'W')) / 2);
  // The guarantee in plain words, under the four lines.
  guaranteeWords_ = new QLabel(this);
  guaranteeWords_->setObjectName("guaranteeWords");
  guaranteeWords_->setTextFormat(Qt::PlainText);
  guaranteeWords_->setWordWrap(true);

  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(QDialogButtonBox::Ok);
  buttons->addButton(QDialogButtonBox::Cancel);
  help_ = buttons->addButton(QDialogButtonBox::Help);
  help_->setObjectName("998");
  ok_->setDefault(true);

  auto* left = new QVBoxLayout;
  left->addWidget(listLabel);
  left->addWidget(list_);
  auto* right = new QVBoxLayout;
  right->addWidget(group);
  auto* descriptionRow = new QHBoxLayout;
  descriptionRow->addWidget(captions);
  descriptionRow->addWidget(description_, 1);
  right->addLayout(descriptionRow);
  right->addWidget(guaranteeWords_);
  right->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addLayout(left, 1);
  top->addLayout(right, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(buttons);

  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    model_.Select(row);
    ShowDescription();
  });
  connect(pick5_, &QRadioButton::clicked, this, [this] {
    model_.ClickPick5();
    ShowModel();
  });
  connect(pick6_, &QRadioButton::clicked, this, [this] {
    model_.ClickPick6();
    ShowModel();
  });
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (model_.Ok()) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] { model_.Help(helpViewer_); });

  ShowModel();
  list_->setFocus();
  MakeFixedSizeDialog(*this);
}

void WheelCatalogWidget::ShowModel() {
  {
    const QSignalBlocker blockList(list_);
    list_->clear();
    for (const std::string& name : model_.files()) list_->addItem(QString::fromStdString(name));
    list_->setCurrentRow(model_.selected());
  }
  FitListToNames();
  pick5_->setChecked(model_.pick5Checked());
  pick6_->setChecked(model_.pick6Checked());
  ShowDescription();
}

// Wide enough for the longest name beside the scroll bar, never narrower
// than the caption "File Name" over it.
void WheelCatalogWidget::FitListToNames() {
  const QFontMetrics metrics = list_->fontMetrics();
  int widest = metrics.horizontalAdvance(QString(12, 'n'));
  for (int row = 0; row < list_->count(); ++row) {
    widest = std::max(widest, metrics.horizontalAdvance(list_->item(row)->text()));
  }
  const int chrome = 2 * list_->frameWidth() + list_->verticalScrollBar()->sizeHint().width() +
                     metrics.horizontalAdvance(QStringLiteral("  "));
  list_->setMinimumWidth(widest + chrome);
}

void WheelCatalogWidget::ShowDescription() {
  description_->setText(QString::fromStdString(model_.description()));
  guaranteeWords_->setText(QString::fromStdString(model_.guaranteeWords()));
  ok_->setEnabled(model_.okEnabled());
}

}  // namespace pelmora
