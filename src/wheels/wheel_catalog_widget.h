#pragma once
// The Choose Wheeling System dialog on screen: the file list, the two type
// radios, the four captions with the description beside them, OK, Cancel and
// Help, bound to WheelCatalogDialog.
#include "platform/clip_player.h"
#include "platform/file_chooser_widget.h"
#include "platform/help_viewer.h"
#include "common/program_state.h"
#include "wheels/wheel_catalog.h"

class QLabel;

namespace pelmora {

class WheelCatalogWidget final : public FileChooserWidget {
  Q_OBJECT

 public:
  WheelCatalogWidget(ProgramState& state, ClipPlayer& clips, HelpViewer& help, QWidget* parent = nullptr);

  const WheelCatalogDialog& model() const { return model_; }
  QLabel* guaranteeWords() const { return guaranteeWords_; }

 protected:
  void DescriptionShown() override;

 private:
  WheelCatalogDialog model_;
  QLabel* guaranteeWords_ = nullptr;
};

}  // namespace pelmora
