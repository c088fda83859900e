// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Records the help topics asked for; -1 stands for the index.
#include <vector>

#include "platform/help_viewer.h"

namespace pelmora {

class FakeHelpViewer final : public HelpViewer {
 public:
  void ShowIndex() override { shown.push_back(-1); }
  void ShowContext(int context) override { shown.push_back(context); }
  std::vector<int> shown;
};

}  // namespace pelmora
