// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Answers file dialogs from a script and records what was asked.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_dialog.h"

namespace pelmora {

struct FileDialogRequest {
  bool save = false;
  std::string caption;
  std::string startFolder;
  std::string filter;
};

class FakeFileDialog final : public FileDialog {
 public:
  std::optional<std::string> OpenFile(const std::string& caption, const std::string& startFolder,
                                      const std::string& filter) override;
  std::optional<std::string> SaveFile(const std::string& caption, const std::string& startFolder,
                                      const std::string& filter) override;

  // Each answer is a path, or nothing for Cancel; when used up: Cancel.
  void ScriptAnswers(std::vector<std::optional<std::string>> answers);
  const std::vector<FileDialogRequest>& requests() const { return requests_; }

 private:
  std::optional<std::string> Next();
  std::vector<FileDialogRequest> requests_;
  std::deque<std::optional<std::string>> answers_;
};

}  // namespace pelmora
