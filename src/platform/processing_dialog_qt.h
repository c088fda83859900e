// SPDX-License-Identifier: GPL-3.0-or-later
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
  // The notice with a progress line and a Cancel button; it holds the input
  // while open, so only Cancel can be pressed.
  void OpenCancellable(const std::string& message) override;
  // Shows the line, handles the events waiting (a click on Cancel among
  // them) and tells whether Cancel was pressed.
  bool Progress(const std::string& line) override;

  // The notice while it is open, else null.
  QDialog* dialog() const;

 private:
  QWidget* parent_;
  QPointer<QWidget> dialog_;
  // Where the keyboard was before the notice: it goes back there.
  QPointer<QWidget> focus_;
  bool cancelled_ = false;
};

}  // namespace pelmora
