// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Choose Wheeling System dialog on screen: the file list, the two type
// radios, the four captions with the description beside them, OK, Cancel and
// Help, bound to WheelCatalogDialog.
#include "platform/clip_player.h"
#include "platform/file_chooser_widget.h"
#include "platform/help_viewer.h"
#include "platform/message_box.h"
#include "platform/processing_dialog.h"
#include "common/program_state.h"
#include "wheels/make_wheel_dialog.h"
#include "wheels/wheel_catalog.h"

class QLabel;
class QPushButton;

namespace pelmora {

class WheelCatalogWidget final : public FileChooserWidget {
  Q_OBJECT

 public:
  WheelCatalogWidget(ProgramState& state, ClipPlayer& clips, HelpViewer& help, QWidget* parent = nullptr);

  const WheelCatalogDialog& model() const { return model_; }
  QLabel* guaranteeWords() const { return guaranteeWords_; }
  QPushButton* makeButton() const { return make_; }
  // Runs the Make Wheel dialog; the Make... button calls it with the
  // program's message box and busy notice.
  void MakeWheel(MessageBox& messages, ProcessingDialog& notice);
  // The filters the Make Wheel dialog may use (the shell's).
  void SetMakeFilters(MakeWheelFilterSource filters) { makeFilters_ = std::move(filters); }

 protected:
  void DescriptionShown() override;

 private:
  WheelCatalogDialog model_;
  QLabel* guaranteeWords_ = nullptr;
  QPushButton* make_ = nullptr;
  ProgramState& state_;
  MakeWheelFilterSource makeFilters_;
};

}  // namespace pelmora
