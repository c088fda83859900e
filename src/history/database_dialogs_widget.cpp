// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/database_dialogs_widget.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/resources_qt.h"
#include "platform/dialog_look_qt.h"

namespace pelmora {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

QString Id(int id) { return QString::number(id); }

// A picture arrow: face :/pictures/<1000 + id>.png, or the fallback text.
QToolButton* ArrowButton(int id, const QString& fallback, QWidget* parent) {
  RegisterResources();
  auto* button = new QToolButton(parent);
  button->setObjectName(Id(id));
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

QPushButton* Button(const QString& text, int id, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(Id(id));
  button->setAutoDefault(true);
  return button;
}

}  // namespace

// --- Create Lottery Database -------------------------------------------------

CreateDatabaseWidget::CreateDatabaseWidget(CreateDatabaseDialog& model, HelpViewer& help, QWidget* parent)
    : QDialog(parent), model_(model), helpViewer_(help) {
  setWindowTitle(kCreateDatabaseTitle);

  auto* lottoLabel = new QLabel(QStringLiteral("Lotto"), this);
  auto* nameLabel = new QLabel(QStringLiteral("Name:"), this);
  name_ = new QLineEdit(this);
  name_->setObjectName(Id(kCreateNameId));
  name_->setMaxLength(static_cast<int>(kDatabaseNameLength));
  name_->setText(Text(model_.name()));
  nameLabel->setBuddy(name_);

  auto* pickGroup = new QGroupBox(this);
  pick6_ = new QRadioButton(QStringLiteral("Pick &6"), pickGroup);
  pick6_->setObjectName(Id(kCreatePick6Id));
  pick5_ = new QRadioButton(QStringLiteral("Pick &5"), pickGroup);
  pick5_->setObjectName(Id(kCreatePick5Id));
  auto* pickLayout = new QVBoxLayout(pickGroup);
  pickLayout->addWidget(pick6_);
  pickLayout->addWidget(pick5_);

  auto* bonusGroup = new QGroupBox(QStringLiteral("Bonus Pick :"), this);
  yes_ = new QRadioButton(QStringLiteral("&Yes"), bonusGroup);
  yes_->setObjectName(Id(kCreateBonusYesId));
  no_ = new QRadioButton(QStringLiteral("&No"), bonusGroup);
  no_->setObjectName(Id(kCreateBonusNoId));
  auto* bonusLayout = new QHBoxLayout(bonusGroup);
  bonusLayout->addWidget(yes_);
  bonusLayout->addWidget(no_);

  auto* numbersLabel = new QLabel(QStringLiteral("Numbers In Lotto :"), this);
  lotto_ = new QLineEdit(this);
  lotto_->setObjectName(Id(kCreateLottoFieldId));
  lotto_->setReadOnly(true);
  lotto_->setAlignment(Qt::AlignCenter);
  lotto_->setFixedWidth(lotto_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
  up_ = ArrowButton(kCreateLottoUpId, QStringLiteral("\u25B2"), this);
  down_ = ArrowButton(kCreateLottoDownId, QStringLiteral("\u25BC"), this);
  auto* arrows = new QVBoxLayout;
  arrows->setSpacing(0);
  arrows->addWidget(up_);
  arrows->addWidget(down_);
  auto* lottoRow = new QHBoxLayout;
  lottoRow->addWidget(numbersLabel);
  lottoRow->addWidget(lotto_);
  lottoRow->addLayout(arrows);
  lottoRow->addStretch(1);

  ok_ = Button(QStringLiteral("OK"), 1, this);
  ok_->setDefault(true);
  cancel_ = Button(QStringLiteral("Cancel"), 2, this);
  help_ = Button(QStringLiteral("Help"), 998, this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addWidget(help_);

  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(nameLabel);
  nameRow->addWidget(name_, 1);
  auto* radios = new QHBoxLayout;
  radios->addWidget(pickGroup);
  radios->addWidget(bonusGroup);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lottoLabel);
  layout->addLayout(nameRow);
  layout->addLayout(radios);
  layout->addLayout(lottoRow);
  layout->addLayout(buttons);

  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) { model_.SetName(text.toStdString()); });
  connect(pick6_, &QRadioButton::clicked, this, [this] {
    model_.ChoosePick6();
    ShowModel();
  });
  connect(pick5_, &QRadioButton::clicked, this, [this] {
    model_.ChoosePick5();
    ShowModel();
  });
  connect(yes_, &QRadioButton::clicked, this, [this] {
    model_.ChooseBonus(true);
    ShowModel();
  });
  connect(no_, &QRadioButton::clicked, this, [this] {
    model_.ChooseBonus(false);
    ShowModel();
  });
  connect(up_, &QToolButton::clicked, this, [this] {
    model_.Up();
    ShowModel();
  });
  connect(down_, &QToolButton::clicked, this, [this] {
    model_.Down();
    ShowModel();
  });
  connect(ok_, &QPushButton::clicked, this, [this] {
    model_.SetName(name_->text().toStdString());
    if (model_.Ok()) accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] { model_.Help(helpViewer_); });

