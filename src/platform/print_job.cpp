// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer.h"

#include <cctype>

#include "common/file_io.h"
#include "common/text_format.h"

namespace pelmora {

namespace {

// Drives a print job page by page and settles the file name of a PDF. RunPrintJob alternates
// between the device and the printout, and each way out of it goes through Ended, which packs
// outcome, reason and page count into one result. ReportPrintResult turns a failed result into a
// message. For a PDF, ProposedPdfName supplies the first name to offer, and AskPdfName repeats the
// file dialog until a name is settled or the user cancels.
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
    // A document that did not begin is not aborted; each later failure calls AbortDocument once
    // before returning.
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
    // Set before the checks below, so a page already drawn counts even when the job stops there: a
    // Cancel during page 3 gives pages = 3.
    pages = page;
    if (Status well = device.PageDrawn(page); !well) {
      device.AbortDocument();
      return Ended(PrintOutcome::Failed, well.reason(), pages);
    }
    // Checked before HasNextPage, so a Cancel during the last page still ends the job as
    // Cancelled.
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

std::string ProposedPdfName(const std::string& lastChosen, const std::string& folder, const std::string& title) {
  if (!lastChosen.empty()) return lastChosen;
  std::string name = IsAbsolutePath(title) ? BaseName(title) : title;
  // A "/" left in the name would be read as a folder: "Draw 3/4" is offered as "Draw 3-4.pdf".
  for (char& c : name) {
    if (c == '/') c = '-';
  }
  return JoinPath(folder, name + ".pdf");
}

namespace {

// "week1" -> "week1.pdf", "week1." -> "week1.pdf", and "week1.tkt" ->
// "week1.tkt.pdf": a PDF never takes the name of a ticket file by mistake.
std::string WithPdfExtension(const std::string& path) {
  const std::string name = BaseName(path);
  if (name.size() >= 4) {
    std::string tail = name.substr(name.size() - 4);
    // Only this copy is lower-cased, so "WEEK1.PDF" is recognised and returned as typed.
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (tail == ".pdf") return path;
  }
  const std::string added = WithExtension(path, "pdf");
  return added == path ? path + ".pdf" : added;
}

}  // namespace

std::optional<std::string> AskPdfName(FileDialog& files, MessageBox& messages, WindowHandle owner,
                                      const std::string& proposed) {
  std::string offered = proposed;
  while (true) {
    const auto typed = files.SaveFile(kPrintToFileCaption, offered, kPdfFilter);
    if (!typed) return std::nullopt;
    const std::string chosen = WithPdfExtension(*typed);
    if (!CanOpenForReading(chosen) ||
        messages.Show(owner, kOverwriteText, kOverwriteCaption, kStyleYesNoExclamation) == kAnswerYes) {
      return chosen;
    }
    // After a No the refused name is offered again, ready to be edited.
    offered = chosen;
  }
}

}  // namespace pelmora
