// SPDX-License-Identifier: GPL-3.0-or-later
// The chart and table windows on screen, their pictures and numbers, and the
// options dialogs.
#include "analysis/chart_window_widget.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>

#include "analysis/analysis_fixture.h"
#include "analysis/chart_image_qt.h"
#include "analysis/past_performance_widget.h"
#include "analysis/pick_options_widget.h"
#include "platform/fake_file_dialog.h"
#include "platform/canvas_qt.h"
#include "platform/fake_message_box.h"
#include "platform/fake_printer.h"
#include "platform/fake_processing_dialog.h"
#include "platform/fake_sound_device.h"
#include "platform/printer_qt.h"
#include "platform/recording_canvas.h"
#include "common/file_io.h"
#include "printing/analysis_printout.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

using testing::Draw;
using testing::StateWith;
using ::testing::HasSubstr;

// Drives the chart, past-performance and pick-options windows as a user would, by actions, mouse
// events and edits, with fakes in place of message boxes, file dialogs and printers. Saved
// pictures are checked by painting the same view onto a recording canvas and sampling the file's
// pixels where the recorded shapes, lines and texts lie; saved numbers are read back as raw bytes
// and compared with the CSV text of the view or result. Answers for a file dialog or faults of the
// printer have to be scripted before the action that meets them. The fakes collect messages,
// requests and jobs throughout a test, so counts include what earlier steps left there.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Thirty pick-6 drawings whose six positions run through separate ranges, so each drawing is
// ascending without repeats. Drawing 29, for example, is 5, 9, 12, 21, 30, 43 with bonus 3. The
// cycles of 5, 3, 7 and 9 give the numbers unequal counts.
ProgramState ChartState() {
  std::vector<DrawRecord> draws;
  for (int i = 0; i < 30; ++i) {
    draws.push_back(Draw({1 + i % 5, 7 + i % 3, 12, 20 + i % 7, 30, 41 + i % 9}, 2 + i % 4));
  }
  ProgramState state = StateWith(6, 49, true, draws);
  state.useBonus = 1;
  return state;
}

// GoogleTest builds a new fixture for each test, so messages, requests and jobs start empty.
// Widgets are locals of the test bodies and are destroyed before these fakes, which their services
// refer to.
class ChartWidgetTest : public ::testing::Test {
 protected:
  ChartWindowWidget::Services services() { return {messages, files, processing}; }
  // Adds the printer and the function that turns a view into a printout. Windows built with
  // services() have neither, and their print item is gray.
  ChartWindowWidget::Services printing() {
    return {messages, files, processing, &printer, [](const ChartView& view) { return ChartWindowPrintout(view); }};
  }
  PastPerformanceWidget::Services pastPrinting() {
    return {messages, files, &printer, [](const PastPerformance& result, const std::string& name) {
              return std::unique_ptr<Printout>(
                  new TablePrintout(PastPerformanceCaption(name), PastPerformancePrintTable(result, name)));
            }};
  }

  // Prints the window through its context menu: one job titled `title`
  // over the main window, every page numbered and headed by `heading`.
  void ExpectPrintedAsPages(QWidget& widget, const std::string& title, const std::string& heading) {
    printer.page = {0, 0, 718, 1047};
    printer.jobs.clear();
    QAction* print = MenuItem(widget, kPrintPictureText);
    ASSERT_TRUE(print->isEnabled());
    print->trigger();
    ASSERT_EQ(printer.jobs.size(), 1u);
    const FakePrintJob& job = printer.jobs[0];
    EXPECT_TRUE(job.result.printed());
    EXPECT_EQ(job.title, title);
    EXPECT_EQ(job.parent, static_cast<QWidget*>(widget.window()));
    ASSERT_GE(job.pages.size(), 1u);
    const int pages = static_cast<int>(job.pages.size());
    for (int p = 0; p < pages; ++p) {
      bool headed = false;
      bool numbered = false;
      for (const CanvasCall& text : job.pages[static_cast<size_t>(p)].TextCalls()) {
        // The heading may be part of a longer text, but the page number has to be a text of its
        // own, counted from 1 and naming the total.
        headed = headed || text.text.find(heading) != std::string::npos;
        numbered = numbered || text.text == PageNumberText(p + 1, pages);
      }
      EXPECT_TRUE(headed) << "page " << p + 1;
      EXPECT_TRUE(numbered) << "page " << p + 1;
    }
    EXPECT_TRUE(messages.shown().empty());
  }

