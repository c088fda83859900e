// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/main_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/refusal_texts.h"
#include "history/draw_database.h"
#include "platform/fake_file_dialog.h"
#include "platform/fake_help_viewer.h"
#include "platform/fake_message_box.h"
#include "platform/fake_printer.h"
#include "platform/fake_sound_device.h"
#include "platform/recording_canvas.h"
#include "shell/settings.h"
#include "support/draws.h"
#include "support/temp_folder.h"
#include "tickets/ticket_file.h"
#include "tickets/ticket_numbers_dialog.h"
#include "wheels/wheel_table.h"

namespace pelmora {
namespace {

using testing::TempFolder;

// The windows around the main window's logic, recorded. The wheel dialogs
// are answered by scripts that act on the program state as the real ones do.
class FakeWindows final : public MainFrameWindows {
 public:
  Rect ClientRect() override { return client; }
  // The caption doubles as the flag that the window exists, so tests read `ticketWindow` both for
  // presence and for the name shown. The build count rises even when a window is already there.
  void CreateTicketWindow(const std::string& caption, const ChildPlacement& placement) override {
    ticketWindow = caption;
    ticketPlacement = placement;
    ++ticketWindowsBuilt;
  }
  void DestroyTicketWindow() override { ticketWindow.reset(); }
  void SetTicketCaption(const std::string& caption) override { ticketWindow = caption; }
  void RepaintTicketWindow() override { ++repaints; }
  // With no script set the catalogue counts as cancelled. The same default holds for the two
  // number dialogs below, so a test that scripts nothing leaves no ticket set behind.
  bool RunWheelCatalog() override { return catalog ? catalog() : false; }
  // The question is recorded before the script runs, so a test can check what was offered even
  // when the dialog is then cancelled.
  bool RunWheelNumbers(int need, const std::string& text) override {
    numbersAsked.push_back({need, text});
    return numbers ? numbers() : false;
  }
  std::vector<int16_t> WheelKeyNumbers() override { return keys; }
  std::optional<SecondDrumChoice> WheelSecondDrum() override { return secondDrum; }
  bool RunTicketNumbers(int pickSize, const std::string& text) override {
    ticketsAsked.push_back({pickSize, text});
    return tickets ? tickets() : false;
  }
  void ShowAbout() override { ++abouts; }
  void Quit() override { ++quits; }
  // The hook runs after the caption and placement are recorded, so a script in `historyBuilt`
  // already sees the window as built.
  void CreateHistoryWindow(const std::string& caption, const ChildPlacement& placement) override {
    historyWindow = caption;
    historyPlacement = placement;
    if (historyBuilt) historyBuilt();
  }
  // Without a script the history window agrees to close, the opposite default to the dialogs, so
  // closing is refused only where a test asks for it.
  bool HistoryWindowCanClose() override { return historyClose ? historyClose() : true; }
  void ClosePastPerformanceWindow() override { ++pastPerformanceClosed; }

  // The odd width makes rounding visible: 801 / 2 is 400, so both child windows are 400 wide and
  // the last pixel column belongs to neither.
  Rect client{0, 0, 801, 500};
  std::optional<std::string> ticketWindow;
  ChildPlacement ticketPlacement;
  int ticketWindowsBuilt = 0;
  std::optional<std::string> historyWindow;
  ChildPlacement historyPlacement;
  int repaints = 0;
  std::function<bool()> catalog;
  std::function<bool()> numbers;
  std::vector<int16_t> keys;
  std::optional<SecondDrumChoice> secondDrum;
  struct Asked {
    int need;
    std::string text;
    // `EXPECT_EQ` compares whole questions, need and text together, through this operator.
    friend bool operator==(const Asked&, const Asked&) = default;
  };
  std::vector<Asked> numbersAsked;
  std::function<bool()> tickets;
  std::vector<Asked> ticketsAsked;
  int abouts = 0;
  int quits = 0;
  std::function<void()> historyBuilt;
  std::function<bool()> historyClose;
  int pastPerformanceClosed = 0;
};

// Builds the smallest wheel that still has overlapping tickets. For a pick of 6 it wheels 7
// numbers over two tickets, with positions 1..6 and 2..7. The guarantee reads 3 matched if all
// `pick` numbers are among those wheeled, which the key number test turns into its sentence.
WheelTable SmallWheel(int pick) {
  WheelTable wheel;
  wheel.header.description = "Test wheel";
  wheel.header.numbersToWheel = static_cast<int16_t>(pick + 1);
  wheel.header.ticketCount = 2;
  wheel.header.guaranteeMatch = 3;
  wheel.header.numbersPerTicket = static_cast<int16_t>(pick);
  wheel.header.guaranteeIf = static_cast<int16_t>(pick);
  // Rows hold positions counted from 1, not lottery numbers. The highest position is pick + 1,
  // which equals `numbersToWheel`, so the table is just within range.
  for (int row = 0; row < 2; ++row)
    for (int v = 1; v <= pick; ++v) wheel.rows.push_back(static_cast<int16_t>(row == 0 ? v : v + 1));
  return wheel;
}

// Fills two tickets with consecutive numbers that never repeat: for a pick of 6, the first holds
// 1..6 and the second 7..12. The header comes from `SmallWheel`, so its ticket count of 2 and its
// numbers per ticket agree with the length of `tickets`.
TicketSet SmallTicketSet(int pick) {
  TicketSet set;
  set.header = SmallWheel(pick).header;
  for (int i = 0; i < 2 * pick; ++i) set.tickets.push_back(static_cast<int16_t>(i + 1));
  return set;
}

// Gives each test its own folder, program state and menu, and a main frame wired to fakes. A test
// usually scripts the answers first, sends a command through `frame()`, and then reads the state,
// the menu and what the fakes recorded.
class MainFrameTest : public ::testing::Test {
 protected:
  // `state` takes its folder from `folder`, and `sound` is tied to `state` and `device`, so these
  // members must stay declared in that order. The two subfolders are where the tests put wheel
  // files and a database file.
  MainFrameTest() : state(MakeProgramState(folder.path())), sound(state, device) {
    std::filesystem::create_directories(folder.File("tables"));
    std::filesystem::create_directories(folder.File("data"));
  }

  // The frame is built at the first call, not with the fixture, so a test can prepare `state` and
  // the fakes beforehand. `printer` is handed over at that moment, so it has to be set before the
  // first call.
  MainFrame& frame() {
    if (!frame_) frame_.emplace(state, menu, MainFrame::Services{messages, files, help, sound, printer}, windows);
    return *frame_;
  }

  std::string WriteWheel(const std::string& name, const WheelTable& wheel) {
    const std::string path = folder.File("tables/" + name);
    // A function that returns a value cannot use the `ASSERT_` macros, so a failed write is noted
    // here and the test goes on.
    EXPECT_TRUE(WriteWheelFile(path, wheel));
    return path;
  }

  // Writes a database into the program's folder without opening it. The drawings go to the writer
  // in the order given, so a caller decides how they are sorted.
  void WriteDatabaseFile(const std::string& name, int kind, int highest, bool bonus,
                         const std::vector<DrawRecord>& draws) {
    DrawDatabase db;
    db.name = "Test database";
    db.kind = static_cast<int16_t>(kind);
    db.numbersInLotto = static_cast<int16_t>(highest);
    db.hasBonus = bonus ? 1 : 0;
    db.fileName = name;
    db.draws = draws;
    // A fatal failure leaves only this helper, not the test that called it. The test then carries
    // on and fails again where it needs the file.
    ASSERT_TRUE(WriteDatabase(db, folder.path()));
  }

  // Opens the database as the settings would have named it.
  void OpenDatabaseInState(const std::string& name, int kind, int highest) {
    WriteDatabaseFile(name, kind, highest, false, {});
    state.databaseOpen = 1;
    state.database.fileName = name;
    state.database.kind = static_cast<int16_t>(kind);
    state.database.numbersInLotto = static_cast<int16_t>(highest);
  }

