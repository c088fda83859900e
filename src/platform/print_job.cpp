#include "platform/printer.h"

#include "common/text_format.h"

namespace pelmora {

namespace {

PrintResult Ended(PrintOutcome outcome, std::string reason, int pages) {
  PrintResult result;
  result.outcome = outcome;
  result.reason = std::move(reason);
  result.pages = pages;
  return result;
}

}  // namespace

PrintResult RunPrintJob(PrintDevice& device, Printout& printout) {
  if (Status begun = device.BeginDocument(printout.Title()); !begun) {
    return Ended(PrintOutcome::Failed, begun.reason(), 0);
  }
  if (Status fits = printout.BeginPrinting(device.PageCanvas(), device.PrintableArea()); !fits) {
    device.AbortDocument();
    return Ended(PrintOutcome::Failed, fits.reason(), 0);
  }
  int pages = 0;
  for (int page = 1;; ++page) {
    device.PageStarting(page);
    printout.PrintPage(device.PageCanvas(), page, device.PrintableArea());
    pages = page;
    if (Status well = device.PageDrawn(page); !well) {
      device.AbortDocument();
      return Ended(PrintOutcome::Failed, well.reason(), pages);
    }
    if (device.CancelRequested()) {
      device.AbortDocument();
      return Ended(PrintOutcome::Cancelled, "", pages);
    }
    if (!printout.HasNextPage()) break;
    if (Status next = device.NewPage(); !next) {
      device.AbortDocument();
      return Ended(PrintOutcome::Failed, next.reason(), pages);
    }
  }
  if (Status ended = device.EndDocument(); !ended) {
    device.AbortDocument();
    return Ended(PrintOutcome::Failed, ended.reason(), pages);
  }
  return Ended(PrintOutcome::Printed, "", pages);
}

void ReportPrintResult(MessageBox& messages, WindowHandle owner, const std::string& title,
                       const PrintResult& result) {
  if (result.outcome != PrintOutcome::Failed) return;
  messages.Show(owner, Format("Cannot print \"%s\".\n\n%s", title.c_str(), result.reason.c_str()),
                kNotPrintedCaption, kStyleExclamation);
}

}  // namespace pelmora
