// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fake_message_box.h"

namespace pelmora {

// Each message is recorded before it is answered, and a scripted answer is returned as given,
// without checking that the box's style offers such a button.
int FakeMessageBox::Show(WindowHandle owner, const std::string& text, const std::string& caption,
                         int style) {
  shown_.push_back({owner, text, caption, style});
  if (!answers_.empty()) {
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  return IsQuestionStyle(style) ? defaultYesNo : kAnswerOk;
}

// Drops answers left from an earlier script.
void FakeMessageBox::ScriptAnswers(std::vector<int> answers) {
  answers_.assign(answers.begin(), answers.end());
}

}  // namespace pelmora
