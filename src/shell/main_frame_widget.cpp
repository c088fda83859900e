// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/main_frame_widget.h"

#include "tickets/ticket_listing.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <ctime>

#include "history/database_dialogs_widget.h"
#include "analysis/insert_bonus_widget.h"
#include "analysis/winning_numbers_widget.h"
#include "common/file_io.h"
#include "history/import_drawings_widget.h"
#include "printing/analysis_printout.h"
#include "platform/canvas_qt.h"
#include "platform/resources_qt.h"
#include "shell/settings.h"
#include "tickets/ticket_numbers_widget.h"
#include "analysis/pattern_window_widget.h"
#include "tickets/filter_dialog_widget.h"
#include "tickets/filter_result_widget.h"
#include "tickets/filtered_wheel.h"
#include "tickets/ticket_odds_widget.h"
#include "tickets/ticket_window_widget.h"
#include "wheels/import_wheel.h"
#include "wheels/import_wheel_widget.h"
#include "wheels/wheel_catalog_widget.h"
#include "wheels/wheel_numbers_widget.h"
#include "platform/dialog_look_qt.h"

namespace pelmora {

namespace {

// QString::fromStdString reads the bytes as UTF-8, so the captions and file names that pass
// through here have to be UTF-8 too.
QString Text(const std::string& text) { return QString::fromStdString(text); }

const char* const kProgramIcon = ":/pictures/icon0.png";
const char* const kHistoryIcon = ":/pictures/icon1.png";
const char* const kLogoPicture = ":/pictures/1102.png";

// The client area: the background tiles from its top-left corner over a
// rectangle the size of the desktop, whatever part is being repainted.
class BackgroundArea final : public QMdiArea {
 public:
  using QMdiArea::QMdiArea;

 protected:
  // The plain fill comes first because PaintMainBackground draws nothing when its picture is
  // missing; without the fill the area would then keep stale pixels. The painter has to open on
  // viewport(), since a QMdiArea is a scroll area and shows its contents there.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().window());
    QtCanvas canvas(painter);
    const DesktopRect desktop = PrimaryDesktop();
    PaintMainBackground(canvas, {desktop.right - desktop.left, desktop.bottom - desktop.top});
  }
};

// Walks the menu model recursively: a popup becomes a submenu filled by the same function, and
// each command's action is stored under its id. The map holds one action per id and BuildMenuBar
// connects only what is in the map, so a command id has to appear just once in all the menus.
void AddEntries(QMenu* menu, const std::vector<MenuEntry>& entries, std::map<int, QAction*>& actions) {
  for (const MenuEntry& entry : entries) {
    switch (entry.kind) {
      case MenuEntry::Kind::Separator: menu->addSeparator(); break;
      case MenuEntry::Kind::Popup: AddEntries(menu->addMenu(Text(entry.text)), entry.items, actions); break;
      case MenuEntry::Kind::Command: {
        QAction* action = menu->addAction(Text(entry.text));
        // The id doubles as the object name, so an action can also be found by its number through
        // Qt's object tree.
        action->setObjectName(QString::number(entry.id));
        // Only the two sound commands carry a mark. ShowMenuState skips the mark for actions that
        // are not checkable, so another command with a mark in the model has to be added here as
        // well.
        if (entry.id == kCmdSound || entry.id == kCmdNoSound) action->setCheckable(true);
        actions[entry.id] = action;
        break;
      }
    }
  }
}

// About: the logo as a framed picture button, the version centred, OK.
class AboutDialog final : public QDialog {
 public:
  explicit AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(kAboutCaption);
    auto* picture = new QPushButton(this);
    picture->setObjectName("102");
    const QPixmap logo(kLogoPicture);
    // Without the picture the button stays, just without an icon, and the dialog still works.
    if (!logo.isNull()) {
      picture->setIcon(QIcon(logo));
      picture->setIconSize(logo.size());
    }
    // The picture is a button only for its frame: it has no click handler, and without focus it
    // stays out of the Tab order and leaves the keyboard to OK.
    picture->setFocusPolicy(Qt::NoFocus);
    auto* version = new QLabel(kAboutText, this);
    version->setAlignment(Qt::AlignCenter);
    auto* licence = new QLabel(kAboutLicenceText, this);
    licence->setObjectName("licence");
    licence->setAlignment(Qt::AlignCenter);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(version);
    layout->addWidget(licence);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    MakeFixedSizeDialog(*this);
  }
};

}  // namespace

