// pelmora-setup: installs Pelmora from its distribution folder into a
// program folder and adds the "Ombrelle" menu entries. With --install it
// runs without a window.
#include <unistd.h>

#include <QApplication>
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/message_box_qt.h"
#include "setup/install_command.h"
#include "setup/setup_dialog.h"
#include "setup/setup_dialog_widget.h"
#include "setup/setup_texts.h"

namespace {

std::string CurrentFolder() {
  std::error_code ec;
  return std::filesystem::current_path(ec).string();
}

std::string ProgramFileFolder() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.parent_path().string();
}

pelmora::setup::MenuFolders MenuFoldersOfThisSession() {
  return pelmora::setup::MenuFoldersFrom([](const char* name) { return std::getenv(name); });
}

}  // namespace

int main(int argc, char** argv) {
  using namespace pelmora::setup;
  CLI::App cli{"Installs Pelmora from its distribution folder into a program folder."};
  InstallCommand command;
  bool install = false;
  bool noMenu = false;
  cli.add_flag("--install", install, "Install without a window");
  cli.add_option("--source", command.source, "The distribution folder");
  cli.add_option("--dest", command.destination, "The program folder to install into");
  cli.add_flag("--no-menu", noMenu, "Do not add the Ombrelle menu entries");
  cli.allow_extras();  // the window takes Qt's own options
  cli.footer(
      "Exit codes of --install: 0 every file was installed (and the menu entries written unless\n"
      "--no-menu); 1 a folder or file was refused, a file was not installed, or the menu entries could\n"
      "not be written, each with its reason; 2 a wrong call.");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return cli.exit(error) == 0 ? 0 : 2;
  }

  const std::string current = CurrentFolder();
  const char* home = std::getenv("HOME");
  if (command.source.empty()) command.source = DefaultSourceFolder(current, ProgramFileFolder());
  if (command.destination.empty()) command.destination = DefaultDestinationFolder(home ? home : current);

  DiskWriter writer;
  if (install) {
    if (!cli.remaining().empty()) {
      std::cerr << "pelmora-setup: unknown arguments\n";
      return 2;
    }
    command.writeMenu = !noMenu;
    command.homeFolder = home ? home : "";
    return RunInstallCommand(command, current, writer, MenuFoldersOfThisSession(), std::cout,
                             std::cerr);
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Pelmora"));
  pelmora::QtMessageBox messages;
  SetupDialogWidget window;
  MenuFolders menuFolders = MenuFoldersOfThisSession();
  SetupDialog dialog({messages, writer, menuFolders, current, &window, home ? home : ""}, window);
  window.Bind(dialog);
  dialog.SetUp(command.source, command.destination);
  window.ShowModel();
  return window.exec() == 1 ? 0 : 1;
}
