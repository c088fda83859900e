// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window on screen: a QMainWindow whose central widget is an MDI
// area painted with the background tiles, the menu bar built from the menu
// model, the ticket window as a subwindow, and the dialogs of the commands.
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "analysis/random.h"
#include "platform/file_dialog.h"
#include "platform/help_viewer.h"
#include "platform/message_box.h"
#include "platform/printer_qt.h"
#include "platform/processing_dialog.h"
#include "shell/analysis_windows_widget.h"
#include "shell/main_frame.h"
#include "shell/menu_model.h"
#include "common/program_state.h"
#include "shell/sound.h"
#include "history/history_window_widget.h"
#include "tickets/ticket_filters.h"
#include "tickets/ticket_window_widget.h"

class QAction;
class QMdiArea;

namespace pelmora {

// Waits until the clock of whole seconds has advanced by `seconds`, handling
// events meanwhile.
void WaitWholeSeconds(int seconds);

// The desktop rectangle of the primary screen.
DesktopRect PrimaryDesktop();

class MainFrameWidget final : public QMainWindow, public MainFrameWindows {
  Q_OBJECT

 public:
  struct Services {
    MessageBox& messages;
    FileDialog& files;
    HelpViewer& help;
    Sound& sound;
    ProcessingDialog& processing;
    RandomGenerator& random;
    Clock& clock;
    // The printer of the window; when none is given the window makes its own.
    Printer* printer = nullptr;
  };

  // Builds the menu, opens the sound file, takes the default placement and
  // reads the settings, which may replace it.
  MainFrameWidget(ProgramState& state, Services services, QWidget* parent = nullptr);
  ~MainFrameWidget() override;

  // The start-up logo centred on the desktop while the start-up tune plays,
  // or for `waitThreeSeconds` with sound off.
  void ShowStartupLogo(const std::function<void()>& waitThreeSeconds);
  // Once the window is shown: restores the previous run.
  void SetupWindow();

  MainFrame& frame() { return frame_; }
  MenuState& menuState() { return menu_; }
  QAction* action(int id) const;
  QMdiArea* area() const { return area_; }
  QMdiSubWindow* ticketSubWindow() const { return ticketSub_; }
  TicketWindowWidget* ticketWindow() const { return ticket_; }
  QMdiSubWindow* historySubWindow() const { return historySub_; }
  HistoryWindowWidget* historyWindow() const { return history_; }
  // The printer the window made, when it was given none.
  QtPrinter* ownPrinter() const { return ownPrinter_.get(); }

  // --- MainFrameWindows ---------------------------------------------------
  WindowHandle Handle() override { return static_cast<QWidget*>(this); }
  Rect ClientRect() override;
  void CreateTicketWindow(const std::string& caption, const ChildPlacement& placement) override;
  void DestroyTicketWindow() override;
  void SetTicketCaption(const std::string& caption) override;
  void RepaintTicketWindow() override;
  bool RunWheelCatalog() override;
  bool RunWheelNumbers(int need, const std::string& numbersInLottoText) override;
  std::vector<int16_t> WheelKeyNumbers() override { return wheelKeys_; }
  std::optional<SecondDrumChoice> WheelSecondDrum() override { return wheelSecondDrum_; }
  bool RunTicketNumbers(int pickSize, const std::string& numbersInLottoText) override;
  int RunWinningNumbers(int kind, int highest) override;
  bool RunInsertBonus() override;
  void ShowAbout() override;
  void Quit() override;
  void ClosePastPerformanceWindow() override;
  void CloseAnalysisWindows() override;

  // The chart, table and past-performance windows and the options dialogs.
  AnalysisWindowsWidget& analysisWindows() { return *analysis_; }
  void CreateHistoryWindow(const std::string& caption, const ChildPlacement& placement) override;
  void DestroyHistoryWindow() override;
  void HistoryTableChanged() override;
  bool RunCreateDatabase(CreateDatabaseDialog& dialog) override;
  bool RunDatabaseChooser(DatabaseChooserDialog& dialog) override;
  void RunDeleteDrawing(DeleteDrawingDialog& dialog) override;

 signals:
  // The close question was answered yes and the window closed.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenuBar();
  // Command 107: the import flow over the import dialogs on screen.
  void ImportWheelingTable();
  void ShowMenuState(int id);
  void KeepPlacement();

  ProgramState& state_;
  Services services_;
  std::unique_ptr<QtPrinter> ownPrinter_;
  MenuState menu_;
  MainFrame frame_;
  QMdiArea* area_ = nullptr;
  std::map<int, QAction*> actions_;
  QPointer<QMdiSubWindow> ticketSub_;
  QPointer<TicketWindowWidget> ticket_;
  // The filters last accepted in the Filters dialog: Quick in Enter
  // Tickets Manually picks only tickets that pass them.
  TicketFilters filters_;
  std::vector<int16_t> wheelKeys_;
  std::optional<SecondDrumChoice> wheelSecondDrum_;
  // The filter game of the open ticket set or of a pick size: the game's
  // highest number and the open database's drawings when it suits.
  FilterGame FiltersGame(int pick) const;
  // Options, Filters...: true when OK kept new filters.
  bool EditFilters();
  void FilterTickets();
  QPointer<QMdiSubWindow> historySub_;
  QPointer<HistoryWindowWidget> history_;
  bool closing_ = false;
  // Last, so that it goes before the menu state it updates.
  std::unique_ptr<AnalysisWindowsWidget> analysis_;
};

}  // namespace pelmora