// Counts ticks of the whole-second clock, so the wait is up to a second shorter than asked. Called
// with 3 at 10.9 s, time() gives 10, the end is 13, and the loop stops after about 2.1 s. Zero or
// a negative count returns at once. Events are processed meanwhile so that windows still paint,
// and the short sleep keeps the loop from using a whole processor core.
void WaitWholeSeconds(int seconds) {
  const std::time_t end = std::time(nullptr) + seconds;
  while (std::time(nullptr) < end) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(20);
  }
}

// Right and bottom lie one past the last pixel, so right - left is the width. They are computed
// from the size because QRect::right() is one less: a screen 1920 wide at 0 gives 1920 here, where
// r.right() would give 1919. Without a screen, a 640 by 480 desktop stands in.
DesktopRect PrimaryDesktop() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {0, 0, 640, 480};
  const QRect r = screen->geometry();
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// The frame gets a raw printer pointer: the caller's printer, or the one ownPrinter_ holds when
// the caller gave none. ownPrinter_ therefore has to be initialised before frame_, and that
// follows the order in which the class declares its members, not the order of this list. The same
// choice of printer is repeated wherever a child window can print.
MainFrameWidget::MainFrameWidget(ProgramState& state, Services services, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      services_(services),
      ownPrinter_(services.printer ? nullptr : std::make_unique<QtPrinter>(services.files, services.messages, state.programFolder)),
      frame_(state, menu_,
             MainFrame::Services{services.messages, services.files, services.help, services.sound,
                                 services.printer ? services.printer : ownPrinter_.get()},
             *this) {
  // Comes before the first icon is loaded, since the ":/" paths name Qt resources.
  RegisterResources();
  setWindowTitle(kMainWindowTitle);
  setWindowIcon(QIcon(kProgramIcon));
  // Every window of the program carries its icon: dialogs, message boxes,
  // file dialogs and the help window too.
  UseProgramIcon();
  area_ = new BackgroundArea(this);
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setCentralWidget(area_);
  BuildMenuBar();
  frame_.SetCommandHandler(kCmdImportWheelingTable, [this] { ImportWheelingTable(); });
  // The handlers installed below use analysis_ without a null check, so it has to exist before any
  // of those commands can run.
  analysis_ = std::make_unique<AnalysisWindowsWidget>(
      state_, menu_, *area_, *this,
      AnalysisWindowsWidget::Services{services_.messages, services_.files, services_.processing, services_.sound,
                                      services_.printer ? services_.printer : ownPrinter_.get()});
  for (ChartKind kind : {ChartKind::Numbers, ChartKind::Pairs, ChartKind::Skipping, ChartKind::Bonus,
                         ChartKind::Cluster}) {
    // The kind is captured by value; the loop variable is gone by the time the command runs.
    frame_.SetCommandHandler(ChartCommand(kind), [this, kind] { analysis_->OpenChart(kind); });
  }
  for (ChartKind kind : {ChartKind::Numbers, ChartKind::Skipping}) {
    frame_.SetCommandHandler(SecondDrumCommand(kind), [this, kind] { analysis_->OpenSecondDrumChart(kind); });
  }
  frame_.SetCommandHandler(kCmdPastPerformance, [this] { analysis_->OpenPastPerformance(); });
  for (int id : {kCmdHotPick, kCmdColdPick, kCmdStatisticsOptions}) {
    frame_.SetCommandHandler(id, [this, id] { analysis_->RunOptions(id); });
  }
  frame_.SetCommandHandler(kCmdFilters, [this] { EditFilters(); });
  frame_.SetCommandHandler(kCmdPatterns, [this] {
    // The pattern window counts over the open database, so the command ends with a message when
    // there is none.
    if (state_.databaseOpen == 0) {
      services_.messages.Show(this, kNoDatabaseText, kNoDatabaseCaption, kStyleExclamation);
      return;
    }
    PatternWindowWidget window(state_,
                               PatternWindowWidget::Services{
                                   services_.messages, services_.files,
                                   services_.printer ? services_.printer : ownPrinter_.get(),
                                   [this](const PatternTable& table, const std::string& rangeText) -> std::unique_ptr<Printout> {
                                     return std::make_unique<TablePrintout>(
                                         PatternTitle(table.kind),
                                         PatternPrintTable(table, state_.database.name, rangeText));
                                   }},
                               this);
    // Modal, so the window on the stack and the references its print callback holds stay valid
    // until exec returns.
    window.exec();
  });
  frame_.SetCommandHandler(kCmdImportDrawings, [this] {
    // The import adds to the table as the file holds it now, and writes
    // the file itself.
    frame_.RefreshOpenDatabase();
    const ImportDrawingsResult result = RunImportDrawings(state_, services_.files, services_.messages, services_.sound, this);
    if (result.openDatabaseChanged) {
      // Tells the frame that the file's new contents are the program's own, so the next save does
      // not take the import for a change by another program and ask about it.
      frame_.OpenDatabaseSaved();
      HistoryTableChanged();
    }
    // A new database made while none is open is opened, as the player
    // would open it next.
    if (!result.madeDatabase.empty() && state_.databaseOpen == 0) frame_.OpenDatabaseFile(BaseName(result.madeDatabase));
  });

  services_.sound.OpenSound(kSoundFileName);
  // The default goes in before the settings are read, so whatever ReadSettings leaves alone still
  // has a usable value.
  state_.placement = DefaultPlacement(PrimaryDesktop());
  ReadSettings(state_);
  move(state_.placement.x, state_.placement.y);
  // A stored size below 100 is raised to 100, so settings with a width of 0 still give a window
  // that can be seen and dragged. The stored values themselves are not altered here.
  resize(std::max(state_.placement.width, 100), std::max(state_.placement.height, 100));
}

// The handler captures this window. Removing it first keeps a late change in the menu model from
// reaching ShowMenuState while the members are being destroyed.
MainFrameWidget::~MainFrameWidget() { menu_.SetChangeHandler(nullptr); }

// Builds all the menus first, collecting their actions in actions_, and only then connects each
// action and copies its state from menu_. From then on the change handler passes later changes of
// the model to the matching action.
void MainFrameWidget::BuildMenuBar() {
  QMenuBar* bar = menuBar();
  // Keeps the bar inside the window on platforms with a system-wide menu bar, where the corner bar
  // below would have no place.
  bar->setNativeMenuBar(false);
  for (const MenuEntry& popup : MenuBar()) {
    QMenu* menu = new QMenu(Text(popup.text), this);
    AddEntries(menu, popup.items, actions_);
    if (popup.rightAligned) {
      // A bar of its own in the right corner keeps the popup at the end.
      auto* corner = new QMenuBar(bar);
      corner->setNativeMenuBar(false);
      corner->addMenu(menu);
      bar->setCornerWidget(corner, Qt::TopRightCorner);
    } else {
      bar->addMenu(menu);
    }
  }
  for (const auto& [id, action] : actions_) {
    // Qt flips a checkable action before it emits triggered. Clicking Sound while it is already on
    // clears its mark; ShowMenuState sets it again from menu_, and the command then changes the
    // model if there is something to change. setChecked does not emit triggered, so this does not
    // call itself.
    connect(action, &QAction::triggered, this, [this, id = id] {
      // A checkable item toggles itself; the model decides the marks.
      ShowMenuState(id);
      frame_.Command(id);
    });
    ShowMenuState(id);
  }
  menu_.SetChangeHandler([this](int id) { ShowMenuState(id); });
}

// Null for an id that is in no menu; ShowMenuState relies on this to ignore such ids.
QAction* MainFrameWidget::action(int id) const {
  const auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

void MainFrameWidget::ShowMenuState(int id) {
  QAction* a = action(id);
  if (!a) return;
  a->setEnabled(menu_.enabled(id));
  if (a->isCheckable()) a->setChecked(menu_.checked(id));
}

// Runs before the logo is otherwise drawn by an event loop, so it paints the splash itself with
// repaint and processEvents. When the picture is missing nothing is shown, but the start-up sound
// or wait still takes place.
void MainFrameWidget::ShowStartupLogo(const std::function<void()>& waitThreeSeconds) {
  const QPixmap logo(kLogoPicture);
  QLabel splash(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  if (!logo.isNull()) {
    splash.setPixmap(logo);
    splash.resize(logo.size());
    const Point at = LogoPosition(PrimaryDesktop(), {logo.width(), logo.height()});
    splash.move(at.x, at.y);
    splash.show();
    splash.repaint();
    QCoreApplication::processEvents();
  }
  StartupPause(state_, services_.sound, waitThreeSeconds);
  splash.hide();
}

void MainFrameWidget::SetupWindow() { frame_.SetupWindow(); }

// In the viewport's coordinates, which are also those of the subwindows' geometry. The edges are
// exclusive as in PrimaryDesktop, so halving the rectangle loses no pixel column to QRect's
// inclusive right edge.
Rect MainFrameWidget::ClientRect() {
  const QRect r = area_->viewport()->rect();
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Replaces an open ticket window rather than adding a second one. The subwindow owns the ticket
// widget and the area owns the subwindow; ticket_ and ticketSub_ only point at them and are
// cleared in DestroyTicketWindow.
void MainFrameWidget::CreateTicketWindow(const std::string& caption, const ChildPlacement& placement) {
  DestroyTicketWindow();
  ticket_ = new TicketWindowWidget(state_, services_.sound);
  auto* sub = new QMdiSubWindow(nullptr, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  sub->setWidget(ticket_);
  // Closing must not delete the subwindow behind the two pointers; only DestroyTicketWindow
  // disposes of it.
  sub->setAttribute(Qt::WA_DeleteOnClose, false);
  sub->setWindowTitle(Text(TicketWindowTitle(caption)));
  sub->setWindowIcon(QIcon(kProgramIcon));
  // Lets eventFilter catch the close box before the subwindow acts on it.
  sub->installEventFilter(this);
  area_->addSubWindow(sub);
  sub->setGeometry(placement.x, placement.y, placement.width, placement.height);
  sub->show();
  ticket_->setFocus();
  ticketSub_ = sub;
  // The captured subwindow is the ticket widget's parent, so it is alive whenever the signal
  // arrives. Its title is read at that moment and so follows a caption changed by Save As.
  connect(ticket_, &TicketWindowWidget::oddsRequested, this, [this, sub] {
    TicketOddsWidget odds(state_.ticketSet, sub->windowTitle().toStdString(), OddsStartingLotto(state_),
                          services_.messages, services_.printer ? services_.printer : ownPrinter_.get(), this,
                          &services_.processing);
    odds.exec();
  });
  connect(ticket_, &TicketWindowWidget::filterRequested, this, [this] { FilterTickets(); });
}

// Starts from 39 numbers for pick 5 and 49 for any other pick. An open database of the same kind
// supplies its recent drawings, and its own highest number if that lies from pick to 60. With pick
// 5, a database of 35 numbers gives 35; one of 69 leaves 39 but still gives its drawings. A
// database of another kind changes nothing.
FilterGame MainFrameWidget::FiltersGame(int pick) const {
  FilterGame game{pick, pick == 5 ? 39 : 49, {}};
  if (state_.databaseOpen != 0 && state_.database.kind == pick) {
    if (state_.database.numbersInLotto >= pick && state_.database.numbersInLotto <= 60)
      game.highest = state_.database.numbersInLotto;
    game.recent = RecentDrawings(state_.database, kMaxFilterLast);
  }
  return game;
}

// True only when the dialog ended with OK. Making a ticket set also keeps the edited filters but
// returns false, so FilterTickets does not go on to filter; cancelling leaves filters_ as it was.
bool MainFrameWidget::EditFilters() {
  // Over the open set's game and wheeled numbers, else over the open
  // database's game (pick 6 without either).
  const bool tickets = ticket_ != nullptr && state_.ticketSet.numbersPerTicket() >= 1;
  const TicketSet& set = state_.ticketSet;
  const int pick = tickets ? set.numbersPerTicket() : state_.databaseOpen != 0 ? state_.database.kind : 6;
  std::vector<int16_t> wheeled;
  // The count from the header is held to 0..60 before it bounds the copy: a header saying 75
  // copies the first 60 numbers, and a negative one copies none.
  if (tickets)
    wheeled.assign(set.chosenNumbers.begin(),
                   set.chosenNumbers.begin() + std::clamp<int>(set.header.numbersToWheel, 0, 60));
  FilterDialogWidget dialog(filters_, FiltersGame(pick), wheeled, state_.programFolder,
                            FilterDialogWidget::Services{services_.messages, services_.files}, this);
  // Without a ticket window the passing combinations may become the set.
  dialog.SetMakeAllowed(!frame_.ticketWindowOpen());
  const int end = dialog.exec();
  if (end != QDialog::Accepted && end != kFiltersMadeTicketSet) return false;
  filters_ = dialog.filters();
  if (end == kFiltersMadeTicketSet && !frame_.ticketWindowOpen()) {
    // The set is put in place before the window is built, because the window is made over state_.
    // Its path is emptied as the set does not come from a file.
    state_.ticketSet = dialog.madeSet();
    state_.ticketSet.path.clear();
    state_.ticketSet.modified = 0;
    frame_.BuildTicketWindow(kUntitledCaption);
    state_.ticketFileOpen = 1;
  }
  return end == QDialog::Accepted;
}

// Edits the filters first and stops unless they were accepted, then shows what they do to the open
// set. The ticket window is refreshed only if tickets were actually removed.
void MainFrameWidget::FilterTickets() {
  TicketSet& set = state_.ticketSet;
  const FilterGame game = FiltersGame(set.numbersPerTicket());
  if (!EditFilters()) return;
  FilterResultWidget result(set, filters_, game, this);
  result.exec();
  if (result.removed() && ticket_) ticket_->Refresh();
}

// Clears both pointers before touching the subwindow, so events set off by hiding or removing it
// find no ticket window. removeSubWindow gives up the area's ownership, which is why it must be
// deleted here, and deleteLater allows the call to come from the window's own event handling.
// Without a ticket window it does nothing.
void MainFrameWidget::DestroyTicketWindow() {
  if (!ticketSub_) return;
  QMdiSubWindow* sub = ticketSub_;
  ticketSub_ = nullptr;
  ticket_ = nullptr;
  sub->removeEventFilter(this);
  sub->hide();
  area_->removeSubWindow(sub);
  sub->deleteLater();
}

void MainFrameWidget::SetTicketCaption(const std::string& caption) {
  if (ticketSub_) ticketSub_->setWindowTitle(Text(TicketWindowTitle(caption)));
}

void MainFrameWidget::RepaintTicketWindow() {
  if (ticket_) ticket_->Refresh();
}

// Built like the ticket window, with the same ownership: the area holds the subwindow,
// DestroyHistoryWindow alone disposes of it, and its close box goes through eventFilter.
void MainFrameWidget::CreateHistoryWindow(const std::string& caption, const ChildPlacement& placement) {
  DestroyHistoryWindow();
  history_ = new HistoryWindowWidget(state_.database);
  auto* sub = new QMdiSubWindow(nullptr, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  sub->setWidget(history_);
  sub->setAttribute(Qt::WA_DeleteOnClose, false);
  sub->setWindowTitle(Text(caption));
  sub->setWindowIcon(QIcon(kHistoryIcon));
  sub->installEventFilter(this);
  area_->addSubWindow(sub);
  sub->setGeometry(placement.x, placement.y, placement.width, placement.height);
  sub->show();
  historySub_ = sub;
}

// Same order as DestroyTicketWindow, for the same reasons: pointers first, then the filter, then
// removal and a delayed deletion.
void MainFrameWidget::DestroyHistoryWindow() {
  if (!historySub_) return;
  QMdiSubWindow* sub = historySub_;
  historySub_ = nullptr;
  history_ = nullptr;
  sub->removeEventFilter(this);
  sub->hide();
  area_->removeSubWindow(sub);
  sub->deleteLater();
}

void MainFrameWidget::HistoryTableChanged() {
  if (history_) history_->Refresh();
  // The cluster chart and the ranges read the table at every repaint.
  if (analysis_) analysis_->TableChanged();
}

bool MainFrameWidget::RunCreateDatabase(CreateDatabaseDialog& dialog) {
  CreateDatabaseWidget widget(dialog, services_.help, this);
  return widget.exec() == QDialog::Accepted;
}

bool MainFrameWidget::RunDatabaseChooser(DatabaseChooserDialog& dialog) {
  DatabaseChooserWidget widget(dialog, services_.help, this);
  return widget.exec() == QDialog::Accepted;
}

void MainFrameWidget::RunDeleteDrawing(DeleteDrawingDialog& dialog) {
  DeleteDrawingWidget widget(dialog, services_.help, this);
  widget.exec();
}

bool MainFrameWidget::RunWheelCatalog() {
  WheelCatalogWidget dialog(state_, services_.sound, services_.help, this);
  // Make Wheel may keep its guarantee over the drawings a filter file or
  // Options > Filters... keeps, in the game Options > Filters... counts in.
  MakeWheelFilterSource filters = WheelFilterSource(filters_, [this](int pick) { return FiltersGame(pick); });
  filters.files = &services_.files;
  filters.folder = state_.programFolder;
  dialog.SetMakeFilters(std::move(filters));
  return dialog.exec() == QDialog::Accepted;
}

bool MainFrameWidget::RunWheelNumbers(int need, const std::string& numbersInLottoText) {
  PickServices picks{services_.messages, services_.random, services_.clock, services_.processing, this};
  WheelNumbersWidget dialog(state_, services_.sound, picks, need, numbersInLottoText, this);
  // Cleared before the dialog runs, so a cancelled dialog leaves no key numbers or second-drum
  // choice from an earlier wheel to be put on the next tickets.
  wheelKeys_.clear();
  wheelSecondDrum_.reset();
  const bool accepted = dialog.Run() == QDialog::Accepted;
  if (accepted) wheelKeys_ = dialog.keyNumbers();
  if (accepted) wheelSecondDrum_ = dialog.model().secondDrum();
  return accepted;
}

bool MainFrameWidget::RunTicketNumbers(int pickSize, const std::string& numbersInLottoText) {
  PickServices picks{services_.messages, services_.random, services_.clock, services_.processing, this};
  picks.filters = &filters_;
  // Empty unless a database of the same pick size is open; see FiltersGame.
  picks.recentDrawings = FiltersGame(pickSize).recent;
  TicketNumbersWidget dialog(state_, services_.sound, picks, services_.help, pickSize, numbersInLottoText, this);
  return dialog.Run() == QDialog::Accepted;
}

int MainFrameWidget::RunWinningNumbers(int kind, int highest) {
  PickServices picks{services_.messages, services_.random, services_.clock, services_.processing, this};
  WinningNumbersWidget dialog(state_, services_.sound, picks, services_.messages, kind, highest,
                              DateText(services_.clock.NowSeconds()), this);
  // The dialog's result goes back unchanged, since the frame tells 1, 14 and 2 apart; turning it
  // into a yes or no would lose the Update Database case.
  return dialog.Run();
}

bool MainFrameWidget::RunInsertBonus() {
  PickServices picks{services_.messages, services_.random, services_.clock, services_.processing, this};
  InsertBonusWidget dialog(state_, services_.sound, picks, services_.help, this);
  return dialog.Run();
}

void MainFrameWidget::ImportWheelingTable() {
  QtImportDialogRunner dialogs(services_.help, this);
  ImportWheel(state_, {dialogs, services_.files, services_.messages, services_.sound, services_.processing});
}

void MainFrameWidget::ShowAbout() {
  AboutDialog dialog(this);
  dialog.exec();
}

void MainFrameWidget::Quit() {
  // Set before close(), so closeEvent accepts at once instead of asking the close question a
  // second time.
  closing_ = true;
  close();
}

void MainFrameWidget::ClosePastPerformanceWindow() { analysis_->ClosePastPerformance(); }

void MainFrameWidget::CloseAnalysisWindows() { analysis_->CloseAll(); }

// Closing by the window's own close box reaches this with closing_ still false, so the frame asks
// its close question here. A refusal leaves the window open and closing_ false, and the next
// attempt asks again. After acceptance the flag stays set, so a repeated close event does not ask.
void MainFrameWidget::closeEvent(QCloseEvent* event) {
  if (!closing_ && !frame_.CanClose()) {
    event->ignore();
    return;
  }
  closing_ = true;
  event->accept();
  emit closed();
}

// Records only the normal placement. Maximising a window of 800 by 600 keeps 800 by 600 in the
// state, so the next run does not open a normal window of screen size. The hidden window is
// skipped too, which keeps early geometry events from replacing the placement read from the
// settings. x() and y() include the window frame while width() and height() do not, matching
// move() and resize() in the constructor.
void MainFrameWidget::KeepPlacement() {
  if (isMinimized() || isMaximized() || isFullScreen() || !isVisible()) return;
  state_.placement = {x(), y(), width(), height()};
}

void MainFrameWidget::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  KeepPlacement();
}

void MainFrameWidget::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  KeepPlacement();
}

// Holds back the close of either subwindow and runs the matching frame command instead, so a "no"
// leaves the window untouched. The command is delayed to the next turn of the event loop because
// it may destroy the very subwindow whose close event is being handled here.
bool MainFrameWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ticketSub_ && event->type() == QEvent::Close) {
    // The ticket window's own close box asks the same question as Close.
    event->ignore();
    QTimer::singleShot(0, this, [this] { frame_.CloseTicketFile(); });
    return true;
  }
  if (watched == historySub_ && event->type() == QEvent::Close) {
    // The history window's own close box closes the database as Close DataBase does.
    event->ignore();
    QTimer::singleShot(0, this, [this] { frame_.CloseDatabase(); });
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace pelmora
