#pragma once
// The Choose Wheeling System dialog on screen: the file list, the two type
// radios, the four captions with the description beside them, OK, Cancel and
// Help, bound to WheelCatalogDialog.
#include <QDialog>

#include "platform/clip_player.h"
#include "platform/help_viewer.h"
#include "common/program_state.h"
#include "wheels/wheel_catalog.h"

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace pelmora {

class WheelCatalogWidget final : public QDialog {
  Q_OBJECT

 public:
  WheelCatalogWidget(ProgramState& state, ClipPlayer& clips, HelpViewer& help, QWidget* parent = nullptr);

  const WheelCatalogDialog& model() const { return model_; }
  QListWidget* fileList() const { return list_; }
  QRadioButton* pick5() const { return pick5_; }
  QRadioButton* pick6() const { return pick6_; }
  QLabel* description() const { return description_; }
  QLabel* guaranteeWords() const { return guaranteeWords_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* helpButton() const { return help_; }

 private:
  void ShowModel();
  void ShowDescription();
  void FitListToNames();

  WheelCatalogDialog model_;
  HelpViewer& helpViewer_;
  QListWidget* list_ = nullptr;
  QRadioButton* pick5_ = nullptr;
  QRadioButton* pick6_ = nullptr;
  QLabel* description_ = nullptr;
  QLabel* guaranteeWords_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* help_ = nullptr;
};

}  // namespace pelmora
