// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/setup_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fake_message_box.h"
#include "platform/recording_canvas.h"
#include "setup/progress.h"
#include "setup/setup_texts.h"
#include "setup/small_distribution.h"

namespace pelmora::setup {
namespace {

namespace fs = std::filesystem;
using testing::FullDiskWriter;
using testing::SmallDistribution;

// Drives the setup dialog without a window. The fixture gives it a small distribution in a
// temporary folder, a message box with scripted answers and this view, which records progress and
// the end of the dialog. Tests build the dialog with Make, change its fields if needed, call Ok,
// Cancel or Uninstall, and then compare the messages, the state and the files on disk. The view
// reads the percentage back from the dialog, so its pointer must be set before the dialog first
// reports progress.
struct RecordingView final : SetupView {
  std::vector<std::string> shown;  // the percentage at each ShowProgress
  // 0 means the dialog has not been ended; a finished installation gives 1 and Cancel gives 2.
  int ended = 0;
  const SetupDialog* dialog = nullptr;
  void ShowProgress() override { shown.push_back(dialog->percentText()); }
  void EndDialog(int result) override { ended = result; }
};

class SetupDialogTest : public ::testing::Test {
 protected:
  // The destination member is read at the time of the call, so a test that wants another folder
  // sets it first. A second call replaces the dialog, and a reference from the first call is then
  // no longer valid.
  SetupDialog& Make(InstallWriter& writer) {
    dialog_ = std::make_unique<SetupDialog>(
        SetupServices{messages, writer, {d.work.File("xdg/data"), d.work.File("xdg/config")},
                      d.work.path()},
        view);
    // Must come before SetUp, which already makes the view ask the dialog for its percentage; the
    // pointer is still null until here.
    view.dialog = dialog_.get();
    dialog_->SetUp(d.dist, destination);
    return *dialog_;
  }

  // Joins caption, text and style into one string per message, so a single comparison checks the
  // wording, the order and the number of messages.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const ShownMessage& m : messages.shown()) {
      texts.push_back(m.caption + ": " + m.text + " (" + std::to_string(m.style) + ")");
    }
    return texts;
  }

  // Declared first because destination is built from its work folder, and members are initialized
  // in the order of declaration.
  SmallDistribution d;
  std::string destination = d.work.File("My Lotto");
  FakeMessageBox messages;
  RecordingView view;
  DiskWriter disk;
  // Declared last so that it is destroyed first, while the message box, the writer and the view it
  // was given still exist.
  std::unique_ptr<SetupDialog> dialog_;
};

TEST_F(SetupDialogTest, StartsWithTheFoldersAndTheTotalAtZero) {
  SetupDialog& dialog = Make(disk);
  EXPECT_EQ(dialog.sourceField, d.dist);
  EXPECT_EQ(dialog.destinationField, destination);
  EXPECT_EQ(dialog.percentText(), " 0% Complete");
  EXPECT_EQ(dialog.bytesText(), "0 Bytes/" + std::to_string(d.list.totalBytes) + " Bytes");
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(DefaultDestinationFolder("/home/p"), "/home/p/Pelmora");
  // The folder that holds the distribution is chosen, whichever of the two arguments names it.
  // When neither does, the first argument is the answer.
  EXPECT_EQ(DefaultSourceFolder(d.work.path(), d.dist), d.dist);
  EXPECT_EQ(DefaultSourceFolder(d.dist, "/nowhere"), d.dist);
  EXPECT_EQ(DefaultSourceFolder(d.work.path(), "/nowhere"), d.work.path());
}

TEST_F(SetupDialogTest, OkInstallsWritesTheMenuAndEndsWithTheSuccessMessage) {
  SetupDialog& dialog = Make(disk);
  EXPECT_TRUE(dialog.Ok());
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Setup Complete: Pelmora has been successfully installed and added to "
                         "the Ombrelle program group. (64)"}));
  EXPECT_EQ(view.ended, 1);
  EXPECT_EQ(dialog.state(), SetupState::Closing);
  EXPECT_EQ(dialog.percentText(), "100% Complete");
  // Set-up, the start of the copy, then one per file.
  EXPECT_EQ(view.shown.size(), 2 + d.list.rows.size());
  EXPECT_EQ(d.work.Read("My Lotto/pelmora.wav"), d.originals.at("pelmora.wav"));
  EXPECT_TRUE(fs::exists(d.work.File("xdg/data/applications/ombrelle-pelmora.desktop")));
  // The destination has a space in it, so the program's path must stand in quotes; without them a
  // desktop would split the command at the space.
  EXPECT_NE(d.work.Read("xdg/data/applications/ombrelle-pelmora.desktop")
                .find("Exec=\"" + destination + "/pelmora\"\n"),
            std::string::npos);
}

