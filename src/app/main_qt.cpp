// Entry point of Pelmora: the program folder is the folder it was started
// in; one ProgramState lives for the whole run.
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>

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

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(pelmora::kApplicationName);

  // Installed for every user and started outside a program folder, it runs in
  // the player's own folder, made on the first start.
  std::string problem;
  const std::string folder = pelmora::ProgramFolderForRun(
      QDir::current().absolutePath().toStdString(),
      QCoreApplication::applicationDirPath().toStdString(),
      [](const char* name) { return std::getenv(name); }, problem);
  if (!problem.empty()) std::fprintf(stderr, "pelmora: %s\n", problem.c_str());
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