  // An item of the window's context menu, by its text.
  static QAction* MenuItem(QWidget& widget, const char* text) {
    for (QAction* action : widget.actions()) {
      if (action->text() == QString::fromUtf8(text)) return action;
    }
    ADD_FAILURE() << "no menu item " << text;
    // Callers use the result without a null check, so a missing item yields this unconnected
    // action: the failure is already recorded, and triggering it does nothing.
    static QAction none;
    return &none;
  }

  testing::TempFolder folder;
  FakeMessageBox messages;
  FakeFileDialog files;
  FakeProcessingDialog processing;
  FakePrinter printer;
};

// Each channel may differ by at most 39, so for a red of 255 a pixel's red passes from 216 up.
// Alpha is not compared.
bool Near(QRgb pixel, Rgb color) {
  return std::abs(qRed(pixel) - color.red) < 40 && std::abs(qGreen(pixel) - color.green) < 40 &&
         std::abs(qBlue(pixel) - color.blue) < 40;
}

// The saved picture shows what the window draws: each filled shape in its
// colour at its place, each solid line, and red texts in red.
TEST_F(ChartWidgetTest, PictureOfEveryKindIsTheWindowsDrawing) {
  const ProgramState state = ChartState();
  for (ChartKind kind : {ChartKind::Numbers, ChartKind::Pairs, ChartKind::Skipping, ChartKind::Bonus,
                         ChartKind::Cluster}) {
    SCOPED_TRACE(static_cast<int>(kind));
    ChartWindowWidget widget(state, kind, services());
    widget.resize(500, 400);
    const std::string path = folder.File("chart" + std::to_string(static_cast<int>(kind)) + ".png");
    // The answer has to be in place before the trigger, which asks for the file name and saves in
    // one go.
    files.ScriptAnswers({path});
    widget.savePictureAction()->trigger();
    ASSERT_TRUE(messages.shown().empty());
    QImage picture;
    // Naming the format makes Qt read the file as PNG whatever its extension, so a picture written
    // in another format fails here.
    ASSERT_TRUE(picture.load(QString::fromStdString(path), "PNG"));

    // Cropped to the drawing, a margin of 8 pixels around it.
    const Extent window{500, 400};
    EXPECT_EQ(picture.width(), widget.view().drawn().right + 8);
    EXPECT_EQ(picture.height(), widget.view().drawn().bottom + 8);
    const bool chart = kind == ChartKind::Numbers || kind == ChartKind::Bonus;
    // Recorded with the window's own font metrics.
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter measuring(&probe);
    measuring.setFont(widget.viewport()->font());
    QtCanvas metrics(measuring);
    RecordingCanvas canvas;
    // Without these metrics the recorded positions would follow the canvas's own character size
    // and miss the places in the saved picture.
    canvas.MeasureWith(&metrics);
    ChartViewport viewport;
    viewport.windowWidth = window.width;
    viewport.windowHeight = window.height;
    // The tables and the cluster chart get a view of 1,048,576 pixels each way, so that the scroll
    // area's size does not limit what is recorded. The frequency charts are given the window size
    // alone.
    viewport.viewWidth = chart ? 0 : 1 << 20;
    viewport.viewHeight = chart ? 0 : 1 << 20;
    widget.view().Paint(canvas, viewport);

    int shapes = 0;
    for (const auto& polygon : canvas.CallsOf(CanvasCall::Kind::Polygon)) {
      // Points 0 and 2 are taken as opposite corners and the pixel halfway between them is
      // sampled: corners 10,20 and 16,40 give 13,30, well away from the outline.
      const Point a = polygon.points[0];
      const Point c = polygon.points[2];
      if (c.x - a.x < 3 || c.y - a.y < 3) continue;  // a flat bar is all outline
      const QRgb pixel = picture.pixel((a.x + c.x) / 2, (a.y + c.y) / 2);
      EXPECT_TRUE(Near(pixel, polygon.brush.color)) << a.x << "," << a.y;
      ++shapes;
    }
    int lines = 0;
    for (const auto& line : canvas.CallsOf(CanvasCall::Kind::Line)) {
      // The midpoint of a dashed line may fall into a gap, so only solid lines can be tested by a
      // single pixel.
      if (line.pen.style != DashStyle::Solid) continue;
      const Point a = line.points[0];
      const Point b = line.points[1];
      EXPECT_TRUE(Near(picture.pixel((a.x + b.x) / 2, (a.y + b.y) / 2), kBlack)) << a.x << "," << a.y;
      ++lines;
    }
    int redTexts = 0;
    for (const auto& text : canvas.TextCalls()) {
      if (text.textColor != kRed) continue;
      bool red = false;
      // A generous box of 16 by 24 pixels a character stands in for the real extent; one reddish
      // pixel in it is enough. The thresholds leave room for smoothed glyph edges, and the loops
      // stop at the picture's border.
      const Extent size{static_cast<int>(text.text.size()) * 16, 24};
      for (int y = text.y; y < text.y + size.height && y < picture.height() && !red; ++y)
        for (int x = text.x; x < text.x + size.width && x < picture.width() && !red; ++x)
          red = qRed(picture.pixel(x, y)) > 180 && qGreen(picture.pixel(x, y)) < 110;
      EXPECT_TRUE(red) << text.text << " at " << text.x << "," << text.y;
      ++redTexts;
    }
    // Guards against an empty recording, with which the three loops above would pass without
    // testing anything.
    EXPECT_GE(shapes + lines + redTexts, 6);

    // Every kind saves to this same name, so the comparison also requires each save to replace the
    // contents left by the one before.
    const std::string csv = folder.File("chart.csv");
    files.ScriptAnswers({csv});
    widget.saveNumbersAction()->trigger();
    EXPECT_EQ(ReadText(csv), widget.view().Csv());
  }
}

