#pragma once
// The program's message box: owner window, text, caption and style.
#include <string>

namespace pelmora {

// Opaque owner window; nullptr means the window that is active at the time.
using WindowHandle = void*;

enum MessageStyle : int {
  kStyleNoIcon = 0,
  kStyleExclamation = 48,         // warning with OK
  kStyleYesNoExclamation = 52,    // question with Yes and No, exclamation icon
  kStyleYesNoQuestion = 36,       // question with Yes and No, question mark
  kStyleInformation = 64,         // information with OK
};

enum MessageAnswer : int {
  kAnswerOk = 1,
  kAnswerYes = 6,
  kAnswerNo = 7,
};

class MessageBox {
 public:
  virtual ~MessageBox() = default;
  // Shows the box modally and returns 1 (OK), 6 (Yes) or 7 (No).
  virtual int Show(WindowHandle owner, const std::string& text, const std::string& caption,
                   int style) = 0;
};

}  // namespace pelmora
