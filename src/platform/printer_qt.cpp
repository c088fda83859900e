// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer_qt.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTransform>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "common/file_io.h"
#include "common/text_format.h"
#include "platform/canvas_qt.h"

namespace pelmora {

namespace {

// Prints a Printout through Qt: on a printer, into a PDF or in a preview. QtPrinter::Print shows
// the preview when it is on, asks for a name when the output is a PDF, and disables the owner
// while PrintOn does the work. PrintOn wraps the printer in a QtPrintDevice, hands it to
// RunPrintJob and, for a PDF, saves the finished file to its target. PrintToPdf takes the same
// path without questions or a notice. The Cancel button and RequestCancel set one shared flag,
// which the job reads after each page.
QString Text(const std::string& text) { return QString::fromStdString(text); }

// Pages of one job on a QPrinter (or on the preview's printer), in 96
// units per inch with the printout font.
class QtPrintDevice final : public PrintDevice {
 public:
  QtPrintDevice(QPrinter& printer, PrintProgress* notice) : printer_(printer), notice_(notice) {}
  ~QtPrintDevice() override {
    if (painter_.isActive()) painter_.end();
  }

  Status BeginDocument(const std::string& title) override {
    printer_.setDocName(Text(title));
    if (!painter_.begin(&printer_)) {
      return Status::Fail(printer_.outputFormat() == QPrinter::PdfFormat
                              ? "The PDF file could not be started."
                              : "The printer could not start the job.");
    }
    // begin resets the painter's settings, so the scale and font can only be set after it.
    SetUpPainter();
    return Status::Ok();
  }
  // Needs a successful BeginDocument. NewPage rebuilds the canvas, so it has to be fetched again
  // for each page, as RunPrintJob does.
  Canvas& PageCanvas() override { return *canvas_; }
  PageRect PrintableArea() override { return area_; }
  void PageStarting(int page) override {
    if (notice_) notice_->ShowPage(page);
  }
  Status PageDrawn(int page) override {
    if (printer_.printerState() == QPrinter::Error) {
      return Status::Fail(Format("The printer reported an error on page %d.", page));
    }
    return Status::Ok();
  }
  Status NewPage() override {
    if (!printer_.newPage()) return Status::Fail("The printer refused a new page.");
    SetUpPainter();
    return Status::Ok();
  }
  Status EndDocument() override {
    if (!painter_.end() || printer_.printerState() == QPrinter::Error) {
      return Status::Fail("The printer could not finish the job.");
    }
    return Status::Ok();
  }
  void AbortDocument() override {
    printer_.abort();
    // After a failed EndDocument the painter may already be inactive, hence the check.
    if (painter_.isActive()) painter_.end();
  }
  bool CancelRequested() override { return notice_ && notice_->Cancelled(); }

 private:
  void SetUpPainter() {
    // One unit is 1/96 inch whatever the printer's resolution.
    const double dpi = printer_.logicalDpiY() > 0 ? printer_.logicalDpiY() : kPrintUnitsPerInch;
    // At 1200 dpi the factor is 12.5, so 96 units cover 1200 dots, one inch.
    const double factor = dpi / kPrintUnitsPerInch;
    painter_.setWorldTransform(QTransform::fromScale(factor, factor));
    QFont font(QString::fromLatin1(kPrintFontFamily));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // Qt sizes a point font by the device's resolution and the transform then scales it again, so
    // the size is divided first: at factor 12.5 a 10-point font is set as 0.8 and prints as 10.
    font.setPointSizeF(kPrintFontPoints / factor);
    painter_.setFont(font);
    // Whole units only: never more than the printable area.
    const QRectF page = printer_.pageLayout().paintRect(QPageLayout::Point);
    const double unitsPerPoint = kPrintUnitsPerInch / 72.0;
    // With full-page mode off, 0,0 is the corner of the printable area, not of the sheet. A width
    // of 540 points gives 720 units.
    area_ = {0, 0, static_cast<int>(std::floor(page.width() * unitsPerPoint)),
             static_cast<int>(std::floor(page.height() * unitsPerPoint))};
    canvas_.emplace(painter_);
    canvas_->SetCosmeticThinLines(false);
  }

  QPrinter& printer_;
  PrintProgress* notice_;
  QPainter painter_;
  std::optional<QtCanvas> canvas_;
  PageRect area_;
};

// A small window apart from the main window (which is disabled meanwhile):
// "Printing <title>", the page, and Cancel.
class QtPrintProgress final : public PrintProgress {
 public:
  // The flag belongs to the caller and must outlive the notice. QtPrinter passes cancelRequested_,
  // which RequestCancel sets too.
  explicit QtPrintProgress(bool& cancelled) : cancelled_(cancelled) {}
  ~QtPrintProgress() override { Finish(); }

