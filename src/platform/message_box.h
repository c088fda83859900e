// SPDX-License-Identifier: GPL-3.0-or-later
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
  // A question asked once for many cases: Yes, Yes to All, No and No to All,
  // exclamation icon.
  kStyleYesNoToAllExclamation = 53,
};

// The styles that ask Yes or No.
inline bool IsQuestionStyle(int style) {
  return style == kStyleYesNoExclamation || style == kStyleYesNoQuestion || style == kStyleYesNoToAllExclamation;
}

enum MessageAnswer : int {
  kAnswerOk = 1,
  kAnswerYes = 6,
  kAnswerNo = 7,
  kAnswerYesToAll = 10,
  kAnswerNoToAll = 11,
};

class MessageBox {
 public:
  virtual ~MessageBox() = default;
  // Shows the box modally and returns 1 (OK), 6 (Yes), 7 (No), 10 (Yes to
  // All) or 11 (No to All).
  virtual int Show(WindowHandle owner, const std::string& text, const std::string& caption,
                   int style) = 0;
};

}  // namespace pelmora
