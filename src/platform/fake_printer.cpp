// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fake_printer.h"

namespace pelmora {

namespace {

// Print adds a job record and hands RunPrintJob a device that writes into it, taking its failures
// and its Cancel from the printer's public fields. Those fields are read at each call, not copied
// at the start. Pages and aborts stay recorded after the job ends.
class RecordingDevice final : public PrintDevice {
 public:
  RecordingDevice(FakePrinter& printer, FakePrintJob& job) : printer_(printer), job_(job) {}

  Status BeginDocument(const std::string& title) override {
    job_.title = title;
    if (!printer_.beginFailure.empty()) return Status::Fail(printer_.beginFailure);
    // The first page comes with the document, so PageCanvas may be called only after this
    // succeeded.
    job_.pages.emplace_back();
    return Status::Ok();
  }
  Canvas& PageCanvas() override { return job_.pages.back(); }
  PageRect PrintableArea() override { return printer_.page; }
  void PageStarting(int page) override { current_ = page; }
  Status PageDrawn(int) override { return Status::Ok(); }
  Status NewPage() override {
    // With failNewPageAfter 2, a request made while current_ is 2 is refused and adds no canvas.
    if (printer_.failNewPageAfter > 0 && current_ >= printer_.failNewPageAfter) {
      return Status::Fail("The printer refused a new page.");
    }
    job_.pages.emplace_back();
    return Status::Ok();
  }
  Status EndDocument() override { return Status::Ok(); }
  void AbortDocument() override { ++printer_.aborts; }
  bool CancelRequested() override {
    return printer_.cancelAfterPage > 0 && current_ >= printer_.cancelAfterPage;
  }

 private:
  FakePrinter& printer_;
  FakePrintJob& job_;
  int current_ = 0;
};

}  // namespace

bool FakePrinter::Setup(WindowHandle parent) {
  ++setupCalls;
  setupParents.push_back(parent);
  return setupAnswer;
}

PrintResult FakePrinter::Print(WindowHandle parent, Printout& printout) {
  jobs.emplace_back();
  // The reference holds only while jobs does not grow, so inspect must not print on this printer.
  FakePrintJob& job = jobs.back();
  job.parent = parent;
  if (inspect) inspect(printout);
  RecordingDevice device(*this, job);
  job.result = RunPrintJob(device, printout);
  return job.result;
}

}  // namespace pelmora