TEST_F(SetupDialogTest, ATildeTypedBeforeTheDestinationIsTheHomeFolder) {
  // Built by hand because Make does not pass a home folder. The current folder is one that does
  // not exist: if the tilde were taken as a relative name, elsewhere would be created, and the
  // check below would see it.
  dialog_ = std::make_unique<SetupDialog>(
      SetupServices{messages, disk, {d.work.File("xdg/data"), d.work.File("xdg/config")},
                    d.work.File("elsewhere"), nullptr, d.work.File("home")},
      view);
  view.dialog = dialog_.get();
  dialog_->SetUp(d.dist, "~/My Lotto");
  ASSERT_TRUE(dialog_->Ok()) << ::testing::PrintToString(Texts());
  EXPECT_EQ(d.work.Read("home/My Lotto/pelmora.wav"), d.originals.at("pelmora.wav"));
  EXPECT_FALSE(fs::exists(d.work.File("elsewhere")));
  // The menu entry must hold the expanded folder, since a desktop does not replace a tilde in
  // Path.
  EXPECT_NE(d.work.Read("xdg/data/applications/ombrelle-pelmora.desktop")
                .find("Path=" + d.work.File("home/My Lotto") + "\n"),
            std::string::npos);
}

TEST_F(SetupDialogTest, AnExistingDestinationAsksAndNoInstallsNothing) {
  fs::create_directory(destination);
  SetupDialog& dialog = Make(disk);
  messages.ScriptAnswers({kAnswerNo});
  EXPECT_FALSE(dialog.Ok());
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Directory Already Exists: Destination Already Exists.  Continue ? (36)"}));
  // The subfolders are made after the question, so their absence shows that No stopped the run
  // before anything was created.
  EXPECT_FALSE(fs::exists(destination + "/tables"));
  EXPECT_EQ(dialog.state(), SetupState::WaitingForInput);
  EXPECT_EQ(view.ended, 0);

  // The same dialog is used again: after No it waits for input, and a second Ok asks the question
  // anew.
  messages.Clear();
  messages.ScriptAnswers({kAnswerYes});
  EXPECT_TRUE(dialog.Ok());
  EXPECT_EQ(messages.shown().size(), 2u);
  EXPECT_EQ(messages.shown()[1].caption, "Setup Complete");
}

TEST_F(SetupDialogTest, ADestinationThatCannotBeMadeIsAnErrorAndAWrongSourceMakesNone) {
  d.work.Write("blocker", "a file");
  // A folder below a plain file cannot be created, whatever the permissions are.
  destination = d.work.File("blocker/Pelmora");
  SetupDialog& dialog = Make(disk);
  EXPECT_FALSE(dialog.Ok());
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Error: An Error Occured in Creating the Destination Directory. (48)"}));

  messages.Clear();
  // SetUp has already read a valid list from the first source. Ok must read the list again from
  // the changed field, or the old list would be used with the wrong folder.
  dialog.sourceField = d.work.File("nowhere");
  dialog.destinationField = d.work.File("fresh");
  EXPECT_FALSE(dialog.Ok());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Error: The install list \"" +
                                               d.work.File("nowhere/setup.lst") +
                                               "\" cannot be read: No such file or directory. (48)"}));
  // The list is read before the destination is created, so a wrong source leaves no empty folder
  // behind.
  EXPECT_FALSE(fs::exists(d.work.File("fresh")));
}