  ShowModel();
  name_->setFocus();
  name_->selectAll();
  MakeFixedSizeDialog(*this);
}

void CreateDatabaseWidget::ShowModel() {
  pick6_->setChecked(model_.kind() == 6);
  pick5_->setChecked(model_.kind() == 5);
  yes_->setChecked(model_.bonus());
  no_->setChecked(!model_.bonus());
  lotto_->setText(Text(model_.lottoText()));
}

// --- Select DataBase File ----------------------------------------------------

DatabaseChooserWidget::DatabaseChooserWidget(DatabaseChooserDialog& model, HelpViewer& help, QWidget* parent)
    : FileChooserWidget({kDatabaseChooserTitle, QStringLiteral("File Name"), QStringLiteral("Type :"),
                         QStringLiteral("Pick &5"), QStringLiteral("Pick &6"),
                         QString::fromLatin1(kDatabaseLabelsText), 25},
                        parent) {
  Bind(model, help);
  MakeFixedSizeDialog(*this);
}

// --- Delete Data Base Entry --------------------------------------------------

DeleteDrawingWidget::DeleteDrawingWidget(DeleteDrawingDialog& model, HelpViewer& help, QWidget* parent)
    : QDialog(parent), model_(model), helpViewer_(help) {
  setWindowTitle(kDeleteDrawingTitle);

  date_ = new QLineEdit(this);
  date_->setObjectName(Id(kDeleteDateId));
  date_->setReadOnly(true);
  date_->setAlignment(Qt::AlignCenter);
  date_->setMaxLength(8);
  numbers_ = new QLabel(this);
  numbers_->setObjectName(Id(kDeleteNumbersId));
  numbers_->setAlignment(Qt::AlignCenter);
  numbers_->setTextFormat(Qt::PlainText);
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Date :"), date_);
  fields->addRow(QStringLiteral("Numbers :"), numbers_);
  // The bonus too, for a game that draws one.
  bonus_ = new QLabel(this);
  bonus_->setAlignment(Qt::AlignCenter);
  bonus_->setTextFormat(Qt::PlainText);
  if (!model_.bonusText().empty()) {
    fields->addRow(QStringLiteral("Bonus :"), bonus_);
  } else {
    bonus_->hide();
  }

  previous_ = Button(QStringLiteral("&Previous"), kDeletePreviousId, this);
  next_ = Button(QStringLiteral("&Next"), kDeleteNextId, this);
  delete_ = Button(QStringLiteral("&Delete"), kDeleteButtonId, this);
  ok_ = Button(QStringLiteral("OK"), 1, this);
  ok_->setDefault(true);
  help_ = Button(QStringLiteral("Help"), 998, this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {previous_, next_, delete_, ok_, help_}) buttons->addWidget(button);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);

  connect(previous_, &QPushButton::clicked, this, [this] {
    model_.Previous();
    ShowModel();
  });
  connect(next_, &QPushButton::clicked, this, [this] {
    model_.Next();
    ShowModel();
  });
  connect(delete_, &QPushButton::clicked, this, [this] {
    model_.Delete();
    ShowModel();
  });
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(help_, &QPushButton::clicked, this, [this] { model_.Help(helpViewer_); });

  ShowModel();
  MakeFixedSizeDialog(*this);
}

void DeleteDrawingWidget::ShowModel() {
  date_->setText(Text(model_.dateText()));
  numbers_->setText(Text(model_.numbersText()));
  bonus_->setText(Text(model_.bonusText()));
}

}  // namespace pelmora
