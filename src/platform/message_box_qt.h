// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message box over QMessageBox.
#include <string>

#include "platform/message_box.h"

namespace pelmora {

// `owner` is a QWidget*; when null the box belongs to the active window.
class QtMessageBox final : public MessageBox {
 public:
  int Show(WindowHandle owner, const std::string& text, const std::string& caption,
           int style) override;
};

}  // namespace pelmora