TEST_F(ChartWidgetTest, BothScrollBarsReachTheLastRowAndColumn) {
  const ProgramState state = ChartState();
  for (ChartKind kind : {ChartKind::Pairs, ChartKind::Skipping, ChartKind::Cluster}) {
    ChartWindowWidget widget(state, kind, services());
    widget.resize(300, 200);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    // Renders the window before its scroll ranges are read; the expected ranges are worked out
    // from the viewport size that results.
    widget.grab();
    const ChartScroll range =
        widget.view().ScrollRanges({300, 200}, {widget.viewport()->width(), widget.viewport()->height()});
    EXPECT_EQ(widget.horizontalScrollBar()->maximum(), range.columns);
    EXPECT_EQ(widget.verticalScrollBar()->maximum(), range.lines);
    // Thirty drawings of the cluster chart fit across.
    EXPECT_EQ(range.columns > 0, kind != ChartKind::Cluster);
    widget.horizontalScrollBar()->setValue(range.columns);
    widget.verticalScrollBar()->setValue(range.lines);
    // Paints with both bars at their ends. No pixel is compared: the step only has to get through
    // drawing the last rows and columns.
    widget.grab();
  }
}

// A history as long as the Canadian one: counts of three digits.
ProgramState LongHistory() {
  std::vector<DrawRecord> draws;
  for (int i = 0; i < 3600; ++i) {
    draws.push_back(Draw({1 + i % 8, 9 + i % 7, 16 + i % 9, 25 + i % 6, 31 + i % 10, 41 + i % 9}, 1 + i % 49));
  }
  ProgramState state = StateWith(6, 49, true, draws, "Canada 6/49             ");
  state.useBonus = 1;
  return state;
}

