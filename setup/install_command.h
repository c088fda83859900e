// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `pelmora-setup --install`: the installation without a window. An existing
// destination is used as if the player had answered Yes.
#include <ostream>
#include <string>

#include "setup/desktop_menu.h"
#include "setup/install_writer.h"

namespace pelmora::setup {

struct InstallCommand {
  std::string source;
  std::string destination;
  bool writeMenu = true;
  std::string homeFolder = "";  // what a leading "~" of a folder stands for
};

// Prints each file and the totals to `out`, problems to `err`. 0 when every
// file was installed and, unless `writeMenu` is off, the menu entries were
// written; 1 otherwise (a folder refused, a file not installed, the menu
// entries not written, each with its reason).
int RunInstallCommand(const InstallCommand& command, const std::string& currentFolder,
                      InstallWriter& writer, const MenuFolders& menuFolders, std::ostream& out,
                      std::ostream& err);

// `pelmora-setup --uninstall`: removes what setup installed into the
// destination (see uninstall.h). Prints each file removed or kept; 0 when
// everything listed could go, 1 otherwise.
struct UninstallCommand {
  std::string destination;
  bool removeDatabases = false;
  std::string homeFolder = "";
};

int RunUninstallCommand(const UninstallCommand& command, const std::string& currentFolder,
                        std::ostream& out, std::ostream& err);

}  // namespace pelmora::setup