  // The catalogue answers OK with the wheel `name`; the number dialog checks
  // 1..need in that order.
  void ScriptWheelDialogs(const std::string& name, bool numbersOk = true) {
    // Like a real choice in the catalogue, the script leaves only the file name in
    // `ticketSet.path`. Loading the wheel is left to the frame.
    windows.catalog = [this, name] {
      state.ticketSet.path = name;
      return true;
    };
    // The script reads `numbersToWheel` when it runs, not when it is set up, so the frame must
    // have put the wheel's header into the state before it asks for numbers.
    windows.numbers = [this, numbersOk] {
      if (!numbersOk) return false;
      // Numbers run downwards from 40, so a wheel of 7 gets 40, 39, 38, 37, 36, 35, 34. A frame
      // that sorted them, or used positions as numbers, would give different tickets.
      for (int i = 0; i < state.ticketSet.header.numbersToWheel; ++i)
        state.ticketSet.chosenNumbers[static_cast<size_t>(i)] = static_cast<int16_t>(40 - i);
      return true;
    };
  }

  // Declared first because C++ builds members in declaration order and `state` needs the folder's
  // path. It is also destroyed last, after the objects that work with files in it.
  TempFolder folder;
  ProgramState state;
  MenuState menu;
  FakeMessageBox messages;
  FakeFileDialog files;
  FakeHelpViewer help;
  FakeSoundDevice device;
  Sound sound;
  FakeWindows windows;
  // The main window's printer, when a test gives it one.
  Printer* printer = nullptr;