// Drawn with the window's own font: no two texts overlap, and everything of
// the frequency charts lies inside the window's view.
TEST_F(ChartWidgetTest, WithRealFontMetricsNoLabelsOverlapAndTheChartsFitTheirWindow) {
  const ProgramState state = LongHistory();
  for (ChartKind kind : {ChartKind::Numbers, ChartKind::Bonus, ChartKind::Cluster}) {
    SCOPED_TRACE(static_cast<int>(kind));
    ChartWindowWidget widget(state, kind, services());
    widget.resize(1500, 700);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter measuring(&probe);
    measuring.setFont(widget.viewport()->font());
    QtCanvas metrics(measuring);
    RecordingCanvas canvas;
    canvas.MeasureWith(&metrics);
    ChartViewport viewport = widget.Viewport();
    widget.view().Paint(canvas, viewport);

    struct Box {
      std::string text;
      int left, top, right, bottom;
    };
    std::vector<Box> boxes;
    for (const CanvasCall& call : canvas.TextCalls()) {
      // The extent depends on the canvas's current font, so each text is measured in the font it
      // was drawn with, not the last one set.
      canvas.SetFont(call.font);
      const Extent size = canvas.TextExtent(call.text);
      boxes.push_back({call.text, call.x, call.y, call.x + size.width, call.y + size.height});
    }
    // The cluster plot is left out because it scrolls: 3600 drawings at 5 pixels are 18,000
    // pixels, far wider than the window.
    if (kind != ChartKind::Cluster) {
      for (const Box& b : boxes) {
        EXPECT_TRUE(b.left >= 0 && b.right <= viewport.viewWidth && b.top >= 0 && b.bottom <= viewport.viewHeight)
            << "\"" << b.text << "\" at " << b.left << "," << b.top << "-" << b.right << "," << b.bottom;
      }
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& a = boxes[i];
        const Box& b = boxes[j];
        // The one-letter rows of "Number Drawn" stand apart by design.
        if (a.text.size() == 1 || b.text.size() == 1) continue;
        // The comparisons are strict, so boxes that only touch, one ending at x 40 and the next
        // starting at 40, do not count as overlapping.
        const bool overlap = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
        EXPECT_FALSE(overlap) << "\"" << a.text << "\" and \"" << b.text << "\"";
      }
    }
    if (kind == ChartKind::Numbers) {
      bool said = false;
      for (const Box& b : boxes) said = said || b.text.find(", bonus counted") != std::string::npos;
      EXPECT_TRUE(said);
    }
    if (kind == ChartKind::Cluster) {
      int dates = 0;
      // Number 1 has the lowest row, which starts at 49 cell heights; only texts starting below
      // that line and holding a slash count as dates. The comparison adds 1 or 0.
      for (const Box& b : boxes) dates += b.top > 49 * widget.view().cell().height && b.text.find('/') != std::string::npos;
      EXPECT_GE(dates, 5) << "dates along the foot of the plot";
    }
  }
}

TEST_F(ChartWidgetTest, SavingOffersTheDatabasesNameAndWhatTheWindowShows) {
  const ProgramState state = LongHistory();
  ChartWindowWidget widget(state, ChartKind::Numbers, services());
  // Two empty answers cancel both dialogs, so nothing is written; only the names offered are of
  // interest. The slash of 6/49 has to become a hyphen, since it would otherwise divide the path.
  files.ScriptAnswers({std::nullopt, std::nullopt});
  widget.savePictureAction()->trigger();
  widget.saveNumbersAction()->trigger();
  ASSERT_EQ(files.requests().size(), 2u);
  EXPECT_EQ(files.requests()[0].startFolder, JoinPath(state.programFolder, "Canada 6-49 frequency.png"));
  EXPECT_EQ(files.requests()[1].startFolder, JoinPath(state.programFolder, "Canada 6-49 frequency.csv"));
  EXPECT_EQ(WindowFileName("Lotto 649   ", ChartFileWord(ChartKind::Cluster), "png"), "Lotto 649 cluster.png");
}

