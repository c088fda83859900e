// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printer on the desktop: a QPrinter (a CUPS printer or a PDF file), its
// selection dialog, a preview before each job and the progress notice with
// Cancel. Pages are drawn in 96 units per inch with DejaVu Sans Mono 10 pt
// whatever the printer's resolution; a PDF is written whole or not at all.
#include <QPointer>
#include <QPrinter>
#include <memory>
#include <string>

#include "platform/file_dialog.h"
#include "platform/printer.h"

class QWidget;
class QDialog;
class QLabel;

namespace pelmora {

inline constexpr int kPrintUnitsPerInch = 96;
inline constexpr double kPrintMarginMillimetres = 10.0;
inline constexpr const char* kPrintFontFamily = "DejaVu Sans Mono";
inline constexpr double kPrintFontPoints = 10.0;

enum class PaperSize { A4, Letter };

// The page set-up every job starts from: the paper, portrait or landscape,
// margins of 10 mm, 96 units per inch.
void SetUpPage(QPrinter& printer, PaperSize paper, bool landscape);

// Where a page's drawing may go, in points from the paper's top-left corner.
struct PrintableArea {
  double pageWidth = 0;
  double pageHeight = 0;
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};
PrintableArea PrintableAreaOf(const QPrinter& printer);

// Runs one job on `printer`. A PDF goes to a temporary file and replaces
// `printer`'s output file only when every page is done. `notice`, when not
// null, shows the page being printed and its Cancel stops the job.
class PrintProgress;
// `pdfName`, when given, is the PDF's file name as bytes, used as it stands
// (a name that is not UTF-8 does not survive the printer's own text).
PrintResult PrintOn(QPrinter& printer, Printout& printout, PrintProgress* notice,
                    const std::string& pdfName = std::string());

// For the command-line tool: a PDF of the printout, with no dialog.
PrintResult PrintToPdf(const std::string& path, PaperSize paper, bool landscape, Printout& printout,
                       PrintableArea* area = nullptr);

// The progress notice of a job: the title, the page, a Cancel button.
class PrintProgress {
 public:
  virtual ~PrintProgress() = default;
  virtual void Start(const std::string& title) = 0;
  virtual void ShowPage(int page) = 0;
  // Lets the notice's Cancel be pressed; true once it was.
  virtual bool Cancelled() = 0;
  virtual void Finish() = 0;
};

class QtPrinter final : public Printer {
 public:
  // A printer that is a PDF file asks `files` for the file's name at every
  // job (and `messages` before replacing a file), offering the name last
  // chosen or the job's title in `startFolder`.
  QtPrinter(FileDialog& files, MessageBox& messages, std::string startFolder);
  ~QtPrinter() override;

  // The printer dialog without a page range: pages always print from the first.
  bool Setup(WindowHandle parent) override;
  // The preview first (when on); Print there runs the job with the progress
  // notice, the parent window disabled meanwhile.
  PrintResult Print(WindowHandle parent, Printout& printout) override;

  // The Cancel of the progress notice: the job stops after the page being drawn.
  void RequestCancel();
  void SetPreviewBeforePrinting(bool on) { preview_ = on; }
  QPrinter& printer() { return printer_; }
  // The preview while it is shown, else null.
  QDialog* previewDialog() const;

 private:
  bool RunPreview(QWidget* parent, Printout& printout);

  FileDialog& files_;
  MessageBox& messages_;
  std::string startFolder_;
  std::string lastPdf_;
  QPrinter printer_;
  bool preview_ = true;
  bool cancelRequested_ = false;
  QPointer<QDialog> preview_dialog_;
};

}  // namespace pelmora