 private:
  // Declared last, so it is destroyed before the state, menu and fakes above, to which it was
  // given access.
  std::optional<MainFrame> frame_;
};

// The rectangle holds edges, the placement holds a corner and a size. Width is 811 - 10 = 801, and
// half of that is 400 after rounding down. The history window therefore starts at 10 + 400 = 410,
// and both windows take the full height of 520 - 20 = 500.
TEST(MainFrameLayoutTest, ChildrenTakeTheHalvesOfTheClientRectangle) {
  const Rect client{10, 20, 811, 520};
  EXPECT_EQ(TicketWindowPlacement(client), (ChildPlacement{10, 20, 400, 500}));
  EXPECT_EQ(HistoryWindowPlacement(client), (ChildPlacement{410, 20, 400, 500}));
}

// Each coordinate is half the space left over: (1024 - 200) / 2 = 412 and (768 - 150) / 2 = 309.
// In the second case odd sizes on both sides cancel out, with (1001 - 201) / 2 = 400 and (601 -
// 151) / 2 = 225.
TEST(MainFrameLayoutTest, LogoIsCentredOnTheDesktop) {
  EXPECT_EQ(LogoPosition({0, 0, 1024, 768}, {200, 150}), (Point{412, 309}));
  EXPECT_EQ(LogoPosition({0, 0, 1001, 601}, {201, 151}), (Point{400, 225}));
}

// Tiles start every 320 pixels across and every 140 down, row by row, as long as the start lies
// inside the desktop. At 700 by 300 that gives columns at 0, 320 and 640 and rows at 0, 140 and
// 280, and the last ones run past the edge.
TEST(MainFrameLayoutTest, BackgroundTilesCoverTheDesktopFromTheCorner) {
  RecordingCanvas canvas;
  PaintMainBackground(canvas, {700, 300});
  std::vector<Point> tiles;
  for (const auto& call : canvas.CallsOf(CanvasCall::Kind::Bitmap)) {
    EXPECT_EQ(call.bitmapId, kBitmapBackground);
    tiles.push_back({call.x, call.y});
  }
  EXPECT_EQ(tiles, (std::vector<Point>{{0, 0}, {320, 0}, {640, 0}, {0, 140}, {320, 140}, {640, 140},
                                       {0, 280}, {320, 280}, {640, 280}}));
  // Without this the nine bitmaps of the first painting would be counted again. At exactly 640 by
  // 280 a tile starting on the far edge would show nothing, so two columns and two rows are
  // enough.
  canvas.Clear();
  PaintMainBackground(canvas, {640, 280});
  EXPECT_EQ(canvas.CallsOf(CanvasCall::Kind::Bitmap).size(), 4u);
}

// Exactly one of the two happens: the clip with sound on, the wait callback with sound off. The
// first half relies on a fresh `ProgramState` having sound on.
TEST(MainFrameLayoutTest, StartupPlaysTheTuneOrWaits) {
  ProgramState state;
  FakeClipPlayer clips;
  int waits = 0;
  StartupPause(state, clips, [&] { ++waits; });
  EXPECT_EQ(clips.PlayedNames(), (std::vector<std::string>{"ClipStartup"}));
  EXPECT_EQ(waits, 0);
  state.soundOn = 0;
  clips.played.clear();
  StartupPause(state, clips, [&] { ++waits; });
  EXPECT_TRUE(clips.played.empty());
  EXPECT_EQ(waits, 1);
}

// Begins with a winning drawing full of nines, so anything not overwritten or cleared would show.
// The database's settings decide what is taken from the record: the kind says how many numbers,
// `hasBonus` whether the bonus counts, and the game whether there are second-drum numbers.
TEST(MainFrameLayoutTest, NewestDrawingBecomesTheWinningDrawing) {
  ProgramState state;
  state.winningDraw.date = {96, 1, 2};
  state.winningDraw.numbers = {9, 9, 9, 9, 9, 9, 9};
  state.database.kind = 5;
  state.database.hasBonus = 0;
  DrawRecord newest;
  newest.numbers = {1, 2, 3, 4, 5, 6, 7};
  newest.bonus = 8;
  state.database.draws = {newest};
  AdoptNewestDrawing(state);
  // The record holds seven numbers but the kind is 5, so 6 and 7 are dropped and their places
  // become zero instead of keeping the old nines.
  EXPECT_EQ(state.winningDraw.numbers, (std::array<int16_t, 7>{1, 2, 3, 4, 5, 0, 0}));
  // The record's bonus of 8 is ignored while the database says it has none.
  EXPECT_EQ(state.winningDraw.bonus, 0);
  // The date is not taken over from the drawing. The one already in the state stays.
  EXPECT_EQ(state.winningDraw.date, (DrawDate{96, 1, 2}));
  state.database.hasBonus = 1;
  AdoptNewestDrawing(state);
  EXPECT_EQ(state.winningDraw.bonus, 8);
  EXPECT_EQ(state.winningDraw.extra, (std::array<int16_t, 2>{}));
  // A game's second drum comes with it.
  state.database.game.extraCount = 2;
  state.database.game.extraHighest = 12;
  state.database.draws[0].extra = {4, 11};
  AdoptNewestDrawing(state);
  EXPECT_EQ(state.winningDraw.extra, (std::array<int16_t, 2>{4, 11}));
}

// Sound was never opened here, unlike in the tests that call `OpenSound`. The check mark follows
// what `soundOn` holds after the command, not what the user asked for.
TEST_F(MainFrameTest, SetupSetsTheSoundCheckMark) {
  state.soundOn = 0;
  frame().SetupWindow();
  EXPECT_TRUE(menu.checked(kCmdNoSound));
  EXPECT_FALSE(menu.checked(kCmdSound));

  frame().Command(kCmdSound);  // the click plays on a device that never opened, so sound stays off
  EXPECT_EQ(state.soundOn, 0);
  EXPECT_TRUE(menu.checked(kCmdNoSound));
}

TEST_F(MainFrameTest, SoundWithoutAnAudioOutputSaysOnceWhySoundStaysOff) {
  device.failOpen = true;
  device.error = "There is no audio output.";
  // The fake has to be told to fail before this call, since opening is what fails and turns
  // `soundOn` off. The device's own sentence is kept and later ends the message.
  sound.OpenSound("pelmora.wav");
  frame().SetupWindow();
  ASSERT_EQ(state.soundOn, 0);
  frame().Command(kCmdSound);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Sound stays off. There is no audio output.");
  EXPECT_EQ(messages.shown()[0].caption, "Sound Off");
  EXPECT_EQ(messages.shown()[0].style, kStyleExclamation);
  // A second try fails in the same way but adds no message, so the count stays at one while the
  // check mark still shows sound off.
  frame().Command(kCmdSound);
  EXPECT_EQ(messages.shown().size(), 1u) << "said once per run";
  EXPECT_TRUE(menu.checked(kCmdNoSound));
}

// With a device that opens, the mark moves both ways. Switching off and on again leaves a single
// click in total, and setting up the window plays none even though sound is on.
TEST_F(MainFrameTest, SoundCommandsMoveTheCheckMark) {
  sound.OpenSound("pelmora.wav");
  frame().SetupWindow();
  EXPECT_TRUE(menu.checked(kCmdSound));
  EXPECT_TRUE(device.played.empty()) << "no click at start";
  frame().Command(kCmdNoSound);
  EXPECT_TRUE(menu.checked(kCmdNoSound));
  EXPECT_FALSE(menu.checked(kCmdSound));
  frame().Command(kCmdSound);
  EXPECT_TRUE(menu.checked(kCmdSound));
  EXPECT_EQ(device.PlayedNames(), (std::vector<std::string>{"ClipClick"}));
}

// Exit goes through without a question because neither a ticket set nor a database is open. The
// sound device is closed exactly once on the way out.
TEST_F(MainFrameTest, HelpAboutAndExit) {
  frame().Command(kCmdHelpIndex);
  frame().Command(kCmdAbout);
  EXPECT_EQ(help.shown, (std::vector<int>{-1}));
  EXPECT_EQ(windows.abouts, 1);
  frame().Command(kCmdExit);
  EXPECT_EQ(windows.quits, 1);
  EXPECT_EQ(device.closes, 1);
}

TEST_F(MainFrameTest, UseWheelingTableBuildsAnUntitledSet) {
  WriteWheel("small.wl6", SmallWheel(6));
  ScriptWheelDialogs("small.wl6");
  // Left over from an earlier set. A new wheel must clear both the flag and the numbers, or the
  // new tickets would be shown and saved with bonus numbers that are not theirs.
  state.ticketSet.hasBonus = 1;
  state.ticketSet.bonusNumbers = {1, 2};
  frame().Command(kCmdUseWheelingTable);

  ASSERT_EQ(windows.numbersAsked.size(), 1u);
  // The need of 7 is the wheel's `numbersToWheel`, one more than the pick. With no database open,
  // a wheel for six offers numbers up to 49.
  EXPECT_EQ(windows.numbersAsked[0], (FakeWindows::Asked{7, "49"}));
  EXPECT_EQ(windows.ticketWindow, std::optional<std::string>("Untitled"));
  EXPECT_EQ(windows.ticketPlacement, (ChildPlacement{0, 0, 400, 500}));
  EXPECT_EQ(state.ticketFileOpen, 1);
  EXPECT_EQ(state.ticketSet.hasBonus, 0);
  EXPECT_TRUE(state.ticketSet.bonusNumbers.empty());
  // Positions 1..6 and 2..7 over the numbers 40, 39, ... checked in that order.
  EXPECT_EQ(state.ticketSet.tickets,
            (std::vector<int16_t>{40, 39, 38, 37, 36, 35, 39, 38, 37, 36, 35, 34}));
  // While a set is open, the three commands that start a set are grayed and those that act on it
  // are enabled. This keeps a second set from replacing the first without the close question.
  EXPECT_FALSE(menu.enabled(kCmdUseWheelingTable));
  EXPECT_FALSE(menu.enabled(kCmdOpenTicketFile));
  EXPECT_FALSE(menu.enabled(kCmdEnterTicketsManually));
  EXPECT_TRUE(menu.enabled(kCmdSaveAs));
  EXPECT_TRUE(menu.enabled(kCmdCloseTicketFile));
}

TEST_F(MainFrameTest, UseWheelingTablePutsTheKeyNumbersOnEveryTicketAndSaysWhatTheyKeep) {
  WriteWheel("small.wl5", SmallWheel(5));
  ScriptWheelDialogs("small.wl5");
  // One key number goes in front of every wheeled ticket, so two tickets of five become two
  // tickets of six. The wheel itself still runs over its own 6 numbers, 40 down to 35.
  windows.keys = {7};
  frame().Command(kCmdUseWheelingTable);
  EXPECT_EQ(windows.ticketWindow, std::optional<std::string>("Untitled"));
  EXPECT_EQ(state.ticketSet.numbersPerTicket(), 6);
  EXPECT_EQ(state.ticketSet.tickets,
            (std::vector<int16_t>{7, 40, 39, 38, 37, 36, 7, 39, 38, 37, 36, 35}));
  ASSERT_EQ(messages.shown().size(), 1u);
  // The figures follow from the wheel: it matches 3 if 5 of its 6 numbers are drawn, and the key
  // number, being on every ticket, adds one, giving 4.
  EXPECT_EQ(messages.shown()[0].text,
            "Key number 7 is on every ticket. Whenever it is drawn with 5 of your other 6 numbers, at least one "
            "ticket matches 4 of the numbers drawn.");
  EXPECT_EQ(messages.shown()[0].style, kStyleInformation);
}

TEST_F(MainFrameTest, UseWheelingTableOffersTheHighestNumberOfTheGame) {
  struct Case {
    const char* wheel;
    int pick;
    int databaseKind;  // 0: none open
    int databaseCount;
    const char* offered;
  };
  // A wheel for five takes its highest number from an open database of kind 5 and otherwise offers
  // 39. Wheels for six and seven both look for kind 6 and otherwise offer 49. That is why the kind
  // 7 database with 47 numbers still gives 49, while a wheel for seven beside a kind 6 database of
  // 44 gives 44.
  const Case cases[] = {
      {"a.wl6", 6, 0, 0, "49"},  {"a.wl6", 6, 6, 44, "44"}, {"a.wl5", 5, 0, 0, "39"},
      {"a.wl5", 5, 6, 44, "39"}, {"a.wl5", 5, 5, 35, "35"}, {"a.wl7", 7, 7, 47, "49"},
      {"a.wl7", 7, 6, 44, "44"}, {"a.wl6", 6, 5, 35, "49"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.wheel) + " with database kind " + std::to_string(c.databaseKind));
    ProgramState fresh = MakeProgramState(folder.path());
    // The frame keeps working on this same object, so each case assigns a new value into it. A
    // database left open by the case before would change what is offered.
    state = fresh;
    if (c.databaseKind != 0) {
      state.databaseOpen = 1;
      state.database.kind = static_cast<int16_t>(c.databaseKind);
      state.database.numbersInLotto = static_cast<int16_t>(c.databaseCount);
    }
    WriteWheel(c.wheel, SmallWheel(c.pick));
    // The number dialog is cancelled because only its question matters here. No set stays open, so
    // the commands are available again for the next case.
    ScriptWheelDialogs(c.wheel, false);
    windows.numbersAsked.clear();
    frame().UseWheelingTable();
    ASSERT_EQ(windows.numbersAsked.size(), 1u);
    EXPECT_EQ(windows.numbersAsked[0].text, c.offered);
    EXPECT_EQ(windows.numbersAsked[0].need, c.pick + 1);
  }
}

// Cancelling the second dialog comes after the catalogue has already written its choice. The path
// therefore keeps the wheel's name, while the tickets, the open flag and the menu are as they were
// before the command.
TEST_F(MainFrameTest, CancelledNumbersLeaveNoTicketsAndTheCommandsBack) {
  WriteWheel("small.wl5", SmallWheel(5));
  ScriptWheelDialogs("small.wl5", false);
  frame().UseWheelingTable();
  EXPECT_FALSE(windows.ticketWindow);
  EXPECT_TRUE(state.ticketSet.tickets.empty());
  EXPECT_EQ(state.ticketFileOpen, 0);
  EXPECT_EQ(state.ticketSet.path, "small.wl5");
  EXPECT_TRUE(menu.enabled(kCmdUseWheelingTable));
  EXPECT_TRUE(menu.enabled(kCmdOpenTicketFile));
  EXPECT_TRUE(menu.enabled(kCmdEnterTicketsManually));
  EXPECT_FALSE(menu.enabled(kCmdSaveAs));
}

// The commands come back even when the first dialog is cancelled, and the number dialog is never
// reached.
TEST_F(MainFrameTest, CancelledCatalogueChangesNothing) {
  windows.catalog = [] { return false; };
  frame().UseWheelingTable();
  EXPECT_TRUE(windows.numbersAsked.empty());
  EXPECT_TRUE(menu.enabled(kCmdUseWheelingTable));
}

// Three causes lead to the same outcome: a position outside the wheel, a header that promises more
// tickets than there are rows, and a file that does not exist. In each case one warning names the
// file, and the user is spared choosing numbers that could not be used.
TEST_F(MainFrameTest, WheelThatCannotBeExpandedIsRefusedBeforeNumbersAreAsked) {
  WheelTable bad = SmallWheel(6);
  bad.rows[3] = 9;  // position beyond numbersToWheel (7)
  WriteWheel("bad.wl6", bad);
  WheelTable shortWheel = SmallWheel(6);
  shortWheel.header.ticketCount = 5;
  // Written by hand: the writer refuses rows that do not fill the header.
  std::string bytes = EncodeWheelFile(SmallWheel(6));
  bytes[27] = 5;
  folder.Write("tables/short.wl6", bytes);

  for (const char* name : {"bad.wl6", "short.wl6", "missing.wl6"}) {
    SCOPED_TRACE(name);
    messages.Clear();
    windows.numbersAsked.clear();
    // The number dialog is scripted to answer OK, so a frame that wrongly went on to ask would
    // also leave a question recorded and the checks below would catch it.
    ScriptWheelDialogs(name);
    frame().UseWheelingTable();
    EXPECT_TRUE(windows.numbersAsked.empty());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].style, kStyleExclamation);
    EXPECT_NE(messages.shown()[0].text.find(name), std::string::npos) << messages.shown()[0].text;
    EXPECT_FALSE(windows.ticketWindow);
    EXPECT_TRUE(menu.enabled(kCmdUseWheelingTable));
    EXPECT_TRUE(state.ticketSet.tickets.empty());
  }
}

