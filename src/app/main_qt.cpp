// Entry point of Pelmora: the program folder is the folder it was started
// in; one ProgramState lives for the whole run.
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>

#include "analysis/random.h"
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
  QDir::setCurrent(QString::fromStdString(folder));
  pelmora::ProgramState state = pelmora::MakeProgramState(folder);

  pelmora::QtMessageBox messages;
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