TEST_F(ChartWidgetTest, ClusterDragShowsTheRegionReportAndTheHint) {
  const ProgramState state = ChartState();
  ChartWindowWidget widget(state, ChartKind::Cluster, services());
  widget.resize(600, 1000);
  widget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
  const Extent cell = widget.view().cell();
  QWidget* surface = widget.viewport();
  // Row 0 lies above the plot and 49 is the first number below it, so 45 is in row 5 and 30 in row
  // 20. Half a cell more aims at the middle of the row.
  auto rowOf = [&](int n) { return (49 - n + 1) * cell.height + cell.height / 2; };
  // The plot starts 35 pixels after one cell width and gives each drawing 5 pixels; the added 1
  // keeps the point inside its column. Drawing 2 is thus at the cell width plus 46, drawing 10 at
  // plus 86.
  auto columnOf = [&](int i) { return cell.width + 35 + 5 * i + 1; };

  QTest::mouseMove(surface, QPoint(columnOf(2), rowOf(45)));
  EXPECT_EQ(widget.windowTitle().toStdString(), kClusterHintCaption);
  QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, QPoint(columnOf(2), rowOf(45)));
  QTest::mouseMove(surface, QPoint(columnOf(10), rowOf(30)));
  // The drag has to be under way before the release, or the report below would prove nothing about
  // it. The grab that follows paints the window in the middle of a selection.
  ASSERT_TRUE(widget.view().selecting());
  widget.grab();
  QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, QPoint(columnOf(10), rowOf(30)));
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].caption, kRegionSelectedCaption);
  EXPECT_EQ(messages.shown()[0].style, kStyleNoIcon);
  // The drag ran from 45 down to 30, yet the report is expected for the range in rising order, 30
  // to 45.
  const auto expected = ClusterRegionReport(state.database, 2, 10, 30, 45, true);
  ASSERT_TRUE(expected);
  EXPECT_EQ(messages.shown()[0].text, expected->text);
  EXPECT_FALSE(widget.view().selecting());

  // A point left of the plot, whose edge is at least 35 pixels in, brings the window's name back.
  QTest::mouseMove(surface, QPoint(5, 5));
  EXPECT_EQ(widget.windowTitle().toStdString(), "Cluster Analysis for Small Game");
}

// A long plot fills the window to its edge: the pointer leaves the window
// straight from the plot, and the hint must not stay in the caption.
TEST_F(ChartWidgetTest, ClusterHintGoesWhenThePointerLeavesTheWindowFromThePlot) {
  const ProgramState state = ChartState();
  ChartWindowWidget widget(state, ChartKind::Cluster, services());
  // The plot needs 150 pixels beyond its margin of more than 35, so at 120 wide it runs past the
  // window's right edge.
  widget.resize(120, 400);
  widget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
  const Extent cell = widget.view().cell();
  QWidget* surface = widget.viewport();
  // The last column of the view still lies inside the plot.
  const QPoint edge(surface->width() - 1, 10 * cell.height + cell.height / 2);
  ASSERT_EQ(widget.view().Place({edge.x(), edge.y()}, widget.Viewport()), PlotPlace::Inside);
  QTest::mouseMove(surface, edge);
  ASSERT_EQ(widget.windowTitle().toStdString(), kClusterHintCaption);
  // The event is sent directly and no mouse move outside the plot comes before it, so the leave
  // alone has to clear the hint.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(surface, &leave);
  EXPECT_EQ(widget.windowTitle().toStdString(), "Cluster Analysis for Small Game");
  EXPECT_FALSE(widget.view().hintShown());
}

TEST_F(ChartWidgetTest, PastPerformancePictureAndNumbers) {
  // The ticket 1 to 6 below holds all six numbers of one drawing and three of the other, 1, 2 and
  // 3.
  ProgramState state = StateWith(6, 49, true, {Draw({1, 2, 3, 4, 5, 6}, 7), Draw({1, 2, 3, 8, 9, 10}, 4)});
  state.ticketSet.header = {"", 6, 1, 3, 6, 3};
  std::iota(state.ticketSet.chosenNumbers.begin(), state.ticketSet.chosenNumbers.begin() + 6, int16_t{1});
  state.ticketSet.tickets = {1, 2, 3, 4, 5, 6};
  PastPerformanceWidget widget(state, {messages, files});
  EXPECT_EQ(widget.windowTitle().toStdString(), "Past Performance for Small Game");
  ASSERT_EQ(widget.result().rows.size(), 2u);
  EXPECT_TRUE(widget.result().rows[0].conditionMet);

  const std::string png = folder.File("past.png");
  const std::string csv = folder.File("past.csv");
  // The answers are used in order, so the picture has to be saved before the numbers.
  files.ScriptAnswers({png, csv});
  widget.savePictureAction()->trigger();
  widget.saveNumbersAction()->trigger();
  QImage picture;
  ASSERT_TRUE(picture.load(QString::fromStdString(png), "PNG"));
  // The red row of the newest drawing.
  RecordingCanvas canvas;
  const PastPerformanceLayout layout = LayOutPastPerformance(canvas, widget.result(), widget.cell());
  bool red = false;
  for (int y = layout.rowsTop; y < layout.rowsTop + widget.cell().height && !red; ++y)
    for (int x = 20; x < std::min(layout.right, picture.width()) && !red; ++x) red = qRed(picture.pixel(x, y)) > 180 && qGreen(picture.pixel(x, y)) < 110;
  EXPECT_TRUE(red);
  EXPECT_EQ(ReadText(csv), PastPerformanceCsv(widget.result()));

  // A file that cannot be written is named in a warning, once.
  files.ScriptAnswers({folder.File("missing/past.csv")});
  widget.saveNumbersAction()->trigger();
  // A count of one also shows that the two successful saves above raised no message.
  ASSERT_EQ(messages.shown().size(), 1u);
  const std::string& text = messages.shown()[0].text;
  EXPECT_THAT(text, HasSubstr("missing/past.csv"));
  // First and last occurrence are the same only if the name appears once; the check above ensures
  // that it appears at all.
  EXPECT_EQ(text.find("past.csv"), text.rfind("past.csv")) << text;
  EXPECT_EQ(messages.shown()[0].caption, kNotSavedPictureCaption);
  EXPECT_EQ(messages.shown()[0].style, kStyleExclamation);
}