// The wheel file is needed again after the number dialog closes, so passing the first check is not
// enough. If it fails then, the numbers already chosen are dropped and the menu goes back to
// having no set open.
TEST_F(MainFrameTest, WheelDamagedWhileNumbersAreChosenIsRefusedAtOk) {
  WriteWheel("small.wl6", SmallWheel(6));
  ScriptWheelDialogs("small.wl6");
  // A copy is needed because the next statement replaces `windows.numbers`. Calling the member
  // from inside the new script would make it call itself without end.
  const auto choose = windows.numbers;
  windows.numbers = [&] {
    std::filesystem::remove(folder.File("tables/small.wl6"));
    return choose();
  };
  frame().UseWheelingTable();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].style, kStyleExclamation);
  EXPECT_FALSE(windows.ticketWindow);
  EXPECT_EQ(state.ticketFileOpen, 0);
  EXPECT_TRUE(menu.enabled(kCmdOpenTicketFile));
}

TEST_F(MainFrameTest, EnterTicketsManuallyOffersThePickOfTheOpenGameAndCancelRestoresTheMenu) {
  struct Case {
    int databaseKind;  // 0: none open
    int databaseCount;
    FakeWindows::Asked offered;
  };
  // With a database of kind 5 or 6 open, the dialog starts with that pick and that highest number.
  // Kind 7 falls back to 6 and 49, the same as with no database open.
  const Case cases[] = {{0, 0, {6, "49"}}, {5, 35, {5, "35"}}, {6, 44, {6, "44"}}, {7, 47, {6, "49"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("database kind " + std::to_string(c.databaseKind));
    state = MakeProgramState(folder.path());
    if (c.databaseKind != 0) {
      state.databaseOpen = 1;
      state.database.kind = static_cast<int16_t>(c.databaseKind);
      state.database.numbersInLotto = static_cast<int16_t>(c.databaseCount);
    }
    bool grayedWhileShown = false;
    // The graying can only be seen from inside the dialog, since the commands are enabled again
    // once it is cancelled. The script stores the result for the check afterwards.
    windows.tickets = [this, &grayedWhileShown] {
      grayedWhileShown = !menu.enabled(kCmdUseWheelingTable) && !menu.enabled(kCmdOpenTicketFile) &&
                         !menu.enabled(kCmdEnterTicketsManually);
      return false;
    };
    windows.ticketsAsked.clear();
    frame().Command(kCmdEnterTicketsManually);
    ASSERT_EQ(windows.ticketsAsked.size(), 1u);
    EXPECT_EQ(windows.ticketsAsked[0], c.offered);
    EXPECT_TRUE(grayedWhileShown);
    EXPECT_FALSE(windows.ticketWindow);
    EXPECT_EQ(state.ticketFileOpen, 0);
    for (int id : {kCmdUseWheelingTable, kCmdOpenTicketFile, kCmdEnterTicketsManually})
      EXPECT_TRUE(menu.enabled(id)) << id;
  }
}

TEST_F(MainFrameTest, EnterTicketsManuallyBuildsAnUntitledSetWithoutBonus) {
  state.ticketSet.hasBonus = 1;
  state.ticketSet.bonusNumbers = {4, 9};
  FakeClipPlayer clips;
  // Runs the real dialog logic against the same program state instead of writing tickets directly,
  // so the test covers what the dialog leaves behind for the frame to pick up.
  windows.tickets = [this, &clips] {
    TicketNumbersDialog dialog(state, clips, 6, "49");
    for (int n : {7, 3, 41, 22, 18, 9}) dialog.ClickBox(n);
    dialog.Add();
    return dialog.Done();
  };
  frame().Command(kCmdEnterTicketsManually);

  EXPECT_EQ(windows.ticketWindow, std::optional<std::string>("Untitled"));
  EXPECT_EQ(windows.ticketPlacement, (ChildPlacement{0, 0, 400, 500}));
  EXPECT_EQ(state.ticketFileOpen, 1);
  EXPECT_EQ(state.ticketSet.hasBonus, 0);
  EXPECT_TRUE(state.ticketSet.bonusNumbers.empty());
  // The boxes were clicked as 7, 3, 41, 22, 18, 9, and the ticket holds them in ascending order. A
  // wheel, by contrast, keeps the order in which its numbers were chosen.
  EXPECT_EQ(state.ticketSet.tickets, (std::vector<int16_t>{3, 7, 9, 18, 22, 41}));
  EXPECT_EQ(state.ticketSet.header.numbersPerTicket, 6);
  EXPECT_FALSE(menu.enabled(kCmdEnterTicketsManually));
  EXPECT_FALSE(menu.enabled(kCmdRemoveBonusNumbers));
  EXPECT_TRUE(menu.enabled(kCmdSaveAs));
  EXPECT_TRUE(menu.enabled(kCmdAddBonusNumbers));
}

TEST_F(MainFrameTest, OpenTicketFileShowsItUnderItsPath) {
  TicketSet saved = SmallTicketSet(6);
  saved.hasBonus = 1;
  // One bonus number for each of the two tickets. Having them in the file is what makes the
  // command to remove bonus numbers available after opening.
  saved.bonusNumbers = {7, 8};
  const std::string path = folder.File("mine.tkt");
  ASSERT_TRUE(WriteTicketFile(path, saved));
  files.ScriptAnswers({path});
  frame().Command(kCmdOpenTicketFile);

  ASSERT_EQ(files.requests().size(), 1u);
  EXPECT_FALSE(files.requests()[0].save);
  EXPECT_EQ(files.requests()[0].caption, "Open File");
  EXPECT_EQ(files.requests()[0].startFolder, folder.path());
  EXPECT_EQ(files.requests()[0].filter, "*.tkt");
  // An opened set carries its full path both as the window's caption and as `ticketSet.path`, so a
  // later close can tell it from an untitled one.
  EXPECT_EQ(windows.ticketWindow, std::optional<std::string>(path));
  EXPECT_EQ(state.ticketSet.path, path);
  EXPECT_EQ(state.ticketSet.tickets, saved.tickets);
  EXPECT_EQ(state.ticketFileOpen, 1);
  EXPECT_TRUE(menu.enabled(kCmdRemoveBonusNumbers));
  EXPECT_FALSE(menu.enabled(kCmdOpenTicketFile));

  // Named and unchanged: closes without a question.
  frame().Command(kCmdCloseTicketFile);
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_FALSE(windows.ticketWindow);
  EXPECT_EQ(state.ticketFileOpen, 0);
  EXPECT_TRUE(state.ticketSet.tickets.empty());
  EXPECT_TRUE(menu.enabled(kCmdOpenTicketFile));
  EXPECT_FALSE(menu.enabled(kCmdRemoveBonusNumbers));
}

TEST_F(MainFrameTest, AGameSetKeepsItsSecondDrumUntilItIsClosedAndTheNextSetHasNone) {
  TicketSet saved = SmallTicketSet(6);
  saved.gameHighest = 49;
  saved.extraCount = 1;
  saved.extraHighest = 10;
  // The list holds `extraCount` numbers for every ticket, here 2 x 1 = 2 entries, and has to match
  // the ticket count to be a complete set.
  saved.extraNumbers.assign(static_cast<size_t>(saved.ticketCount()), 3);
  const std::string path = folder.File("game.tkt");
  ASSERT_TRUE(WriteTicketFile(path, saved));
  files.ScriptAnswers({path});
  frame().Command(kCmdOpenTicketFile);
  EXPECT_EQ(state.ticketSet.extraNumbers, saved.extraNumbers);
  frame().Command(kCmdCloseTicketFile);
  // Closing clears the game's fields as well as the tickets. Otherwise the next set would be taken
  // for one of that game.
  EXPECT_EQ(state.ticketSet.gameHighest, 0);
  EXPECT_TRUE(state.ticketSet.extraNumbers.empty());

  // Tickets entered afterwards are a plain set, saved as one.
  state.ticketSet.extraCount = 1;  // as if left over
  FakeClipPlayer clips;
  windows.tickets = [this, &clips] {
    TicketNumbersDialog dialog(state, clips, 6, "49");
    for (int n : {7, 3, 41, 22, 18, 9}) dialog.ClickBox(n);
    dialog.Add();
    return dialog.Done();
  };
  frame().Command(kCmdEnterTicketsManually);
  EXPECT_EQ(state.ticketSet.extraCount, 0);
  // One ticket of six 16-bit numbers adds 12 bytes to the 157 of an otherwise plain file. A set
  // still carrying second-drum data would come out longer.
  EXPECT_EQ(EncodeTicketFile(state.ticketSet).size(), 157u + 2 * 6);
}

// The second-drum numbers chosen in the dialogs stay with the set until it is
// saved and closed.
TEST_F(MainFrameTest, AGamesTicketsTakeTheSecondDrumChosenInTheDialogs) {
  WriteWheel("small.wl5", SmallWheel(5));
  ScriptWheelDialogs("small.wl5");
  SecondDrumChoice stars(TicketGame{50, 2, 12, "Lucky Stars"});
  // A ticket of this game takes two stars. Three chosen stars make the pairs 3-7, 3-11 and 7-11,
  // and each of the wheel's two tickets is repeated once for every pair, which gives 2 x 3 = 6
  // tickets and 12 extra numbers.
  for (int star : {3, 7, 11}) stars.Toggle(star);
  windows.secondDrum = stars;
  frame().Command(kCmdUseWheelingTable);
  EXPECT_EQ(state.ticketSet.ticketCount(), 6) << "two tickets, each with every pair of three stars";
  EXPECT_EQ(state.ticketSet.extraNumbers, (std::vector<int16_t>{3, 7, 3, 11, 7, 11, 3, 7, 3, 11, 7, 11}));
  const std::string path = folder.File("stars.tkt");
  files.ScriptAnswers({path});
  frame().Command(kCmdSaveAs);
  TicketSet saved;
  ASSERT_TRUE(ReadTicketFile(path, saved));
  EXPECT_EQ(saved.extraNumbers, state.ticketSet.extraNumbers);
  EXPECT_EQ(saved.gameHighest, 50);
  frame().Command(kCmdCloseTicketFile);
  // From here on the stars must come from the open database and the ticket dialog, not from the
  // choice scripted for the wheel.
  windows.secondDrum.reset();

  // Tickets entered by hand while a database of the game is open.
  state.databaseOpen = 1;
  state.database.kind = 5;
  state.database.numbersInLotto = 50;
  state.database.game.extraCount = 2;
  state.database.game.extraHighest = 12;
  FakeClipPlayer clips;
  windows.tickets = [this, &clips] {
    TicketNumbersDialog dialog(state, clips, 5, "50");
    dialog.Pick6();
    EXPECT_FALSE(dialog.secondDrumApplies()) << "pick-6 tickets are not the game's";
    dialog.Pick5();
    EXPECT_TRUE(dialog.secondDrumApplies());
    for (int n : {7, 3, 41, 22, 18}) dialog.ClickBox(n);
    dialog.Add();
    EXPECT_FALSE(dialog.doneEnabled()) << "no stars chosen yet";
    // The lambda returns a value, so it cannot use an `ASSERT_` macro. The null check is made by
    // hand and cancels the dialog, so a failure does not turn into a crash.
    SecondDrumChoice* choice = dialog.secondDrumChoice();
    EXPECT_NE(choice, nullptr);
    if (choice == nullptr) return false;
    for (int star : {12, 1, 5}) choice->Toggle(star);
    choice->SetPlay(ExtraPlay::Spread);
    EXPECT_TRUE(dialog.doneEnabled());
    return dialog.Done();
  };
  frame().Command(kCmdEnterTicketsManually);
  EXPECT_EQ(state.ticketSet.tickets, (std::vector<int16_t>{3, 7, 18, 22, 41}));
  // With the stars spread, the ticket is not repeated for every pair. The single ticket gets the
  // first pair in the order the stars were chosen, 12 and 1, and the 5 goes unused.
  EXPECT_EQ(state.ticketSet.extraNumbers, (std::vector<int16_t>{12, 1}));
  EXPECT_EQ(state.ticketSet.extraCount, 2);
  EXPECT_EQ(state.ticketSet.gameHighest, 50);
}

TEST_F(MainFrameTest, SavingOverATicketFileAnotherProgramChangedSaysSo) {
  const std::string path = folder.File("mine.tkt");
  ASSERT_TRUE(WriteTicketFile(path, SmallTicketSet(6)));
  files.ScriptAnswers({path});
  frame().Command(kCmdOpenTicketFile);
  // Saved back unchanged elsewhere: the plain overwrite question.
  messages.ScriptAnswers({kAnswerYes, kAnswerNo});
  files.ScriptAnswers({path, path});
  frame().SaveAs();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Overwrite Existing File ?");
  // Another program writes it; saving over it now says what happened.
  TicketSet theirs = SmallTicketSet(6);
  // Bonus numbers, one for each of the 12 / 6 = 2 tickets, make the other program's file differ
  // from the one the frame last wrote.
  theirs.hasBonus = 1;
  theirs.bonusNumbers.assign(theirs.tickets.size() / 6, 9);
  ASSERT_TRUE(WriteTicketFile(path, theirs));
  frame().SaveAs();
  ASSERT_EQ(messages.shown().size(), 2u);
  EXPECT_EQ(messages.shown()[1].text,
            "The ticket file \"" + path + "\" was changed by another program since it was opened. Replace It ?");
  EXPECT_EQ(messages.shown()[1].caption, "File Changed");
  EXPECT_EQ(messages.shown()[1].style, kStyleYesNoExclamation);
  // The other program's version must survive in full, which shows that the question comes before
  // the file is touched.
  EXPECT_EQ(folder.Read("mine.tkt"), EncodeTicketFile(theirs)) << "No leaves it";
}

TEST_F(MainFrameTest, RefusedTicketFileIsNamedInAWarning) {
  const std::string path = folder.Write("broken.tkt", std::string(40, '\0'));
  // The first answer picks the broken file and the empty one stands for Cancel. Cancelling adds no
  // message, so the count below stays at one.
  files.ScriptAnswers({path, std::nullopt});
  frame().OpenTicketFile();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].style, kStyleExclamation);
  EXPECT_NE(messages.shown()[0].text.find(path), std::string::npos);
  EXPECT_FALSE(windows.ticketWindow);
  EXPECT_EQ(state.ticketFileOpen, 0);
  EXPECT_TRUE(menu.enabled(kCmdOpenTicketFile));

  frame().OpenTicketFile();  // Cancel
  EXPECT_EQ(messages.shown().size(), 1u);
}