// The disk-full stop: the message, the bar redrawn from 0 to where the copy
// got, the dialog open for another try that starts again from the first file.
TEST_F(SetupDialogTest, AFullDiskShowsTheMessageAndTheProgressReachedAndOkTriesAgain) {
  const uint64_t firstFour = d.list.rows[0].installedBytes + d.list.rows[1].installedBytes +
                             d.list.rows[2].installedBytes + d.list.rows[3].installedBytes;
  // The first four files fit, and the fifth, the sound, fails after 1000 bytes.
  FullDiskWriter full(firstFour + 1000);
  SetupDialog& dialog = Make(full);
  EXPECT_FALSE(dialog.Ok());
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Error: An Error Occured In Writing Destination File ...Destination Disk "
                         "Full ? (48)"}));
  EXPECT_EQ(dialog.state(), SetupState::WaitingForInput);
  // The 1000 bytes of the unfinished sound are not counted, so the bar stops at the end of the
  // fourth file.
  EXPECT_EQ(dialog.copiedBytes(), firstFour);
  EXPECT_EQ(dialog.bytesText(),
            std::to_string(firstFour) + " Bytes/" + std::to_string(d.list.totalBytes) + " Bytes");
  EXPECT_FALSE(fs::exists(destination + "/pelmora.wav"));
  RecordingCanvas canvas;
  dialog.PaintProgress(canvas);
  const int x = ProgressX(firstFour, d.list.totalBytes);
  // Drawing at zero takes two calls, the empty blue bar and the white one that clears; the third
  // is the blue bar up to the bytes reached.
  ASSERT_EQ(canvas.calls().size(), 3u);
  EXPECT_EQ(canvas.calls()[1].brush.color, kWhite);
  EXPECT_EQ(canvas.calls()[2].brush.color, kBlue);
  // Point 2 is the upper right corner of the bar, the first one that moves with the progress.
  EXPECT_EQ(canvas.calls()[2].points[2], (Point{x, 120}));
  // Guards the check above: if the first four files were too small to move the bar, an empty bar
  // would pass as well.
  EXPECT_GT(x, 10);

  // With room again; the destination now exists.
  SetupDialog again({messages, disk, {d.work.File("xdg/data"), d.work.File("xdg/config")}, d.work.path()},
                    view);
  // The view has to follow the new dialog before SetUp, or it would go on recording the percentage
  // of the first one.
  view.dialog = &again;
  again.SetUp(d.dist, destination);
  messages.Clear();
  // Cleared after SetUp, so that the entries come from this Ok and not from the failed run or the
  // set-up.
  view.shown.clear();
  EXPECT_TRUE(again.Ok());
  EXPECT_EQ(view.shown[1], " 0% Complete") << "the count starts again from the first file";
  EXPECT_EQ(d.work.Read("My Lotto/pelmora.wav"), d.originals.at("pelmora.wav"));
}

TEST_F(SetupDialogTest, FilesNotInstalledAreNamedOnceAndThereIsNoSuccess) {
  // Two different faults, a missing file and one that is not gzip, must end up in one message, in
  // the order of the rows.
  fs::remove(d.DistFile("pelmora.wa_"));
  d.work.Write("dist/8n5t.w5_", "not gzip");
  SetupDialog& dialog = Make(disk);
  EXPECT_FALSE(dialog.Ok());
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Error: Pelmora was not completely installed.\n"
                         "The distribution file \"" + d.DistFile("pelmora.wa_") +
                             "\" cannot be read: No such file or directory.\n"
                             "The distribution file \"" + d.DistFile("8n5t.w5_") +
                             "\" is damaged. (48)"}));
  EXPECT_EQ(dialog.state(), SetupState::WaitingForInput);
  EXPECT_EQ(view.ended, 0);
  // Menu entries are written after a complete copy, so none may point to a program folder with
  // files missing.
  EXPECT_FALSE(fs::exists(d.work.File("xdg/data/applications/ombrelle-pelmora.desktop")));
}

TEST_F(SetupDialogTest, MenuEntriesThatCannotBeMadeAreReportedOnceAndTheInstallGoesOn) {
  // A plain file where the data folder should be makes the menu folder impossible, and SetUp
  // reports that before Ok is pressed.
  d.work.Write("xdg/data", "a file");
  SetupDialog& dialog = Make(disk);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Error: Cannot create the Ombrelle menu entries. (48)"}));
  // After this, a repeated menu error would show up next to the success message, so the comparison
  // below also proves that the error is said once.
  messages.Clear();
  EXPECT_TRUE(dialog.Ok());
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Setup Complete: Pelmora has been successfully installed and added to "
                         "the Ombrelle program group. (64)"}));
}