  void Start(const std::string& title) override {
    // Drops a request left over from an earlier job, and with it one made before this job started.
    cancelled_ = false;
    dialog_ = new QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    dialog_->setObjectName(QStringLiteral("printProgress"));
    dialog_->setWindowTitle(QStringLiteral("Printing"));
    dialog_->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(dialog_);
    auto* name = new QLabel(Text(Format("Printing \"%s\".", title.c_str())), dialog_);
    page_ = new QLabel(dialog_);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog_);
    QObject::connect(cancel, &QPushButton::clicked, dialog_, [this] { cancelled_ = true; });
    layout->addWidget(name);
    layout->addWidget(page_);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    dialog_->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect r = screen->geometry();
      // Centring needs the final size, so adjustSize comes first: 200 by 100 on a 1920 by 1080
      // screen at 0,0 goes to 860,490.
      dialog_->move(r.center() - dialog_->rect().center());
    }
    dialog_->show();
    // The job holds the GUI thread and does not return to the event loop. The window is painted
    // and a click on Cancel noticed only when events are processed, here, in ShowPage and in
    // Cancelled.
    QCoreApplication::processEvents();
  }
  void ShowPage(int page) override {
    if (page_) page_->setText(Text(Format("Page %d", page)));
    QCoreApplication::processEvents();
  }
  bool Cancelled() override {
    QCoreApplication::processEvents();
    return cancelled_;
  }
  void Finish() override {
    // The destructor calls this again after PrintOn has done so; the null pointer makes the second
    // call do nothing.
    if (dialog_) {
      dialog_->hide();
      delete dialog_;
      dialog_ = nullptr;
    }
  }

 private:
  bool& cancelled_;
  QDialog* dialog_ = nullptr;
  QLabel* page_ = nullptr;
};

}  // namespace

void SetUpPage(QPrinter& printer, PaperSize paper, bool landscape) {
  printer.setPageSize(QPageSize(paper == PaperSize::A4 ? QPageSize::A4 : QPageSize::Letter));
  printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setPageMargins(QMarginsF(kPrintMarginMillimetres, kPrintMarginMillimetres, kPrintMarginMillimetres,
                                   kPrintMarginMillimetres),
                         QPageLayout::Millimeter);
  printer.setResolution(kPrintUnitsPerInch);
  printer.setFullPage(false);
}

// All values are in points from the sheet's top left corner, and right and bottom are edges, not
// margin widths: a sheet 595 wide with 30-point margins gives left 30 and right 565.
PrintableArea PrintableAreaOf(const QPrinter& printer) {
  const QPageLayout layout = printer.pageLayout();
  const QRectF full = layout.fullRect(QPageLayout::Point);
  const QRectF paint = layout.paintRect(QPageLayout::Point);
  return {full.width(), full.height(), paint.left(), paint.top(), paint.right(), paint.bottom()};
}

// `pdfName`, when not empty, is the target instead of the printer's own output name. `notice` may
// be null; the job then shows nothing and cannot be cancelled.
PrintResult PrintOn(QPrinter& printer, Printout& printout, PrintProgress* notice, const std::string& pdfName) {
  printer.setResolution(kPrintUnitsPerInch);
  printer.setFullPage(false);
  printer.setPrintRange(QPrinter::AllPages);
  printer.setFromTo(0, 0);

  // A PDF is drawn into a temporary file and saved over the target only
  // when the job ended well: a cancelled or failed job leaves no part of it.
  const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
  const QString targetText = printer.outputFileName();
  const std::string target = pdfName.empty() ? targetText.toStdString() : pdfName;
  // Declared at this level so that the temporary directory lasts until the PDF is read back; it is
  // deleted on return.
  std::optional<QTemporaryDir> scratch;
  if (toFile) {
    if (target.empty()) {
      PrintResult result;
      result.reason = "No file was named for the PDF.";
      return result;
    }
    scratch.emplace();
    if (!scratch->isValid()) {
      PrintResult result;
      result.reason = "No temporary file could be made for the PDF.";
      return result;
    }
    printer.setOutputFileName(scratch->filePath(QStringLiteral("job.pdf")));
  }

  if (notice) notice->Start(printout.Title());
  PrintResult result;
  {
    // The block ends the device and its painter before the drawn file is read.
    QtPrintDevice device(printer, notice);
    result = RunPrintJob(device, printout);
  }
  if (notice) notice->Finish();

  if (toFile) {
    // Taken before the printer's own name is put back, or the target would be read instead of the
    // drawn file.
    const std::string drawn = printer.outputFileName().toStdString();
    printer.setOutputFileName(targetText);
    if (result.printed()) {
      std::string bytes;
      Status saved = ReadWholeFile(drawn, bytes);
      // Written only after the whole drawn file was read. A failure of either step turns the
      // printed job into a Failed one, with its page count kept.
      if (saved) saved = WriteFileAtomically(target, bytes);
      if (!saved) {
        result.outcome = PrintOutcome::Failed;
        result.reason = saved.reason();
        // The reason is shown as a sentence, so "disk full" becomes "Disk full.".
        if (!result.reason.empty() && result.reason[0] >= 'a' && result.reason[0] <= 'z') {
          result.reason[0] = static_cast<char>(result.reason[0] - 'a' + 'A');
        }
        if (result.reason.back() != '.') result.reason += '.';
      }
    }
  }
  return result;
}