// Starts each test with an untitled set already on show, skipping the dialogs. The path holds the
// wheel's name while the caption is "Untitled", as after using a wheel, so a path alone does not
// mean that the set has a ticket file.
class SaveAsTest : public MainFrameTest {
 protected:
  void SetUp() override {
    state.ticketSet = SmallTicketSet(6);
    state.ticketSet.path = "small.wl6";
    state.ticketFileOpen = 1;
    // This call builds the window from what is already in the state, so the tickets and the open
    // flag are set before it.
    frame().BuildTicketWindow("Untitled");
  }
};

// A successful save has to change three things together: the caption, the path and the modified
// mark. If one stayed behind, closing would ask a needless question or a later save would work
// from the wrong name.
TEST_F(SaveAsTest, WritesTheSetAndNamesTheWindow) {
  const std::string path = folder.File("saved.tkt");
  state.ticketSet.modified = 1;
  files.ScriptAnswers({path});
  frame().Command(kCmdSaveAs);
  EXPECT_TRUE(messages.shown().empty()) << "a new file asks nothing";
  EXPECT_EQ(files.requests()[0].caption, "Save File As");
  EXPECT_TRUE(files.requests()[0].save);
  EXPECT_EQ(files.requests()[0].filter, "*.tkt");
  EXPECT_EQ(windows.ticketWindow, std::optional<std::string>(path));
  EXPECT_EQ(frame().ticketCaption(), path);
  EXPECT_EQ(state.ticketSet.path, path);
  EXPECT_EQ(state.ticketSet.modified, 0);
  TicketSet back;
  ASSERT_TRUE(ReadTicketFile(path, back));
  EXPECT_EQ(back.tickets, state.ticketSet.tickets);
}

