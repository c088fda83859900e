#pragma once
// Records the busy notices opened and closed, in order ("open:<text>", "close").
#include <string>
#include <vector>

#include "platform/processing_dialog.h"

namespace pelmora {

class FakeProcessingDialog final : public ProcessingDialog {
 public:
  void Open(const std::string& message) override { events.push_back("open:" + message); }
  void Close() override { events.push_back("close"); }
  std::vector<std::string> events;
};

}  // namespace pelmora
