// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A printer for tests: each page of a job is drawn on its own recording
// canvas with a page of a given size; failures and a Cancel can be scripted.
#include <functional>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "platform/recording_canvas.h"

namespace pelmora {

// A4 at 96 units per inch, less margins of 10 mm.
inline constexpr PageRect kFakeA4Page{0, 0, 718, 1047};

struct FakePrintJob {
  std::string title;
  WindowHandle parent = nullptr;
  // One canvas per page drawn, in order.
  std::vector<RecordingCanvas> pages;
  PrintResult result;
};

class FakePrinter final : public Printer {
 public:
  bool Setup(WindowHandle parent) override;
  PrintResult Print(WindowHandle parent, Printout& printout) override;

  // What the next jobs meet.
  PageRect page = kFakeA4Page;
  bool setupAnswer = true;
  std::string beginFailure;   // BeginDocument fails with it when not empty
  int failNewPageAfter = 0;   // NewPage fails after this page (0: never)
  int cancelAfterPage = 0;    // Cancel pressed while this page is drawn (0: never)
  // Called with each job's printout before it runs, while the printout is
  // alive: a test can draw it on a canvas of its own.
  std::function<void(Printout&)> inspect;

  // What happened.
  int setupCalls = 0;
  std::vector<WindowHandle> setupParents;
  std::vector<FakePrintJob> jobs;
  // Aborted documents (their pages stay recorded).
  int aborts = 0;
};

}  // namespace pelmora