// The extension is added before anything is written, so the window, the path and the file on disk
// agree, and no second file appears under the name as typed.
TEST_F(SaveAsTest, ANameTypedWithoutExtensionIsSavedAsATicketFile) {
  files.ScriptAnswers({folder.File("week1")});
  frame().SaveAs();
  EXPECT_EQ(state.ticketSet.path, folder.File("week1.tkt"));
  EXPECT_EQ(windows.ticketWindow, std::optional<std::string>(folder.File("week1.tkt")));
  EXPECT_EQ(folder.Read("week1.tkt"), EncodeTicketFile(state.ticketSet));
  EXPECT_FALSE(CanOpenForReading(folder.File("week1")));
}

TEST_F(SaveAsTest, AnExistingFileIsOverwrittenOnlyAfterYes) {
  const std::string path = folder.Write("old.tkt", "old contents");
  // No is tried first, to show that the old contents and the caption stay as they are. The same
  // name is then chosen again with Yes.
  messages.ScriptAnswers({kAnswerNo, kAnswerYes});
  files.ScriptAnswers({path, path});

  frame().SaveAs();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Overwrite Existing File ?");
  EXPECT_EQ(messages.shown()[0].caption, "File Already Exists");
  EXPECT_EQ(messages.shown()[0].style, 52);
  EXPECT_EQ(folder.Read("old.tkt"), "old contents");
  EXPECT_EQ(windows.ticketWindow, std::optional<std::string>("Untitled"));

  frame().SaveAs();
  EXPECT_EQ(messages.shown().size(), 2u);
  EXPECT_EQ(folder.Read("old.tkt"), EncodeTicketFile(state.ticketSet));
  EXPECT_EQ(windows.ticketWindow, std::optional<std::string>(path));
}

// The folder in the path does not exist, so the write fails with `ENOENT`. The set must stay
// untitled and modified, since clearing either mark would let the user close it unsaved without
// being asked.
TEST_F(SaveAsTest, AFileThatCannotBeWrittenIsReportedAndNothingChanges) {
  const std::string path = folder.File("no-such-folder/saved.tkt");
  state.ticketSet.modified = 1;
  files.ScriptAnswers({path});
  frame().SaveAs();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].style, kStyleExclamation);
  // The sentence names the file and the cause, and nothing more.
  EXPECT_EQ(messages.shown()[0].text, FileCannotBeWritten(path, ENOENT));
  EXPECT_EQ(windows.ticketWindow, std::optional<std::string>("Untitled"));
  EXPECT_EQ(state.ticketSet.path, "small.wl6");
  EXPECT_EQ(state.ticketSet.modified, 1);
}

// `SetUp` never marks the set as modified, yet the question still comes, because the caption
// "Untitled" is reason enough. No keeps the window, the tickets and the menu, and only Yes clears
// them.
TEST_F(SaveAsTest, UntitledAlwaysAsksAndNoKeepsTheWindow) {
  messages.ScriptAnswers({kAnswerNo});
  frame().Command(kCmdCloseTicketFile);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "File has not been saved or has been modifed.  Quit Anyway ?");
  EXPECT_EQ(messages.shown()[0].caption, "File NOT Saved");
  EXPECT_EQ(messages.shown()[0].style, 52);
  EXPECT_TRUE(windows.ticketWindow);
  EXPECT_EQ(state.ticketFileOpen, 1);
  EXPECT_FALSE(state.ticketSet.tickets.empty());
  EXPECT_TRUE(menu.enabled(kCmdSaveAs));

  messages.ScriptAnswers({kAnswerYes});
  frame().Command(kCmdCloseTicketFile);
  EXPECT_FALSE(windows.ticketWindow);
  EXPECT_EQ(state.ticketFileOpen, 0);
  EXPECT_TRUE(state.ticketSet.tickets.empty());
  EXPECT_FALSE(menu.enabled(kCmdSaveAs));
}

TEST_F(SaveAsTest, NamedSetAsksOnlyWhenModified) {
  const std::string path = folder.File("saved.tkt");
  files.ScriptAnswers({path});
  // Saving to a new name asks nothing, so the single message counted below comes from the close.
  // It is the modified mark that brings it, now that the set has a name.
  frame().SaveAs();
  state.ticketSet.modified = 1;
  // The past performance window belongs to the ticket set being closed, so agreeing to close takes
  // it down too.
  state.pastPerformanceWindowOpen = 1;
  messages.ScriptAnswers({kAnswerYes});
  EXPECT_TRUE(frame().TicketWindowCanClose());
  EXPECT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(windows.pastPerformanceClosed, 1);
  EXPECT_EQ(state.ticketSet.modified, 0);
  EXPECT_EQ(state.ticketSet.hasBonus, 0);
}

TEST_F(SaveAsTest, ProgramCloseWritesSettingsAtEveryAttempt) {
  messages.ScriptAnswers({kAnswerNo, kAnswerYes});
  // The user answers No and the program stays open, but the settings have been written by then.
  // Sound must still be open, since it is closed only when the program really ends.
  EXPECT_FALSE(frame().CanClose());
  EXPECT_TRUE(CanOpenForReading(SettingsPath(state)));
  EXPECT_TRUE(windows.ticketWindow);
  EXPECT_EQ(device.closes, 0);
  // Line 5 names the set while its window is open.
  EXPECT_NE(folder.Read("pelmora.ini").find("\nsmall.wl6\n"), std::string::npos);

  // Removing the file makes the second check meaningful: it can exist again only if the exit
  // command wrote it once more.
  std::filesystem::remove(SettingsPath(state));
  frame().Command(kCmdExit);
  EXPECT_TRUE(CanOpenForReading(SettingsPath(state)));
  EXPECT_EQ(windows.quits, 1);
  EXPECT_EQ(device.closes, 1);
}

