// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/wheel_catalog_widget.h"
#include "platform/dialog_look_qt.h"

#include <QLabel>
#include <QPushButton>
#include <string>

#include "platform/message_box_qt.h"
#include "platform/processing_dialog_qt.h"
#include "wheels/make_wheel_dialog.h"
#include "wheels/make_wheel_widget.h"

namespace pelmora {

namespace {

// The caption text holds the four captions one after the other; each ends
// with a colon and goes on a line of its own beside the description.
QString CaptionLines(const std::string& text) {
  QStringList lines;
  std::string line;
  for (char c : text) {
    // Spaces are skipped only at the start of a line, which drops the padding between captions;
    // the inner spaces of "Numbers to Wheel:" stay.
    if (line.empty() && c == ' ') continue;
    line += c;
    if (c == ':') {
      lines << QString::fromStdString(line);
      line.clear();
    }
  }
  // Text after the last colon still gets a line instead of being lost.
  if (!line.empty()) lines << QString::fromStdString(line);
  return lines.join('\n');
}

}  // namespace

WheelCatalogWidget::WheelCatalogWidget(ProgramState& state, ClipPlayer& clips, HelpViewer& help,
                                       QWidget* parent)
    : FileChooserWidget({kWheelCatalogTitle, kWheelListText, kWheelTypeGroupText, kWheelPick5Text, kWheelPick6Text,
                         CaptionLines(kWheelCaptionsText), 24},
                        parent),
      model_(state, clips),
      state_(state) {
  // The guarantee in plain words, under the four lines.
  guaranteeWords_ = new QLabel(this);
  guaranteeWords_->setObjectName("guaranteeWords");
  // Without this, QLabel guesses the format and could read the text as markup.
  guaranteeWords_->setTextFormat(Qt::PlainText);
  guaranteeWords_->setWordWrap(true);
  AddBelowDescription(guaranteeWords_);
  make_ = new QPushButton(kMakeWheelButtonText, this);
  // Qt makes push buttons in a dialog auto-default, which would let Enter open the Make Wheel
  // dialog.
  make_->setAutoDefault(false);
  AddButtonAfterHelp(make_);
  connect(make_, &QPushButton::clicked, this, [this] {
    QtMessageBox messages;
    QtProcessingDialog notice(this);
    MakeWheel(messages, notice);
  });
  // DescriptionShown uses guaranteeWords_ without a null test, so the label must exist before the
  // model is bound.
  Bind(model_, help);
  MakeFixedSizeDialog(*this);
}

// Starts from the pick size now listed; unless the dialog is accepted, the list and its selection
// stay as they were.
void WheelCatalogWidget::MakeWheel(MessageBox& messages, ProcessingDialog& notice) {
  MakeWheelWidget dialog(state_, model_.pick(), messages, notice, this, makeFilters_);
  if (dialog.exec() != QDialog::Accepted) return;
  // The pick size comes from the Make Wheel dialog, so the list follows the file made, not the
  // type shown before.
  model_.ShowMadeWheel(dialog.madeFile(), dialog.model().pick());
  ShowChosen();
}

// An empty text in the model clears the label, so no guarantee of an earlier file remains.
void WheelCatalogWidget::DescriptionShown() {
  guaranteeWords_->setText(QString::fromStdString(model_.guaranteeWords()));
}

}  // namespace pelmora
