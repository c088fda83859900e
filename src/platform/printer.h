// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printer: its selection dialog and print jobs. A printout is any object
// that draws numbered pages on a Canvas; the job asks it for page 1, 2, 3 ...
// while it says that another page follows.
#include <optional>
#include <string>

#include "common/status.h"
#include "platform/canvas.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"  // WindowHandle

namespace pelmora {

// The part of the page that can be drawn on, in device units (96 per inch
// on every printer): left, top, right, bottom.
struct PageRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  friend bool operator==(const PageRect&, const PageRect&) = default;
};

class Printout {
 public:
  virtual ~Printout() = default;
  // The job's name, shown by the printing support.
  virtual std::string Title() const = 0;
  // Before the first page, with the printer's canvas and page: a page the
  // printout cannot fill is refused with the reason, and nothing is printed.
  virtual Status BeginPrinting(Canvas& /*canvas*/, const PageRect& /*page*/) { return Status::Ok(); }
  // Draws page `page` (1 for the first) inside `page`'s rectangle.
  virtual void PrintPage(Canvas& canvas, int page, const PageRect& area) = 0;
  // Asked after each page: another page follows.
  virtual bool HasNextPage() = 0;
};

enum class PrintOutcome { Printed, Cancelled, Failed };

struct PrintResult {
  PrintOutcome outcome = PrintOutcome::Failed;
  // Failed: what went wrong, as a sentence.
  std::string reason;
  // Pages drawn.
  int pages = 0;
  bool printed() const { return outcome == PrintOutcome::Printed; }
};

class Printer {
 public:
  virtual ~Printer() = default;
  // The printer-selection dialog; the printer chosen there becomes current.
  // False when it was cancelled.
  virtual bool Setup(WindowHandle parent) = 0;
  // Runs one job of `printout` on the current printer, `parent` disabled
  // meanwhile, with a progress notice that can cancel it.
  virtual PrintResult Print(WindowHandle parent, Printout& printout) = 0;
};

// A job that failed is reported to `owner` with why, as an exclamation
// "Cannot print "<title>".", a blank line and the reason, captioned
// "Not Printed"; a printed or cancelled job says nothing.
inline constexpr const char* kNotPrintedCaption = "Not Printed";
void ReportPrintResult(MessageBox& messages, WindowHandle owner, const std::string& title,
                       const PrintResult& result);

// The name a PDF of the job `title` is first offered under: the name last
// chosen for a PDF, or else the title (its file name when it is a path, a
// "/" in it as "-") with ".pdf" in `folder`.
std::string ProposedPdfName(const std::string& lastChosen, const std::string& folder, const std::string& title);

// Asks `files` for the PDF's name, offering `proposed`; a name typed without
// ".pdf" gets it. A file that exists is replaced only when the
// player answers Yes to the overwrite question; No asks for another name.
// Nothing when the dialog was cancelled.
inline constexpr const char* kPrintToFileCaption = "Print To File";
inline constexpr const char* kPdfFilter = "*.pdf";
std::optional<std::string> AskPdfName(FileDialog& files, MessageBox& messages, WindowHandle owner,
                                      const std::string& proposed);

// Where a job's pages go: a printer, a PDF file, a preview, a recording.
class PrintDevice {
 public:
  virtual ~PrintDevice() = default;
  // Starts the document; the first page is open afterwards.
  virtual Status BeginDocument(const std::string& title) = 0;
  // The canvas of the open page and its drawable rectangle.
  virtual Canvas& PageCanvas() = 0;
  virtual PageRect PrintableArea() = 0;
  // About to draw page `page` (the progress notice shows it).
  virtual void PageStarting(int /*page*/) {}
  // Page `page` is drawn: whether the device is still well.
  virtual Status PageDrawn(int page) = 0;
  // Ends the open page and opens the next.
  virtual Status NewPage() = 0;
  virtual Status EndDocument() = 0;
  // Stops the document after a failure or a cancel; a partial file is removed.
  virtual void AbortDocument() = 0;
  // The user asked to stop.
  virtual bool CancelRequested() { return false; }
};

// The calling sequence every job follows: begin, then for page 1, 2, 3 ...
// draw it, check the device and the Cancel, ask HasNextPage (never before the
// first page) and open the next page; end the document. Any failure or a
// cancel aborts the document.
PrintResult RunPrintJob(PrintDevice& device, Printout& printout);

}  // namespace pelmora