// A destination pasted with a second line is refused in a sentence; nothing
// is made, and no menu entry names it.
TEST_F(SetupDialogTest, AFolderWithALineBreakIsRefusedAndNothingIsInstalled) {
  SetupDialog& dialog = Make(disk);
  messages.Clear();
  dialog.destinationField = d.work.File("My Lotto\n/tmp/other");
  EXPECT_FALSE(dialog.Ok());
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Error: The destination folder holds a line break or another control character, which no "
                         "folder name should hold. Please type the folder on one line. (48)"}));
  // This is the folder that would appear if the text were simply cut at the line break.
  EXPECT_FALSE(fs::exists(d.work.File("My Lotto")));
  EXPECT_FALSE(fs::exists(d.work.File("My Lotto\n")));
  // SetUp has run by now as well, so this also shows that its check of the menu folders creates
  // nothing when they could be made.
  EXPECT_FALSE(fs::exists(d.work.File("xdg")));
  EXPECT_EQ(view.ended, 0);

  messages.Clear();
  dialog.destinationField = d.work.File("My Lotto");
  EXPECT_TRUE(dialog.Ok()) << "the same dialog installs once the folder is on one line";
}

// Menu entries that fail only when written: said once, with the reason.
TEST_F(SetupDialogTest, MenuEntriesThatFailWhenWrittenAreReportedOnceWithTheReason) {
  SetupDialog& dialog = Make(disk);
  ASSERT_TRUE(messages.shown().empty());
  // Placed after SetUp, whose check found nothing wrong, so that the failure comes when the
  // entries are written during Ok.
  d.work.Write("xdg/data/applications", "a file where the folder should be");
  EXPECT_TRUE(dialog.Ok());
  const std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  // Searching backwards from position 0 can match at the start alone, which makes this a test of
  // the prefix. The rest, the file name and the system's reason, is left open.
  EXPECT_EQ(texts[0].rfind("Error: Cannot create the Ombrelle menu entries. The file \"" +
                               d.work.File("xdg/data/applications/"), 0),
            0u)
      << texts[0];
  EXPECT_EQ(texts[1].rfind("Setup Complete: ", 0), 0u);
}

TEST_F(SetupDialogTest, CancelEndsTheDialog) {
  SetupDialog& dialog = Make(disk);
  dialog.Cancel();
  EXPECT_EQ(view.ended, 2);
  // The destination is created by Ok, so a cancelled dialog leaves the disk without it.
  EXPECT_FALSE(fs::exists(destination));
}

// Remove asks first, then whether the databases go too; No to the first
// question changes nothing.
TEST_F(SetupDialogTest, RemoveAsksTwiceAndTakesAwayWhatWasInstalled) {
  SetupDialog& installing = Make(disk);
  ASSERT_TRUE(installing.Ok());
  // Assigns a fresh box to the same object, which drops the messages of the installation while the
  // address stays the same.
  messages = FakeMessageBox();
  // This destroys the dialog that installed, so the reference installing must not be used from
  // here on.
  SetupDialog& dialog = Make(disk);
  messages.ScriptAnswers({kAnswerNo});
  EXPECT_FALSE(dialog.Uninstall());
  EXPECT_TRUE(fs::exists(d.work.File("My Lotto/pelmora")));

  messages.ScriptAnswers({kAnswerYes, kAnswerNo});
  EXPECT_TRUE(dialog.Uninstall());
  const std::vector<std::string> texts = Texts();
  // The messages were not cleared between the two attempts: the question answered with No, the
  // same question answered with Yes, the question about the databases and the final report.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[2], "Remove Pelmora: Remove the databases of its data folder as well ?  The drawings "
                      "added to them would be lost. (36)");
  EXPECT_EQ(texts[3], "Remove Pelmora: Pelmora has been removed from \"" + destination +
                          "\" and from the Ombrelle program group. The 2 databases in its data folder "
                          "were kept. (64)");
  EXPECT_FALSE(fs::exists(d.work.File("My Lotto/pelmora")));
  EXPECT_FALSE(fs::exists(d.work.File("xdg/data/applications/ombrelle-pelmora.desktop")));
  // The second answer was No, so the databases stay although the program and its menu entry are
  // gone.
  EXPECT_TRUE(fs::exists(d.work.File("My Lotto/data/lotto649.db6")));
  EXPECT_EQ(view.ended, 1);  // from the installation only: the dialog stays open
}

}  // namespace
}  // namespace pelmora::setup
