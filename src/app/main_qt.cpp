// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point of Pelmora: the program folder is the folder it was started
// in; one ProgramState lives for the whole run.
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pelmora_version.h"

#include "analysis/random.h"
#include "common/file_lock.h"
#include "platform/file_dialog_qt.h"
#include "platform/help_viewer_qt.h"
#include "platform/message_box_qt.h"
#include "platform/processing_dialog_qt.h"
#include "platform/sound_device_qt.h"
#include "shell/main_frame.h"
#include "shell/main_frame_widget.h"
#include "shell/program_folder.h"
#include "shell/settings.h"
#include "shell/sound.h"

namespace {

constexpr const char* kUsage =
    "Usage: pelmora [--show-help] [QT-OPTION...]\n"
    "Pelmora for players of number lotteries: wheeling systems turned into ticket\n"
    "sets, each game's history of drawings, tickets checked against the winning\n"
    "numbers and the history analysed.\n"
    "\n"
    "Started in a folder that holds its own \"tables\" and \"data\" folders,\n"
    "Pelmora runs there. Installed for every user and started elsewhere, it runs\n"
    "in $XDG_DATA_HOME/pelmora (~/.local/share/pelmora), made on the first start\n"
    "from the wheel tables and databases the package ships.\n"
    "\n"
    "Options:\n"
    "      --show-help  show the help page in a window of its own, without the\n"
    "                   program, and exit when it is closed\n"
    "      --help       print this help and exit\n"
    "      --version    print the version and exit\n"
    "\n"
    "Qt's own options (such as -platform or -style) are taken as well.\n"
    "pelmora-cli(1) does the same work from the command line.\n";

// --help and --version need no display: they are answered before Qt starts.
// Returns -1 when the program should go on.
int AnswerInformationOptions(int argc, char** argv, bool& showHelpPage) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("pelmora %s\n%s", PELMORA_VERSION, PELMORA_VERSION_NOTICE);
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--show-help") == 0) showHelpPage = true;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  bool showHelpPage = false;
  if (const int answered = AnswerInformationOptions(argc, argv, showHelpPage); answered >= 0) {
    return answered;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(pelmora::kApplicationName);
  QApplication::setApplicationVersion(PELMORA_VERSION);

  if (showHelpPage) {
    // The menu's help entry where no web browser opens the page.
    pelmora::QtHelpViewer help;
    help.ShowIndex();
    QApplication::setQuitOnLastWindowClosed(true);
    return app.exec();
  }

  // Installed for every user and started outside a program folder, it runs in
  // the player's own folder, made on the first start.
  std::string problem;
  const std::string folder = pelmora::ProgramFolderForRun(
      QDir::current().absolutePath().toStdString(),
      QCoreApplication::applicationDirPath().toStdString(),
      [](const char* name) { return std::getenv(name); }, problem);
  QDir::setCurrent(QString::fromStdString(folder));
  pelmora::ProgramState state = pelmora::MakeProgramState(folder);

  pelmora::QtMessageBox messages;
  // One copy at a time runs on a program folder: a second one says which
  // copy holds it and ends before it reads or writes anything there.
  pelmora::FileLock folderLock;
  if (pelmora::Status locked = pelmora::LockProgramFolder(folder, folderLock); !locked) {
    std::fprintf(stderr, "pelmora: %s\n", locked.reason().c_str());
    messages.Show(nullptr, locked.reason(), pelmora::kAlreadyRunningCaption, pelmora::kStyleExclamation);
    return 1;
  }
  // Started from the desktop's menu there is no terminal: the player reads
  // it in a message box before the program opens.
  if (const std::string startup = pelmora::StartupMessage(problem, folder); !startup.empty()) {
    std::fprintf(stderr, "pelmora: %s\n", startup.c_str());
    messages.Show(nullptr, startup, pelmora::kApplicationName, pelmora::kStyleExclamation);
  }
  pelmora::QtFileDialog files;
  pelmora::QtHelpViewer help;
  pelmora::QtProcessingDialog processing;
  pelmora::QtSoundDevice device;
  pelmora::Sound sound(state, device);
  pelmora::LinearRandom random;
  random.Seed(pelmora::SeedForThisRun());
  pelmora::SystemClock clock;

  int status = 0;
  {
    // Building the window opens the sound file and then reads the settings.
    pelmora::MainFrameWidget window(
        state, {messages, files, help, sound, processing, random, clock});
    QObject::connect(&window, &pelmora::MainFrameWidget::closed, &app, &QApplication::quit);
    window.ShowStartupLogo([] { pelmora::WaitWholeSeconds(3); });
    window.show();
    window.SetupWindow();
    status = app.exec();
  }
  sound.CloseSound();
  return status;
}