TEST_F(SaveAsTest, RefusedCloseWithADatabaseOpenRestoresItsCommands) {
  WriteDatabaseFile("game.db6", 6, 49, false, {});
  ASSERT_TRUE(frame().OpenDatabaseFile("game.db6"));
  // Marks the pairs chart as open, which grays its command. When the close is refused, the
  // database commands must come back except this one, or the same chart could be opened twice.
  ChartWindowBuilt(menu, state, ChartKind::Pairs);
  // One of the history window's chart windows refuses.
  windows.historyClose = [] { return false; };
  messages.ScriptAnswers({kAnswerYes});
  // The ticket window is asked first and agrees, and then the history window refuses. What has
  // already closed stays closed, so the two halves of the menu end up in different states.
  EXPECT_FALSE(frame().CanClose());
  EXPECT_EQ(state.databaseOpen, 1);
  EXPECT_TRUE(menu.enabled(kCmdCloseDatabase));
  EXPECT_TRUE(menu.enabled(kCmdFrequencyOfNumbers));
  EXPECT_FALSE(menu.enabled(kCmdFrequencyOfPairs)) << "its chart window is still open";
  EXPECT_FALSE(menu.enabled(kCmdOpenDatabase));
  EXPECT_EQ(state.pairsWindowOpen, 1);
  // The ticket window agreed and went.
  EXPECT_FALSE(windows.ticketWindow);
  EXPECT_TRUE(menu.enabled(kCmdOpenTicketFile));
}

// The newest drawing of a database opened beside an open ticket set gives
// new results: the listing repaints and plays their clips once, as for
// winning numbers entered by hand.
TEST_F(SaveAsTest, OpeningADatabaseAnnouncesTheResultsOfTheOpenSet) {
  WriteDatabaseFile("game.db6", 6, 49, false, {testing::Draw(testing::Date(2, 24, 96), {1, 2, 3, 4, 5, 6})});
  // Pretends the results of the open set were already announced. Opening the database must set
  // this back to 0, or the clips for the new drawing would not be played.
  state.resultsAnnounced = 1;
  // The count so far is kept as a base, because building the window in `SetUp` may already have
  // painted.
  const int repaints = windows.repaints;
  ASSERT_TRUE(frame().OpenDatabaseFile("game.db6"));
  EXPECT_EQ(state.winningNumbersEntered, 1);
  EXPECT_EQ(state.resultsAnnounced, 0);
  EXPECT_GT(windows.repaints, repaints);
}

// Adds a way to start from a settings file, as the program does: the file is written and read into
// the state, and `SetupWindow` then opens what it names.
class StartupTest : public MainFrameTest {
 protected:
  // The database comes first, then the ranges for the cold pick, the hot pick and the statistics,
  // then the ticket file. Each range is end date, start date and an option. With "NULL" as the
  // database, the three ranges are "NULL" as well.
  void WriteSettingsFile(const std::string& database, const std::string& ticket) {
    folder.Write("pelmora.ini", database + "\n" + (database == "NULL" ? "NULL\nNULL\nNULL\n"
                                                                      : "02/24/96,01/03/96,1\n"
                                                                        "02/24/96,01/01/96,0\n"
                                                                        "01/01/96,02/24/96,1\n") +
                                    ticket + "\n20,20,590,430\n1");
    // Reading only sets the open flags from the names. Whether the files can be used is found out
    // later, in `SetupWindow`, which is why the tests below check the flags first.
    ReadSettings(state);
  }
};

TEST_F(StartupTest, ReopensTheTicketFileAndTheDatabaseOfTheSettings) {
  DrawRecord older;
  // Dates are stored as year, day, month, so this is 3 January and the newer drawing below is 10
  // January.
  older.date = {96, 3, 1};
  older.numbers = {1, 2, 3, 4, 5, 6, 0};
  DrawRecord newer;
  newer.date = {96, 10, 1};
  newer.numbers = {4, 5, 6, 7, 8, 9, 0};
  newer.bonus = 10;
  WriteDatabaseFile("game.db6", 6, 49, true, {older, newer});  // oldest first on disk
  ASSERT_TRUE(WriteTicketFile(folder.File("set.tkt"), SmallTicketSet(6)));
  WriteSettingsFile("game.db6", folder.File("set.tkt"));
  ASSERT_EQ(state.databaseOpen, 1);
  frame().SetupWindow();

  EXPECT_EQ(windows.historyWindow, std::optional<std::string>("game.db6"));
  EXPECT_EQ(windows.historyPlacement, (ChildPlacement{400, 0, 400, 500}));
  EXPECT_EQ(windows.ticketWindow, std::optional<std::string>(folder.File("set.tkt")));
  EXPECT_EQ(state.ticketFileOpen, 1);
  EXPECT_EQ(state.database.draws.front().date, (DrawDate{96, 10, 1})) << "sorted newest first";
  // The winning numbers come from the drawing of 10 January although it is last on disk, so
  // sorting has to happen before the newest drawing is adopted.
  EXPECT_EQ(state.winningDraw.numbers, (std::array<int16_t, 7>{4, 5, 6, 7, 8, 9, 0}));
  EXPECT_EQ(state.winningDraw.bonus, 10);
  EXPECT_EQ(state.winningNumbersEntered, 1);
  // Available because the tickets have six numbers and the database is of kind 6. The bonus chart
  // depends on the database having a bonus number.
  EXPECT_TRUE(menu.enabled(kCmdPastPerformance));
  EXPECT_TRUE(menu.enabled(kCmdFrequencyOfBonus));
  EXPECT_FALSE(menu.enabled(kCmdOpenDatabase));
  // Ranges whose end is later than their start come back from the settings,
  // the statistics range (end before start) keeps the whole database that
  // the history window gave every range.
  EXPECT_EQ(state.coldPick, (PickOptions{1, {96, 24, 2}, {96, 3, 1}}));
  EXPECT_EQ(state.hotPick, (PickOptions{0, {96, 24, 2}, {96, 1, 1}}));
  // The settings give an end of 1 January and a start of 24 February, so that line is dropped as a
  // whole. The dates become those of the newest and oldest drawing, and the option stays 2 instead
  // of the 1 from the file.
  EXPECT_EQ(state.statistics, (PickOptions{2, {96, 10, 1}, {96, 3, 1}}));
}

// Tickets of five cannot be compared with drawings of six, so both windows open but this command
// stays grayed. An empty database also leaves no winning numbers to adopt.
TEST_F(StartupTest, TicketsOfAnotherPickSizeLeavePastPerformanceGrayed) {
  WriteDatabaseFile("game.db6", 6, 49, false, {});
  ASSERT_TRUE(WriteTicketFile(folder.File("set.tkt"), SmallTicketSet(5)));
  WriteSettingsFile("game.db6", folder.File("set.tkt"));
  frame().SetupWindow();
  EXPECT_TRUE(windows.ticketWindow);
  EXPECT_FALSE(menu.enabled(kCmdPastPerformance));
  EXPECT_EQ(state.winningNumbersEntered, 0) << "no drawings";
}

// The settings mark the ticket file as open before anyone has read it. When it is refused, the
// flag must go back to 0, or the menu would offer commands for a set that is not there.
TEST_F(StartupTest, ARefusedTicketFileIsReportedAndNotShown) {
  folder.Write("set.tkt", "too short");
  WriteSettingsFile("NULL", folder.File("set.tkt"));
  ASSERT_EQ(state.ticketFileOpen, 1);
  frame().SetupWindow();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].style, kStyleExclamation);
  EXPECT_FALSE(windows.ticketWindow);
  EXPECT_EQ(state.ticketFileOpen, 0);
  EXPECT_TRUE(menu.enabled(kCmdUseWheelingTable));
}

