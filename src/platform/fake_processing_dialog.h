// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Records the busy notices opened and closed, in order ("open:<text>",
// "close"), and the progress lines shown; Cancel is pressed at the progress
// line numbered `cancelAt` (counted from 1; 0 never).
#include <string>
#include <vector>

#include "platform/processing_dialog.h"

namespace pelmora {

class FakeProcessingDialog final : public ProcessingDialog {
 public:
  void Open(const std::string& message) override { events.push_back("open:" + message); }
  void Close() override { events.push_back("close"); }
  void OpenCancellable(const std::string& message) override {
    events.push_back("open cancellable:" + message);
  }
  bool Progress(const std::string& line) override {
    progress.push_back(line);
    return cancelAt == 0 || static_cast<int>(progress.size()) < cancelAt;
  }
  std::vector<std::string> events;
  std::vector<std::string> progress;
  int cancelAt = 0;
};

}  // namespace pelmora
