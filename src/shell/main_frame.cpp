// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/main_frame.h"

#include <algorithm>
#include <optional>
#include <numeric>

#include "common/file_io.h"
#include "common/file_lock.h"
#include "common/refusal_texts.h"
#include "common/text_format.h"
#include "analysis/winning_numbers_dialog.h"
#include "history/draw_database.h"
#include "history/game_layout.h"
#include "printing/report_printout.h"
#include "history/history_window.h"
#include "history/winning_draw.h"
#include "common/draw_date.h"
#include "common/sound_clips.h"
#include "tickets/ticket_bonus.h"
#include "tickets/ticket_file.h"
#include "tickets/ticket_listing.h"
#include "tickets/ticket_numbers_dialog.h"
#include "wheels/expand_wheel.h"
#include "wheels/key_numbers.h"
#include "wheels/wheel_numbers_dialog.h"
#include "wheels/wheel_table.h"

namespace pelmora {

// Runs the main window's commands: it opens, saves, prints and closes one ticket set and one
// drawing database, and keeps menu, settings flags and child windows in step with them. Command
// sends an id to a method, which asks through windows_ or services_, changes state_ and then
// builds or repaints a window. Database writes go through SaveOpenDatabase, apart from a newly
// created file, and compare the file's stamp with the one last noted, so that another program's
// changes are noticed. Closing has two stages: a CanClose method asks and clears state, and a
// Destroy method removes the window.
ChildPlacement TicketWindowPlacement(const Rect& client) {
  return {client.left, client.top, (client.right - client.left) / 2, client.bottom - client.top};
}

// Takes the right half beside the ticket window. Both use the same rounded half, so an odd width
// leaves one column free: for 801 the tickets cover 0 to 399 and the history 400 to 799.
ChildPlacement HistoryWindowPlacement(const Rect& client) {
  const int half = (client.right - client.left) / 2;
  return {client.left + half, client.top, half, client.bottom - client.top};
}

// The result is relative to the desktop's own corner, as left and top are not added. A desktop
// 1000 wide and a logo 301 wide give 500 - 150 = 350; a logo larger than the desktop gives a
// negative position.
Point LogoPosition(const DesktopRect& desktop, Extent logo) {
  return {(desktop.right - desktop.left) / 2 - logo.width / 2,
          (desktop.bottom - desktop.top) / 2 - logo.height / 2};
}

void PaintMainBackground(Canvas& canvas, Extent desktop) {
  const Extent tile = canvas.BitmapSize(kBitmapBackground);
  // A missing or empty bitmap must stop here, since a step of zero would keep the loops below from
  // ever ending.
  if (tile.width <= 0 || tile.height <= 0) return;
  // The last row and column may reach past the edge so that no strip stays bare: a tile 100 wide
  // on 250 is drawn at 0, 100 and 200.
  for (int y = 0; y < desktop.height; y += tile.height) {
    for (int x = 0; x < desktop.width; x += tile.width) canvas.DrawBitmap(x, y, kBitmapBackground);
  }
}

// With sound on, the clip is started instead of the wait. An empty waitThreeSeconds means no pause
// at all.
void StartupPause(const ProgramState& state, ClipPlayer& clips,
                  const std::function<void()>& waitThreeSeconds) {
  if (state.soundOn != 0) {
    clips.PlayClip(ClipStartup);
  } else if (waitThreeSeconds) {
    waitThreeSeconds();
  }
}

// Takes the front record as the newest, so the database must be sorted newest first before the
// call. An empty database leaves the winning numbers as they were.
void AdoptNewestDrawing(ProgramState& state) {
  const DrawDatabase& db = state.database;
  if (db.draws.empty()) return;
  const DrawRecord& newest = db.draws.front();
  // kind comes from the database, so it is held within the record's array before it decides which
  // numbers are read.
  const int kind = std::clamp<int>(db.kind, 0, static_cast<int>(newest.numbers.size()));
  for (size_t i = 0; i < state.winningDraw.numbers.size(); ++i) {
    // Places past the game's count are set to zero, so that nothing stays from a game with more
    // numbers. With kind 5 the first five are copied and the rest cleared.
    state.winningDraw.numbers[i] = static_cast<int>(i) < kind ? newest.numbers[i] : 0;
  }
  state.winningDraw.bonus = db.hasBonus != 0 ? newest.bonus : 0;
  // A game's second drum too, so that its tickets show their tiers.
  state.winningDraw.extra = db.game.hasExtra() ? newest.extra : std::array<int16_t, kMaxExtraNumbers>{};
}

MainFrame::MainFrame(ProgramState& state, MenuState& menu, Services services, MainFrameWindows& windows)
    : state_(state), menu_(menu), services_(services), windows_(windows) {}

// At this point the two open flags say what to bring back, not what is on the screen. The restore
// methods build the windows or, when the file cannot be read, clear the flag.
void MainFrame::SetupWindow() {
  if (state_.soundOn != 0) {
    SoundOn();
  } else {
    NoSound();
  }
  if (state_.databaseOpen != 0) RestoreDatabase();
  if (state_.ticketFileOpen != 0) RestoreTicketFile();
}

void MainFrame::RestoreDatabase() {
  // The saved ranges are copied first because opening the file ends in BuildHistoryWindow, which
  // sets the ranges to the whole database.
  const PickOptions savedHot = state_.hotPick;
  const PickOptions savedCold = state_.coldPick;
  const StatsOptions savedStatistics = state_.statistics;

  // A database that cannot be read is not shown under its name: the player
  // is told why, and the program goes on as if none had been named.
  if (!OpenDatabaseFile(state_.database.fileName)) {
    state_.databaseOpen = 0;
    return;
  }
  // Saved options return only when their end date is later than their start date; otherwise the
  // range over the whole database stays.
  const auto putBack = [](PickOptions& options, const PickOptions& saved) {
    if (IsLater(saved.endDate, saved.startDate)) options = saved;
  };
  putBack(state_.hotPick, savedHot);
  putBack(state_.coldPick, savedCold);
  putBack(state_.statistics, savedStatistics);
}

// Reads into a record of its own, so a failed read leaves the open database, the menu and the
// windows untouched. It returns false only after the player has been told why.
bool MainFrame::OpenDatabaseFile(const std::string& fileName) {
  DrawDatabase loaded;
  loaded.folder = state_.database.folder;
  loaded.fileName = fileName;
  FileStamp stamp;
  if (Status read = ReadDatabase(loaded, state_.programFolder, &stamp); !read) {
    ShowWarning(read.reason(), kDatabaseNotOpenedCaption);
    return false;
  }
  state_.database = std::move(loaded);
  DatabaseOpened(menu_, state_);
  // The window shows the drawings newest first; the file stays as it was
  // until the player changes the table.
  SortNewestFirst(state_.database);
  // Must follow the sort: the noted copy then has the same order as the drawings in memory, and
  // the sorting does not count as a change.
  NoteDatabaseOnDisk(stamp);
  BuildHistoryWindow();
  if (!state_.database.draws.empty()) {
    AdoptNewestDrawing(state_);
    state_.winningNumbersEntered = 1;
    // New results for an open ticket set are announced as entered ones are.
    state_.resultsAnnounced = 0;
  }
  RepaintTicketWindow();
  return true;
}

// Sets historyWindowOpen_, which the other database methods test before they act. The ranges are
// reset here, so a caller that wants to keep them must save them first.
void MainFrame::BuildHistoryWindow() {
  windows_.CreateHistoryWindow(state_.database.fileName, HistoryWindowPlacement(windows_.ClientRect()));
  historyWindowOpen_ = true;
  HistoryWindowBuilt(menu_, state_);
  SetRangesToWholeDatabase(state_);
}

// More than a question: when the answer is yes, the analysis windows and the history window are
// already gone on return. With no history window it agrees at once.
bool MainFrame::HistoryWindowCanClose() {
  if (!historyWindowOpen_) return true;
  if (!windows_.HistoryWindowCanClose()) return false;
  DrawDatabase& db = state_.database;
  if (db.changed != 0) {
    // Every change was written when it was made; what is left is a change
    // whose write failed. It stays in memory unless the player chooses to
    // lose it.
    const Status written = SaveOpenDatabase();
    // The player is asked only when the new attempt to save has failed. Any answer but Yes keeps
    // the window, and the change stays marked as unsaved.
    if (!written && services_.messages.Show(windows_.Handle(), Format("%s\n\nClose Anyway ?", written.reason().c_str()),
                                            kDatabaseNotSavedCaption, kStyleYesNoExclamation) != kAnswerYes) {
      return false;
    }
  }
  // The analysis windows draw from the open database, so they go before the history window and
  // before the flags are cleared.
  windows_.CloseAnalysisWindows();
  HistoryWindowAgreesToClose(menu_, state_);
  state_.frequencyWindowOpen = 0;
  state_.skippingWindowOpen = 0;
  state_.pairsWindowOpen = 0;
  state_.pastPerformanceWindowOpen = 0;
  DestroyHistoryWindow();
  return true;
}

// Sets the baseline for later saves: nothing unsaved, the stamp of the file, and a full copy of
// the drawings. The three belong together and must describe the same contents, because
// CarryChangesIntoFile works out the player's changes from that copy.
void MainFrame::NoteDatabaseOnDisk(const FileStamp& stamp) {
  state_.database.changed = 0;
  databaseStamp_ = stamp;
  databaseOnDisk_ = state_.database.draws;
}

// Despite its name it writes nothing. It reads the file as it is now, merges the changes made in
// memory since the baseline into those drawings, and leaves the result in state_.database for
// SaveOpenDatabase to write.
Status MainFrame::CarryChangesIntoFile(const std::string& path) {
  DrawDatabase& db = state_.database;
  DrawDatabase disk;
  disk.folder = db.folder;
  disk.fileName = db.fileName;
  if (Status read = ReadDatabase(disk, state_.programFolder); !read) return read;
  // Tested before anything in memory is replaced, so drawings of another game are refused and the
  // open database keeps its own.
  if (disk.kind != db.kind || disk.numbersInLotto != db.numbersInLotto || disk.hasBonus != db.hasBonus) {
    return Status::Fail(DatabaseIsAnotherGame(path));
  }
  db.name = disk.name;
  db.draws = CarryChanges(databaseOnDisk_, db.draws, disk.draws);
  return Status::Ok();
}

Status MainFrame::SaveOpenDatabase() {
  DrawDatabase& db = state_.database;
  // Set first and cleared only by NoteDatabaseOnDisk after a good write. Each early return below
  // therefore leaves the change marked, so that HistoryWindowCanClose tries again and
  // RefreshOpenDatabase does not read over it.
  db.changed = 1;
  const std::string path = DatabasePath(db, state_.programFolder);
  // The lock lives until the method returns, so the stamp check, the merge and the write all
  // happen under it.
  FileLock lock;
  if (Status locked = LockForChange(path, lock); !locked) return locked;
  const FileStamp now = StampOfFile(path);
  // A file that no longer exists is written anew without a question. When another program changed
  // it, Yes writes the drawings in memory over it; any other answer merges the changes into the
  // file's drawings first.
  if (now.exists && now != databaseStamp_ &&
      services_.messages.Show(windows_.Handle(), DatabaseChangedOnDisk(path), kChangedOnDiskCaption,
                              kStyleYesNoExclamation) != kAnswerYes) {
    if (Status carried = CarryChangesIntoFile(path); !carried) return carried;
  }
  FileStamp written;
  if (Status saved = WriteDatabase(db, state_.programFolder, &written); !saved) return saved;
  NoteDatabaseOnDisk(written);
  return Status::Ok();
}

// Takes over what another program wrote, without asking. It does so only while nothing in memory
// is unsaved, since the drawings read from the file replace those in memory.
void MainFrame::RefreshOpenDatabase() {
  DrawDatabase& db = state_.database;
  if (!historyWindowOpen_ || db.changed != 0) return;
  const std::string path = DatabasePath(db, state_.programFolder);
  const FileStamp now = StampOfFile(path);
  if (!now.exists || now == databaseStamp_) return;
  DrawDatabase disk;
  disk.folder = db.folder;
  disk.fileName = db.fileName;
  // The stamp is taken again with the read, because the file may have changed once more since the
  // look above.
  FileStamp stamp;
  // A file that cannot be read, or now holds another game, is passed over in silence. The old
  // stamp stays, so the next call tries again.
  if (!ReadDatabase(disk, state_.programFolder, &stamp)) return;
  if (disk.kind != db.kind || disk.numbersInLotto != db.numbersInLotto || disk.hasBonus != db.hasBonus) return;
  // Sorted as in OpenDatabaseFile, so that the table keeps its order and the baseline matches it.
  SortNewestFirst(disk);
  db.name = disk.name;
  db.draws = std::move(disk.draws);
  NoteDatabaseOnDisk(stamp);
  windows_.HistoryTableChanged();
}

// For a save made outside SaveOpenDatabase. It trusts that the file now holds exactly the drawings
// in memory, so it may be called only right after such a write.
void MainFrame::OpenDatabaseSaved() {
  if (!historyWindowOpen_) return;
  NoteDatabaseOnDisk(StampOfFile(DatabasePath(state_.database, state_.programFolder)));
}

void MainFrame::DestroyHistoryWindow() {
  if (!historyWindowOpen_) return;
  // Lowered before the window goes, so that a call coming back during the destruction finds it
  // closed and a second call does nothing.
  historyWindowOpen_ = false;
  windows_.DestroyHistoryWindow();
  HistoryWindowDestroyed(menu_, state_);
}

void MainFrame::OpenDatabase() {
  if (historyWindowOpen_) return;
  DatabaseChooserDialog chooser(state_, services_.sound);
  if (!windows_.RunDatabaseChooser(chooser)) return;
  const auto chosen = chooser.Ok();
  if (!chosen) return;
  OpenDatabaseFile(*chosen);
}

// Only writes an empty database file; it does not open it, and the database now open is not
// changed.
void MainFrame::CreateDatabase() {
  CreateDatabaseDialog dialog(services_.sound, services_.messages, windows_.Handle());
  if (!windows_.RunCreateDatabase(dialog)) return;
  const std::optional<NewDatabase> created = dialog.created();
  if (!created) return;
  // The pattern follows the number of main numbers: a kind of 6 offers "*.db6".
  const auto typed = services_.files.SaveFile(kSaveFileCaption, JoinPath(state_.programFolder, state_.database.folder),
                                              Format("*.db%d", created->kind));
  if (!typed) return;
  // Saved as "*.db5", "*.db6" or "*.db7", so that the chooser lists it.
  const std::optional<std::string> chosen = WithExtension(*typed, Format("db%d", created->kind));
  // Asked after the extension is added, because the question must concern the name that is really
  // written.
  if (CanOpenForReading(*chosen) &&
      services_.messages.Show(windows_.Handle(), kOverwriteText, kOverwriteCaption, kStyleYesNoExclamation) !=
          kAnswerYes) {
    return;
  }
  // A record of its own: the open one may still hold another game's drawings.
  DrawDatabase fresh;
  fresh.name = created->name;
  fresh.kind = created->kind;
  fresh.numbersInLotto = created->numbersInLotto;
  fresh.hasBonus = created->hasBonus;
  fresh.game = created->game;
  fresh.fileName = *chosen;
  // The folder stays empty because fileName already holds the path as chosen in the dialog.
  fresh.folder.clear();
  if (Status written = WriteDatabase(fresh, state_.programFolder); !written) {
    ShowWarning(written.reason(), kDatabaseNotSavedCaption);
  }
}

void MainFrame::DeleteEntry() {
  if (!historyWindowOpen_ || state_.database.draws.empty()) return;
  // Noted before the dialog, because a deletion can remove the very drawing a range ends on.
  // Afterwards the noted ranges are moved to the drawing that is newest by then.
  const RangesEndingOnNewest noted = NoteRangesEndingOnNewest(state_);
  // Each deletion is written at once.
  DeleteDrawingDialog dialog(state_.database, services_.sound, [this] {
    if (Status saved = SaveOpenDatabase(); !saved) ShowWarning(saved.reason(), kDatabaseNotSavedCaption);
    windows_.HistoryTableChanged();
  });
  windows_.RunDeleteDrawing(dialog);
  MoveRangesToNewest(state_, noted);
}

void MainFrame::CloseDatabase() {
  if (!historyWindowOpen_) return;
  // Remembered before DatabaseCloseChosen changes menu and state, so that a refusal can put
  // everything back.
  const OpenWindowFlags before = RememberOpenWindows(state_);
  DatabaseCloseChosen(menu_, state_);
  // A window that stays keeps its database and its commands.
  if (!HistoryWindowCanClose()) ProgramCloseRefused(menu_, state_, before);
}

void MainFrame::RestoreTicketFile() {
  const std::string path = JoinPath(state_.programFolder, state_.ticketSet.path);
  // The file is read into a copy, so a failed read leaves the set in state_ whole. The copy also
  // keeps the stored path, which becomes the window's caption.
  TicketSet set = state_.ticketSet;
  if (Status read = ReadTicketFile(path, set); !read) {
    state_.ticketFileOpen = 0;
    ShowWarning(read.reason(), kTicketNotOpenedCaption);
    return;
  }
  set.modified = 0;
  state_.ticketSet = std::move(set);
  ticketStamp_ = StampOfFile(path);
  BuildTicketWindow(state_.ticketSet.path);
  TicketReopenedWithDatabase(menu_, state_);
}

bool MainFrame::CanClose() {
  // Flags and settings are recorded before any window is asked, because agreeing clears the open
  // flags. Settings written later would no longer tell the next start which files to open again.
  const OpenWindowFlags before = RememberOpenWindows(state_);
  (void)WriteSettings(state_);

  bool agreed = true;
  bool ticketAgreed = false;
  if (ticketWindowOpen_) {
    ticketAgreed = TicketWindowCanClose();
    agreed = ticketAgreed;
  }
  // Asked only when the tickets agreed, so one refusal is enough to stop the closing.
  if (agreed) agreed = HistoryWindowCanClose();

  if (agreed) {
    services_.sound.CloseSound();
    return true;
  }
  // A ticket window that agreed has let go of its set; it goes even though
  // the program stays.
  if (ticketAgreed) DestroyTicketWindow();
  // Needed only when a database was open before; the menu and flags changed on the way are then
  // put back.
  if (before.databaseOpen != 0) ProgramCloseRefused(menu_, state_, before);
  return false;
}

// A later handler for the same id replaces the earlier one, and an empty one gives the command
// back to the built-in method.
void MainFrame::SetCommandHandler(int id, std::function<void()> handler) {
  handlers_[id] = std::move(handler);
}

// A handler that was set takes the place of the built-in method, not a turn before it. An id known
// to neither does nothing.
void MainFrame::Command(int id) {
  if (const auto it = handlers_.find(id); it != handlers_.end() && it->second) {
    it->second();
    return;
  }
  switch (id) {
    case kCmdUseWheelingTable: UseWheelingTable(); break;
    case kCmdEnterTicketsManually: EnterTicketsManually(); break;
    case kCmdEnterWinningNumbers: EnterWinningNumbers(); break;
    case kCmdAddBonusNumbers: AddBonusNumbers(); break;
    case kCmdRemoveBonusNumbers: RemoveBonusNumbers(); break;
    case kCmdOpenTicketFile: OpenTicketFile(); break;
    case kCmdCloseTicketFile: CloseTicketFile(); break;
    case kCmdSaveAs: SaveAs(); break;
    case kCmdExit: Exit(); break;
    case kCmdOpenDatabase: OpenDatabase(); break;
    case kCmdCreateDatabase: CreateDatabase(); break;
    case kCmdDeleteEntry: DeleteEntry(); break;
    case kCmdCloseDatabase: CloseDatabase(); break;
    case kCmdSound: SoundOn(); break;
    case kCmdNoSound: NoSound(); break;
    case kCmdHelpIndex: HelpIndex(); break;
    case kCmdPrinterSetup: PrinterSetup(); break;
    case kCmdPrintTicketFile: PrintTicketFile(); break;
    case kCmdPrintFrequencyChart: PrintFrequencyChart(); break;
    case kCmdAbout: About(); break;
    default: break;
  }
}

// Goes from catalog to trial, numbers, expansion, key numbers and second drum. Once
// TicketCommandStarted has run, each way out must either build the ticket window or call
// TicketCommandCancelled, or the menu would stay in its half-way state.
void MainFrame::UseWheelingTable() {
  if (!windows_.RunWheelCatalog()) return;
  TicketCommandStarted(menu_);
  TicketSet& set = state_.ticketSet;
  set.hasBonus = 0;
  set.bonusNumbers.clear();
  set.DropGame();

  // The header is read again from the file; a wheel that cannot be turned
  // into tickets is refused before any number is asked for.
  const std::string wheelPath = WheelFilePath(state_.programFolder, set);
  WheelTable wheel;
  Status usable = ReadWheelFile(wheelPath, wheel);
  if (usable) {
    set.header = wheel.header;
    TicketSet trial = set;
    std::iota(trial.chosenNumbers.begin(), trial.chosenNumbers.end(), int16_t{1});
    if (Status expanded = ExpandWheel(wheel, trial); !expanded) {
      usable = Status::Fail(WheelCannotBeUsed(wheelPath, expanded.reason()));
    }
  }
  if (!usable) {
    ShowWarning(usable.reason(), kWheelRefusedCaption);
    TicketCommandCancelled(menu_);
    return;
  }

  const std::string highest = WheelNumbersInLottoText(state_, set.path);
  if (!windows_.RunWheelNumbers(set.header.numbersToWheel, highest)) {
    TicketCommandCancelled(menu_);
    return;
  }
  if (Status expanded = ExpandWheel(state_); !expanded) {
    ShowWarning(expanded.reason(), kWheelRefusedCaption);
    TicketCommandCancelled(menu_);
    return;
  }
  if (const std::vector<int16_t> keys = windows_.WheelKeyNumbers(); !keys.empty()) {
    // Copied before AddKeyNumbers works on the set, so that the guarantee text is made from the
    // wheel's own header.
    const WheelHeader wheel = set.header;
    if (Status keyed = AddKeyNumbers(set, keys); !keyed) {
      ShowWarning(keyed.reason(), kKeyNumbersCaption);
      TicketCommandCancelled(menu_);
      return;
    }
    services_.messages.Show(windows_.Handle(), KeyGuaranteeText(wheel, keys), kKeyNumbersCaption,
                            kStyleInformation);
  }
  // A game's tickets take their second-drum numbers as chosen.
  if (const std::optional<SecondDrumChoice> drum = windows_.WheelSecondDrum()) {
    if (Status added = AddSecondDrum(set, drum->game(), drum->numbers(), drum->play()); !added) {
      ShowWarning(added.reason(), kWheelRefusedCaption);
      TicketCommandCancelled(menu_);
      return;
    }
  }
  // Unmodified, yet not forgotten on closing: the untitled caption alone makes
  // TicketWindowCanClose ask.
  set.modified = 0;
  BuildTicketWindow(kUntitledCaption);
  state_.ticketFileOpen = 1;
}

void MainFrame::EnterTicketsManually() {
  // The defaults are worked out from the state before DropGame and the dialog change the ticket
  // set.
  const TicketEntryStart start = TicketEntryDefaults(state_);
  TicketCommandStarted(menu_);
  TicketSet& set = state_.ticketSet;
  // The dialog gives the tickets of a game their second-drum numbers; none
  // are left from an earlier set.
  set.DropGame();
  if (!windows_.RunTicketNumbers(start.pickSize, start.numbersInLottoText)) {
    TicketCommandCancelled(menu_);
    return;
  }
  // The old bonus goes only after the dialog was accepted; a cancelled entry returns before this.
  set.hasBonus = 0;
  set.bonusNumbers.clear();
  set.modified = 0;
  BuildTicketWindow(kUntitledCaption);
  state_.ticketFileOpen = 1;
}

// Only the two accepting codes have an effect. Both make the numbers count as new results, and the
// update code also stores them as a drawing, after the tickets have been repainted.
void MainFrame::EnterWinningNumbers() {
  const WinningEntryStart start = WinningEntryDefaults(state_);
  const int code = windows_.RunWinningNumbers(start.kind, start.highest);
  if (code != kEndOk && code != kEndUpdateDatabase) return;
  state_.winningNumbersEntered = 1;
  state_.resultsAnnounced = 0;
  RepaintTicketWindow();
  if (code == kEndUpdateDatabase) AddWinningDraw();
}

void MainFrame::AddWinningDraw() {
  if (state_.databaseOpen == 0) return;
  // The namespace is needed because this method has the same name and would hide the free
  // function, which changes the drawings in memory only.
  if (Status added = pelmora::AddWinningDraw(state_); !added) {
    ShowWarning(Format("Cannot add the drawing to \"%s\".\n\n%s", state_.database.fileName.c_str(),
                       added.reason().c_str()),
                kDatabaseNotUpdatedCaption);
    return;
  }
  // After a failed save the drawing stays in memory, marked as changed, so the table is refreshed
  // either way.
  if (Status saved = SaveOpenDatabase(); !saved) ShowWarning(saved.reason(), kDatabaseNotSavedCaption);
  windows_.HistoryTableChanged();
}

void MainFrame::AddBonusNumbers() {
  if (!ticketWindowOpen_) return;
  if (!windows_.RunInsertBonus()) return;
  // Marks the set so that closing the window asks first, for bonus and second-drum numbers alike.
  state_.ticketSet.modified = 1;
  // A game's tickets carry their second-drum numbers instead of a bonus.
  if (state_.ticketSet.extraCount == 0) {
    state_.ticketSet.hasBonus = 1;
    BonusNumbersAdded(menu_);
  }
  RepaintTicketWindow();
}

void MainFrame::RemoveBonusNumbers() {
  DropTicketBonus(state_.ticketSet);
  RepaintTicketWindow();
  BonusNumbersRemoved(menu_);
}

void MainFrame::OpenTicketFile() {
  const auto chosen = services_.files.OpenFile(kOpenFileCaption, state_.programFolder, kTicketFileFilter);
  if (!chosen) return;
  // As in RestoreTicketFile, a copy takes the read, so a bad file leaves the set in use unchanged.
  TicketSet set = state_.ticketSet;
  if (Status read = ReadTicketFile(*chosen, set); !read) {
    ShowWarning(read.reason(), kTicketNotOpenedCaption);
    return;
  }
  set.path = *chosen;
  set.modified = 0;
  state_.ticketSet = std::move(set);
  // Kept for SaveAs, which compares it to find out whether another program has changed the file.
  ticketStamp_ = StampOfFile(*chosen);
  BuildTicketWindow(state_.ticketSet.path);
  state_.ticketFileOpen = 1;
}

// The order matters: the extension settles the name, the lock is taken on that name, and only then
// are the stamp and the overwrite question looked at. The path, caption and stamp change only
// after a good write, so a failure leaves the set tied to its old file.
void MainFrame::SaveAs() {
  if (!ticketWindowOpen_) return;
  const auto typed = services_.files.SaveFile(kSaveFileCaption, state_.programFolder, kTicketFileFilter);
  if (!typed) return;
  // Saved as "*.tkt", so that Open lists it.
  const std::string chosen = WithExtension(*typed, "tkt");
  FileLock lock;
  if (Status locked = LockForChange(chosen, lock); !locked) {
    ShowWarning(locked.reason(), kTicketNotSavedCaption);
    return;
  }
  // Saving over the file the set came from, after another program changed
  // it, says so instead of the plain overwrite question.
  const FileStamp there = StampOfFile(chosen);
  // ticketStamp_ means something only for the file the set was opened from or last saved to. An
  // untitled set or another path therefore gets the plain overwrite question, and a name not yet
  // in use gets none.
  const bool changedThere =
      there.exists && ticketCaption_ != kUntitledCaption && chosen == state_.ticketSet.path && there != ticketStamp_;
  if (CanOpenForReading(chosen) &&
      services_.messages.Show(windows_.Handle(), changedThere ? TicketFileChangedOnDisk(chosen) : kOverwriteText,
                              changedThere ? kChangedOnDiskCaption : kOverwriteCaption,
                              kStyleYesNoExclamation) != kAnswerYes) {
    return;
  }
  FileStamp written;
  if (Status saved = WriteTicketFile(chosen, state_.ticketSet, &written); !saved) {
    ShowWarning(saved.reason(), kTicketNotSavedCaption);
    return;
  }
  ticketStamp_ = written;
  state_.ticketSet.path = chosen;
  // With a real caption in place of the untitled one, TicketWindowCanClose asks again only after a
  // new change.
  ticketCaption_ = chosen;
  windows_.SetTicketCaption(ticketCaption_);
  state_.ticketSet.modified = 0;
}

void MainFrame::CloseTicketFile() {
  if (!ticketWindowOpen_) return;
  // Agreeing has already emptied the set, so the window must be destroyed right after.
  if (!TicketWindowCanClose()) return;
  DestroyTicketWindow();
}

void MainFrame::Exit() {
  if (CanClose()) windows_.Quit();
}

void MainFrame::SoundOn() {
  // Read before SoundCommand, which may change the setting. When SetupWindow calls this with sound
  // already on, wasOff is false and a failure is not announced.
  const bool wasOff = state_.soundOn == 0;
  if (const auto check = SoundCommand(state_, services_.sound)) {
    SoundChecked(menu_, static_cast<int>(*check));
    return;
  }
  // The player asked for sound and gets none: said once per run, with why.
  if (wasOff && !soundOffExplained_) {
    soundOffExplained_ = true;
    ShowWarning(SoundStaysOff(services_.sound.lastFailure()), kSoundOffCaption);
  }
}

void MainFrame::NoSound() { SoundChecked(menu_, static_cast<int>(NoSoundCommand(state_))); }

void MainFrame::HelpIndex() { services_.help.ShowIndex(); }

void MainFrame::About() { windows_.ShowAbout(); }

void MainFrame::PrinterSetup() {
  if (services_.printer) services_.printer->Setup(windows_.Handle());
}

void MainFrame::PrintTicketFile() {
  // The window and the file flag must both be set, so that a set still being entered is not
  // printed.
  if (!services_.printer || !ticketWindowOpen_ || state_.ticketFileOpen == 0) return;
  // The results go on the pages while winning numbers are entered.
  std::optional<DrawRecord> winning;
  if (state_.winningNumbersEntered != 0) winning = state_.winningDraw;
  ReportPrintout printout = ReportPrintout::Tickets(ticketCaption_, state_.ticketSet, std::move(winning));
  Print(printout);
}

void MainFrame::PrintFrequencyChart() {
  // Needs no chart window: the pages are made from the open database and the ranges in
  // state_.statistics.
  if (!services_.printer || state_.databaseOpen == 0) return;
  if (state_.database.draws.empty()) {
    services_.messages.Show(windows_.Handle(), kNoDataText, kNoDataCaption, kStyleInformation);
    return;
  }
  ReportPrintout printout =
      ReportPrintout::FrequencyChart(DatabasePrintTitle(state_.database), state_.database, state_.statistics);
  Print(printout);
}

// A job that failed says why; a cancelled one has printed nothing and says nothing.
void MainFrame::Print(Printout& printout) {
  // Uses the printer without a test, so each caller must check services_.printer first.
  const PrintResult result = services_.printer->Print(windows_.Handle(), printout);
  ReportPrintResult(services_.messages, windows_.Handle(), printout.Title(), result);
}

// The caption is also a record of whether the set has a file: kUntitledCaption marks one never
// saved, which TicketWindowCanClose and SaveAs test for.
void MainFrame::BuildTicketWindow(const std::string& caption) {
  ticketCaption_ = caption;
  TicketWindowBuilt(menu_, state_);
  windows_.CreateTicketWindow(caption, TicketWindowPlacement(windows_.ClientRect()));
  ticketWindowOpen_ = true;
}

// Asks only for a set that is untitled or modified, and any answer but Yes keeps it. On agreement
// it empties the set but leaves the window standing, so the caller must follow with
// DestroyTicketWindow.
bool MainFrame::TicketWindowCanClose() {
  TicketSet& set = state_.ticketSet;
  if (ticketCaption_ == kUntitledCaption || set.modified == 1) {
    if (services_.messages.Show(windows_.Handle(), kNotSavedText, kNotSavedCaption,
                                kStyleYesNoExclamation) != kAnswerYes) {
      return false;
    }
  }
  state_.ticketFileOpen = 0;
  set.bonusNumbers.clear();
  set.tickets.clear();
  set.DropGame();
  set.hasBonus = 0;
  set.modified = 0;
  // Past performance is counted from these tickets, so its window goes when they do.
  if (state_.pastPerformanceWindowOpen != 0) windows_.ClosePastPerformanceWindow();
  return true;
}

void MainFrame::DestroyTicketWindow() {
  if (!ticketWindowOpen_) return;
  // Lowered first, as for the history window, so that a repaint or second close during the
  // destruction does nothing.
  ticketWindowOpen_ = false;
  windows_.DestroyTicketWindow();
  TicketWindowDestroyed(menu_);
}

// Does nothing without a ticket window, so callers need not test for one.
void MainFrame::RepaintTicketWindow() {
  if (ticketWindowOpen_) windows_.RepaintTicketWindow();
}

void MainFrame::ShowWarning(const std::string& text, const std::string& caption) {
  services_.messages.Show(windows_.Handle(), text, caption, kStyleExclamation);
}

}  // namespace pelmora
