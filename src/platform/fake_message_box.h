// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Records every message shown and answers from a script.
#include <deque>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace pelmora {

struct ShownMessage {
  WindowHandle owner = nullptr;
  std::string text;
  std::string caption;
  int style = 0;
};

class FakeMessageBox final : public MessageBox {
 public:
  int Show(WindowHandle owner, const std::string& text, const std::string& caption,
           int style) override;

  // Answers given in order; once used up, Yes/No questions get `defaultYesNo`
  // and other boxes 1 (OK).
  void ScriptAnswers(std::vector<int> answers);
  int defaultYesNo = kAnswerYes;

  const std::vector<ShownMessage>& shown() const { return shown_; }
  void Clear() { shown_.clear(); }

 private:
  std::vector<ShownMessage> shown_;
  std::deque<int> answers_;
};

}  // namespace pelmora
