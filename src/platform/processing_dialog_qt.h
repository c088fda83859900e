#pragma once
// The busy notice: a modeless dialog titled with the message, "Please Stand
// By." inside a frame, centred on the screen, with no way to close it.
#include <QPointer>
#include <QWidget>
#include <string>

#include "platform/processing_dialog.h"

class QDialog;

namespace pelmora {

class QtProcessingDialog final : public ProcessingDialog {
 public:
  // The notice belongs to `parent`; when null, to the window active at Open.
  explicit QtProcessingDialog(QWidget* parent = nullptr) : parent_(parent) {}
  ~QtProcessingDialog() override;

  // Shows the notice and paints it before returning.
  void Open(const std::string& message) override;
  void Close() override;

  // The notice while it is open, else null.
  QDialog* dialog() const;

 private:
  QWidget* parent_;
  QPointer<QWidget> dialog_;
};

}  // namespace pelmora