// One file failing must not hold back the other: the database is reported and dropped, its open
// flag is cleared, and the ticket set still opens.
TEST_F(StartupTest, ADatabaseThatCannotBeReadIsNotShown) {
  folder.Write("data/game.db6", "not a database");
  ASSERT_TRUE(WriteTicketFile(folder.File("set.tkt"), SmallTicketSet(6)));
  WriteSettingsFile("game.db6", folder.File("set.tkt"));
  ASSERT_EQ(state.databaseOpen, 1);
  frame().SetupWindow();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].caption, "Database Not Opened");
  EXPECT_EQ(messages.shown()[0].style, kStyleExclamation);
  EXPECT_EQ(messages.shown()[0].text,
            DamagedFile(kDatabaseKind, folder.File("data/game.db6"), DatabaseHeaderUnreadable()));
  EXPECT_FALSE(windows.historyWindow);
  EXPECT_EQ(state.databaseOpen, 0);
  EXPECT_TRUE(menu.enabled(kCmdOpenDatabase));
  EXPECT_TRUE(windows.ticketWindow);
}

}  // namespace
}  // namespace pelmora

namespace pelmora {
namespace {

// Gives the main frame a printer that records jobs and pages as canvas calls, so the tests can
// read the printed text.
class PrintCommandTest : public MainFrameTest {
 protected:
  // Set in the constructor, which runs before a test can call `frame()` for the first time and so
  // hand the printer over.
  PrintCommandTest() { printer = &fakePrinter; }

  // A database of two drawings open, with the statistics range over both.
  void OpenDatabaseWithDrawings() {
    state.databaseOpen = 1;
    // The trailing blanks are deliberate test data: job titles and headings must show the name
    // without them.
    state.database.name = "Florida Lotto            ";
    state.database.kind = 6;
    state.database.numbersInLotto = 49;
    DrawRecord newer;
    newer.date = {96, 24, 2};
    newer.numbers = {1, 2, 3, 4, 5, 6, 0};
    // Starts as a copy, then gets its own date and numbers. The two drawings share only the number
    // 1.
    DrawRecord older = newer;
    older.date = {96, 3, 1};
    older.numbers = {1, 12, 13, 14, 15, 16, 0};
    state.database.draws = {newer, older};
    state.statistics.endDate = newer.date;
    state.statistics.startDate = older.date;
  }

  FakePrinter fakePrinter;
};

TEST_F(PrintCommandTest, PrinterSetupShowsTheDialogOverTheMainWindow) {
  frame().Command(kCmdPrinterSetup);
  EXPECT_EQ(fakePrinter.setupCalls, 1);
  EXPECT_TRUE(fakePrinter.jobs.empty());
}

TEST_F(PrintCommandTest, TicketFilePrintsTheOpenSetUnderTheWindowsCaption) {
  // With no set open the command does nothing, not even a message. The same command prints once
  // the state and the window are filled in below.
  frame().Command(kCmdPrintTicketFile);
  EXPECT_TRUE(fakePrinter.jobs.empty()) << "no ticket set open";

  state.ticketSet = SmallTicketSet(6);
  state.ticketFileOpen = 1;
  frame().BuildTicketWindow("/home/me/small.tkt");
  frame().Command(kCmdPrintTicketFile);
  ASSERT_EQ(fakePrinter.jobs.size(), 1u);
  EXPECT_EQ(fakePrinter.jobs[0].title, "/home/me/small.tkt");
  const auto texts = fakePrinter.jobs[0].pages[0].TextCalls();
  // Three heading lines and one line for each of the two tickets. Once winning numbers are
  // entered, one more line comes before the tickets, which makes six.
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[2].text, "Number of Tickets : 2 ");
  EXPECT_EQ(texts[3].text, "Ticket Number   1 :\t01-02-03-04-05-06");
  EXPECT_TRUE(messages.shown().empty());

  // With winning numbers entered the lines carry the results.
  state.winningDraw.numbers = {12, 3, 1, 7, 40, 41, 0};
  state.winningNumbersEntered = 1;
  frame().Command(kCmdPrintTicketFile);
  ASSERT_EQ(fakePrinter.jobs.size(), 2u);
  const auto results = fakePrinter.jobs[1].pages[0].TextCalls();
  ASSERT_EQ(results.size(), 6u);
  EXPECT_EQ(results[3].text, "Winning Numbers : 1,3,7,12,40,41    [ ] drawn");
  EXPECT_EQ(results[4].text, "Ticket Number   1 :\t[01]-02-[03]-04-05-06\t2/6");
  EXPECT_EQ(results[5].text, "Ticket Number   2 :\t[07]-08-09-10-11-[12]\t2/6");
}

TEST_F(PrintCommandTest, FrequencyChartPrintsTheStatisticsRangeUnderTheDatabaseName) {
  OpenDatabaseWithDrawings();
  frame().Command(kCmdPrintFrequencyChart);
  ASSERT_EQ(fakePrinter.jobs.size(), 1u);
  EXPECT_EQ(fakePrinter.jobs[0].title, "Florida Lotto");
  const auto texts = fakePrinter.jobs[0].pages[0].TextCalls();
  const auto has = [&](const std::string& text) {
    return std::any_of(texts.begin(), texts.end(), [&](const CanvasCall& c) { return c.text == text; });
  };
  EXPECT_TRUE(has("Frequency VS Number Drawn for Florida Lotto"));
  EXPECT_TRUE(has("Using database entries from 1/3/96 to 2/24/96"));
  // The average is the numbers drawn divided by the numbers in the game: 2 drawings x 6 / 49 =
  // 0.245, printed as 0.24.
  EXPECT_TRUE(has("Statistical Average =   0.24"));

  // Only the newer drawing.
  state.statistics.startDate = state.statistics.endDate;
  frame().Command(kCmdPrintFrequencyChart);
  ASSERT_EQ(fakePrinter.jobs.size(), 2u);
  const auto newer = fakePrinter.jobs[1].pages[0].TextCalls();
  EXPECT_TRUE(std::any_of(newer.begin(), newer.end(),
                          [](const CanvasCall& c) { return c.text == "Statistical Average =   0.12"; }));
}

TEST_F(PrintCommandTest, AChartOfADatabaseWithoutDrawingsIsRefused) {
  OpenDatabaseWithDrawings();
  // The date range stays filled in, so the refusal has to rest on the list of drawings being empty
  // and not on the range.
  state.database.draws.clear();
  frame().Command(kCmdPrintFrequencyChart);
  EXPECT_TRUE(fakePrinter.jobs.empty());
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "This function requires at least one entry in the selected database.");
  EXPECT_EQ(messages.shown()[0].caption, "No Data To Process");
  EXPECT_EQ(messages.shown()[0].style, kStyleInformation);
}

TEST_F(PrintCommandTest, AFailedJobIsReportedWithItsReasonAndACancelledOneIsNot) {
  state.ticketSet = SmallTicketSet(6);
  state.ticketFileOpen = 1;
  frame().BuildTicketWindow("Untitled");
  // The user's own cancel needs no explanation, so the job ends as cancelled and no message
  // appears.
  fakePrinter.cancelAfterPage = 1;
  frame().Command(kCmdPrintTicketFile);
  EXPECT_EQ(fakePrinter.jobs.back().result.outcome, PrintOutcome::Cancelled);
  EXPECT_TRUE(messages.shown().empty());

  // The cancel has to be switched off again, so that the failure to begin is the only thing that
  // can stop the next job.
  fakePrinter.cancelAfterPage = 0;
  fakePrinter.beginFailure = "The printer is out of paper.";
  frame().Command(kCmdPrintTicketFile);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Cannot print \"Untitled\".\n\nThe printer is out of paper.");
  EXPECT_EQ(messages.shown()[0].caption, "Not Printed");
  EXPECT_EQ(messages.shown()[0].style, kStyleExclamation);
}

// The base fixture leaves `printer` null. A ticket set is open, so for that command only the lack
// of a printer can be the reason nothing happens, and it must neither crash nor report an error.
TEST_F(MainFrameTest, WithoutAPrinterThePrintCommandsDoNothing) {
  state.ticketSet = SmallTicketSet(6);
  state.ticketFileOpen = 1;
  frame().BuildTicketWindow("Untitled");
  for (const int id : {kCmdPrinterSetup, kCmdPrintTicketFile, kCmdPrintFrequencyChart}) frame().Command(id);
  EXPECT_TRUE(messages.shown().empty());
}

}  // namespace
}  // namespace pelmora
