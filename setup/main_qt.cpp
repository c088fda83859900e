// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-setup: installs Pelmora from its distribution folder into a
// program folder and adds the "Ombrelle" menu entries. With --install or
// --uninstall it runs without a window, and --help and --version need none.
#include <unistd.h>

#include <QApplication>
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "pelmora_version.h"
#include "platform/message_box_qt.h"
#include "setup/install_command.h"
#include "setup/setup_dialog.h"
#include "setup/setup_dialog_widget.h"
#include "setup/setup_texts.h"

namespace {

// Reads the command line, fills in default folders and then takes one of three ways: removal,
// installation without a window, or the setup dialog. The defaults are filled in before the
// choice, so all three start from the same folders. Wrong calls end with 2, apart from the 1 that
// the commands return for their own failures. Qt is started only on the last way, so the other two
// need no display.
std::string CurrentFolder() {
  // With an error code, a current folder that cannot be read gives an empty string instead of an
  // exception.
  std::error_code ec;
  return std::filesystem::current_path(ec).string();
}

std::string ProgramFileFolder() {
  std::error_code ec;
  // On Linux this link leads to the running program's file, whichever folder it was started from.
  // The result is empty when the link cannot be read.
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.parent_path().string();
}

pelmora::setup::MenuFolders MenuFoldersOfThisSession() {
  // The lookup passes on getenv's null for a variable that is not set.
  return pelmora::setup::MenuFoldersFrom([](const char* name) { return std::getenv(name); });
}

}  // namespace

int main(int argc, char** argv) {
  using namespace pelmora::setup;
  CLI::App cli{"Installs Pelmora from its distribution folder into a program folder.",
               "pelmora-setup"};
  std::string version = std::string("pelmora-setup ") + PELMORA_VERSION + "\n" + PELMORA_VERSION_NOTICE;
  version.pop_back();  // CLI11 ends the text itself
  cli.set_version_flag("--version", version, "Print the version and exit");
  InstallCommand command;
  bool install = false;
  bool uninstall = false;
  bool noMenu = false;
  bool removeDatabases = false;
  cli.add_flag("--install", install, "Install without a window");
  cli.add_flag("--uninstall", uninstall,
               "Remove what setup installed into the --dest folder, and its menu entries");
  cli.add_option("--source", command.source, "The distribution folder");
  cli.add_option("--dest", command.destination, "The program folder to install into or remove");
  cli.add_flag("--no-menu", noMenu, "Do not add the Ombrelle menu entries");
  cli.add_flag("--remove-databases", removeDatabases,
               "With --uninstall, remove the databases setup installed as well");
  cli.footer(
      "The program folder gets \"tables\" and \"data\" folders; the desktop's application\n"
      "menu gets the folder \"Ombrelle\" with \"Pelmora\" and \"Pelmora Help\". Without\n"
      "--install or --uninstall the setup dialog is shown.\n"
      "\n"
      "--install prints each file and the totals, and exits 0 when every file was\n"
      "installed, 1 otherwise. --uninstall removes only what setup installed: the\n"
      "databases of the data folder stay unless --remove-databases is given, and\n"
      "whatever the player made there stays too.");
  cli.allow_extras();  // the window takes Qt's own options
  cli.footer(
      "Exit codes of --install: 0 every file was installed (and the menu entries written unless\n"
      "--no-menu); 1 a folder or file was refused, a file was not installed, or the menu entries could\n"
      "not be written, each with its reason; 2 a wrong call.");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 also reports --help and --version by throwing, and exit() prints their text and
    // returns 0. Its other codes all become 2, which keeps 1 for an installation or removal that
    // failed.
    return cli.exit(error) == 0 ? 0 : 2;
  }

  const std::string current = CurrentFolder();
  // Null when HOME is not set. A string must not be built from null, so each use below tests it
  // first; the default destination then starts from the current folder, and elsewhere an empty
  // text is passed.
  const char* home = std::getenv("HOME");
  if (command.source.empty()) command.source = DefaultSourceFolder(current, ProgramFileFolder());
  if (command.destination.empty()) command.destination = DefaultDestinationFolder(home ? home : current);

  if (install && uninstall) {
    std::cerr << "pelmora-setup: --install and --uninstall cannot be given together.\n";
    return 2;
  }
  if (uninstall) {
    // The destination has had its default filled in by now, so only the option count shows whether
    // --dest was given. A removal must name its folder and never falls back on the default.
    if (!cli.remaining().empty() || cli.count("--dest") == 0) {
      std::cerr << "pelmora-setup: --uninstall needs the program folder as --dest FOLDER.\n";
      return 2;
    }
    return RunUninstallCommand({command.destination, removeDatabases, home ? home : ""}, current,
                               std::cout, std::cerr);
  }

  DiskWriter writer;
  if (install) {
    // allow_extras lets unknown arguments through the parser for Qt's sake. Without a window
    // nothing else would take them, so a mistyped option is refused here instead of being ignored.
    if (!cli.remaining().empty()) {
      std::cerr << "pelmora-setup: The argument \"" << cli.remaining().front()
                << "\" is not known.\n";
      return 2;
    }
    command.writeMenu = !noMenu;
    command.homeFolder = home ? home : "";
    return RunInstallCommand(command, current, writer, MenuFoldersOfThisSession(), std::cout,
                             std::cerr);
  }

  // Must exist before any widget is created, so it comes ahead of the message box and the window.
  // It gets the full command line and picks out the options Qt knows.
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Pelmora"));
  QApplication::setApplicationVersion(QStringLiteral(PELMORA_VERSION));
  pelmora::QtMessageBox messages;
  SetupDialogWidget window;
  MenuFolders menuFolders = MenuFoldersOfThisSession();
  // The window and the dialog refer to each other. The window is built first and passed in, and
  // Bind hands it the dialog once that exists; the folders are set before the window is shown.
  SetupDialog dialog({messages, writer, menuFolders, current, &window, home ? home : ""}, window);
  window.Bind(dialog);
  dialog.SetUp(command.source, command.destination);
  window.ShowModel();
  // Only a result of 1 from the window counts as success; any other way of closing it gives exit
  // code 1.
  return window.exec() == 1 ? 0 : 1;
}
