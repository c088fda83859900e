// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fake_file_dialog.h"

namespace pelmora {

// Both dialogs record their request, marked as open or save, and then draw from one shared queue
// of answers, so a script must list its answers in the order the dialogs come up.
std::optional<std::string> FakeFileDialog::OpenFile(const std::string& caption,
                                                    const std::string& startFolder,
                                                    const std::string& filter) {
  requests_.push_back({false, caption, startFolder, filter});
  return Next();
}

std::optional<std::string> FakeFileDialog::SaveFile(const std::string& caption,
                                                    const std::string& startFolder,
                                                    const std::string& filter) {
  requests_.push_back({true, caption, startFolder, filter});
  return Next();
}

// Replaces answers still waiting, but keeps the recorded requests.
void FakeFileDialog::ScriptAnswers(std::vector<std::optional<std::string>> answers) {
  answers_.assign(answers.begin(), answers.end());
}

std::optional<std::string> FakeFileDialog::Next() {
  if (answers_.empty()) return std::nullopt;
  // Copied before pop_front, which destroys the element that front refers to.
  auto answer = answers_.front();
  answers_.pop_front();
  return answer;
}

}  // namespace pelmora