// The cluster window shows a hint as its caption while the pointer is over
// the plot, as it is when the menu opens there: the job keeps the window's name.
TEST_F(ChartWidgetTest, PrintGivesEveryWindowsPagesUnderItsName) {
  ProgramState state = ChartState();
  for (ChartKind kind : {ChartKind::Numbers, ChartKind::Pairs, ChartKind::Skipping, ChartKind::Bonus,
                         ChartKind::Cluster}) {
    SCOPED_TRACE(static_cast<int>(kind));
    ChartWindowWidget widget(state, kind, printing());
    widget.resize(500, 400);
    if (kind == ChartKind::Cluster) {
      widget.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
      const Extent cell = widget.view().cell();
      // This is drawing 2 in the row of number 45, inside the plot, so the caption is the hint at
      // the moment of printing.
      QTest::mouseMove(widget.viewport(), QPoint(cell.width + 46, 5 * cell.height + cell.height / 2));
      ASSERT_EQ(widget.windowTitle().toStdString(), kClusterHintCaption);
    }
    const bool chart = kind == ChartKind::Numbers || kind == ChartKind::Bonus;
    // The job's title comes from the view, not from the caption, which the hint may have replaced.
    // The pages of the frequency charts are recognised by "Frequency VS" instead of the title.
    ExpectPrintedAsPages(widget, widget.view().title(), chart ? "Frequency VS" : widget.view().title());
  }

  state.ticketSet.header = {"", 6, 1, 3, 6, 3};
  // These are the numbers of the first drawing of ChartState, so the ticket matches one drawing in
  // full.
  state.ticketSet.tickets = {1, 7, 12, 20, 30, 41};
  PastPerformanceWidget past(state, pastPrinting());
  ExpectPrintedAsPages(past, "Past Performance for Small Game", "Past Performance for Small Game");
}

TEST_F(ChartWidgetTest, AFailedJobIsReportedACancelledOneSaysNothingAndWithoutAPrinterPrintIsGrayed) {
  const ProgramState state = ChartState();
  ChartWindowWidget widget(state, ChartKind::Numbers, printing());
  // Set after the window was built: the services hold the address of the printer, so the change
  // reaches the next job.
  printer.beginFailure = "The printer is out of paper.";
  MenuItem(widget, kPrintPictureText)->trigger();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text,
            "Cannot print \"" + widget.view().title() + "\".\n\nThe printer is out of paper.");
  EXPECT_EQ(messages.shown()[0].caption, "Not Printed");
  EXPECT_EQ(messages.shown()[0].style, kStyleExclamation);
  EXPECT_EQ(messages.shown()[0].owner, static_cast<QWidget*>(&widget));

  // The failure has to be cleared first, or the second job would fail at its beginning and not get
  // as far as being cancelled.
  printer.beginFailure.clear();
  printer.cancelAfterPage = 1;
  MenuItem(widget, kPrintPictureText)->trigger();
  // The failed job is recorded as well, which makes the cancelled one number 1 in the list.
  ASSERT_EQ(printer.jobs.size(), 2u);
  EXPECT_EQ(printer.jobs[1].result.outcome, PrintOutcome::Cancelled);
  // Still the single message of the failed job: cancelling added none.
  EXPECT_EQ(messages.shown().size(), 1u);

  ChartWindowWidget unprinted(state, ChartKind::Numbers, services());
  PastPerformanceWidget past(state, {messages, files});
  for (QWidget* window : {static_cast<QWidget*>(&unprinted), static_cast<QWidget*>(&past)}) {
    QAction* print = MenuItem(*window, kPrintPictureText);
    EXPECT_FALSE(print->isEnabled());
    // Triggering a disabled action has no effect in Qt, so the number of jobs stays at 2.
    print->trigger();
  }
  EXPECT_EQ(printer.jobs.size(), 2u);
}