PrintResult PrintToPdf(const std::string& path, PaperSize paper, bool landscape, Printout& printout,
                       PrintableArea* area) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(Text(path));
  printer.setCreator(QStringLiteral("Pelmora"));
  SetUpPage(printer, paper, landscape);
  // Filled before the job runs, so the caller has it even when printing fails.
  if (area) *area = PrintableAreaOf(printer);
  return PrintOn(printer, printout, nullptr, path);
}

QtPrinter::QtPrinter(FileDialog& files, MessageBox& messages, std::string startFolder)
    : files_(files), messages_(messages), startFolder_(std::move(startFolder)), printer_(QPrinter::HighResolution) {
  printer_.setCreator(QStringLiteral("Pelmora"));
  printer_.setPageMargins(QMarginsF(kPrintMarginMillimetres, kPrintMarginMillimetres, kPrintMarginMillimetres,
                                    kPrintMarginMillimetres),
                          QPageLayout::Millimeter);
  printer_.setResolution(kPrintUnitsPerInch);
}

QtPrinter::~QtPrinter() = default;

bool QtPrinter::Setup(WindowHandle parent) {
  // The handle must have been made from a QWidget*, since a void* carries no type to check. The
  // dialog works on printer_ itself.
  QPrintDialog dialog(&printer_, static_cast<QWidget*>(parent));
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  // This dialog only chooses the printer: its button does not print.
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  }
  const bool chosen = dialog.exec() == QDialog::Accepted;
  printer_.setPrintRange(QPrinter::AllPages);
  // Restored after Cancel too, because the job's units count on this resolution.
  printer_.setResolution(kPrintUnitsPerInch);
  return chosen;
}

QDialog* QtPrinter::previewDialog() const { return preview_dialog_; }

bool QtPrinter::RunPreview(QWidget* parent, Printout& printout) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("printPreview"));
  dialog.setWindowTitle(Text(Format("Print Preview - %s", printout.Title().c_str())));
  auto* preview = new QPrintPreviewWidget(&printer_, &dialog);
  // The widget can ask for painting more than once, and each time the whole printout runs from
  // page 1. A printout must therefore allow repeated runs, the real print after the preview
  // included.
  QObject::connect(preview, &QPrintPreviewWidget::paintRequested, &dialog, [&printout](QPrinter* shown) {
    QtPrintDevice device(*shown, nullptr);
    (void)RunPrintJob(device, printout);
  });
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* print = buttons->addButton(QStringLiteral("&Print"), QDialogButtonBox::AcceptRole);
  print->setObjectName(QStringLiteral("print"));
  print->setDefault(true);
  buttons->addButton(QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(preview, 1);
  layout->addWidget(buttons);
  dialog.resize(640, 720);
  preview_dialog_ = &dialog;
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // The dialog lives on this stack frame, so the pointer is cleared before previewDialog could
  // return one that is gone.
  preview_dialog_ = nullptr;
  return accepted;
}

// Takes effect at the job's next check, after the page being drawn.
void QtPrinter::RequestCancel() { cancelRequested_ = true; }

PrintResult QtPrinter::Print(WindowHandle parent, Printout& printout) {
  QWidget* owner = static_cast<QWidget*>(parent);
  // The preview runs the job without PrintOn, so the resolution has to be set here as well.
  printer_.setResolution(kPrintUnitsPerInch);
  if (preview_ && !RunPreview(owner, printout)) {
    PrintResult cancelled;
    cancelled.outcome = PrintOutcome::Cancelled;
    return cancelled;
  }

  // A PDF's name is asked for at every job, so that one job never replaces
  // another's file unasked; the name set up for the printer stays as it was.
  const bool toFile = printer_.outputFormat() == QPrinter::PdfFormat;
  const QString setUpName = printer_.outputFileName();
  if (toFile) {
    const auto chosen =
        AskPdfName(files_, messages_, parent, ProposedPdfName(lastPdf_, startFolder_, printout.Title()));
    if (!chosen) {
      PrintResult cancelled;
      cancelled.outcome = PrintOutcome::Cancelled;
      return cancelled;
    }
    // Kept before the job runs, so the next job offers this name even if this one fails or is
    // cancelled.
    lastPdf_ = *chosen;
    printer_.setOutputFileName(Text(*chosen));
  }

  // An owner that was already disabled before the job stays disabled after it.
  const bool wasEnabled = owner && owner->isEnabled();
  if (owner) owner->setEnabled(false);
  QtPrintProgress notice(cancelRequested_);
  const PrintResult result = PrintOn(printer_, printout, &notice, toFile ? lastPdf_ : std::string());
  if (owner && wasEnabled) owner->setEnabled(true);
  if (toFile) printer_.setOutputFileName(setUpName);
  return result;
}

}  // namespace pelmora
