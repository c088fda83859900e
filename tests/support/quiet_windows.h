// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows around the main window's logic that a test does not look at:
// every one answers as if it were closed or cancelled. A test overrides what
// it records.
#include <string>

#include "shell/main_frame.h"

namespace pelmora::testing {

class QuietWindows : public MainFrameWindows {
 public:
  Rect ClientRect() override { return {0, 0, 800, 500}; }
  void CreateTicketWindow(const std::string&, const ChildPlacement&) override {}
  void DestroyTicketWindow() override {}
  void SetTicketCaption(const std::string&) override {}
  void RepaintTicketWindow() override {}
  bool RunWheelCatalog() override { return false; }
  bool RunWheelNumbers(int, const std::string&) override { return false; }
  void ShowAbout() override {}
  void Quit() override {}
};

}  // namespace pelmora::testing