TEST(PickOptionsWidget, TemplatesShowTheRecordAndOkFollowsTheModel) {
  ProgramState state = StateWith(6, 49, false, {Draw({1, 2, 3, 4, 5, 6}), Draw({1, 2, 3, 4, 5, 6}),
                                               Draw({1, 2, 3, 4, 5, 6})});
  state.coldPick = state.statistics;
  // Mode 1 stands for pairs and 0 for numbers, as the checked button and the mode after an
  // accepted OK show.
  state.coldPick.mode = 1;
  FakeClipPlayer clips;

  PickOptionsWidget cold(PickOptionsDialog::ForColdPick(state, clips));
  EXPECT_EQ(cold.windowTitle(), "Select Cold Pick Options");
  EXPECT_EQ(cold.radio(kNumbersRadioId)->text(), "&Use Least Occuring Numbers");
  EXPECT_EQ(cold.radio(kPairsRadioId)->text(), "Use &Least Occuring Pairs");
  EXPECT_TRUE(cold.radio(kPairsRadioId)->isChecked());
  // A button the dialog does not have is returned as null, so this tells absent from merely
  // unchecked.
  EXPECT_EQ(cold.radio(kBonusYesRadioId), nullptr);
  EXPECT_EQ(cold.edit(kEndDateEditId)->text(), "12/28/20");
  EXPECT_EQ(cold.edit(kStartDateEditId)->maxLength(), 8);
  cold.show();
  QTest::mouseClick(cold.radio(kNumbersRadioId), Qt::LeftButton);
  // The same date twice: refused, silently, and the dialog stays.
  cold.edit(kEndDateEditId)->setText("12/26/20");
  cold.edit(kStartDateEditId)->setText("12/26/20");
  // Tells whether the label would show along with the dialog, leaving aside whether the dialog
  // itself is on screen.
  EXPECT_FALSE(cold.refusalLabel()->isVisibleTo(&cold));
  EXPECT_EQ(cold.edit(kEndDateEditId)->placeholderText(), "MM/DD/YY");
  cold.okButton()->click();
  EXPECT_EQ(cold.result(), 0);
  // The button for numbers is already clicked, but the record keeps mode 1: choices reach it only
  // with an accepted OK.
  EXPECT_EQ(state.coldPick.mode, 1);
  EXPECT_TRUE(cold.refusalLabel()->isVisibleTo(&cold)) << "a refused OK says why";
  EXPECT_EQ(cold.refusalLabel()->text(), "The end date must come after the start date.");
  // One day after the start date of 12/26/20 is enough for the range to be accepted.
  cold.edit(kEndDateEditId)->setText("12/27/20");
  cold.okButton()->click();
  EXPECT_EQ(cold.result(), QDialog::Accepted);
  EXPECT_EQ(state.coldPick.mode, 0);
  // The fields of the date are in the order year, day, month, so this is 12/27/20.
  EXPECT_EQ(state.coldPick.endDate, (DrawDate{20, 27, 12}));

  PickOptionsWidget stats(PickOptionsDialog::ForStatistics(state, clips));
  EXPECT_EQ(stats.objectName(), "992");
  EXPECT_EQ(stats.radio(kNumbersRadioId), nullptr);
  EXPECT_TRUE(stats.radio(kBonusNoRadioId)->isChecked());
  stats.show();
  QTest::mouseClick(stats.radio(kBonusYesRadioId), Qt::LeftButton);
  stats.cancelButton()->click();
  // Yes was chosen before the cancel, so a value still at 0 shows that the choice was dropped.
  EXPECT_EQ(state.useBonus, 0);
}

}  // namespace
}  // namespace pelmora
