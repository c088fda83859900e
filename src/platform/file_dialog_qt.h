// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file-name dialog over QFileDialog (Qt's own dialog, not the desktop's,
// so that it behaves the same everywhere, offscreen too).
#include <optional>
#include <string>

#include "platform/file_dialog.h"

class QWidget;

namespace pelmora {

class QtFileDialog final : public FileDialog {
 public:
  // `parent` owns the dialogs; when null, the window active at the time.
  explicit QtFileDialog(QWidget* parent = nullptr) : parent_(parent) {}

  std::optional<std::string> OpenFile(const std::string& caption, const std::string& startFolder,
                                      const std::string& filter) override;
  std::optional<std::string> SaveFile(const std::string& caption, const std::string& startFolder,
                                      const std::string& filter) override;

 private:
  std::optional<std::string> Run(bool save, const std::string& caption,
                                 const std::string& startFolder, const std::string& filter);
  QWidget* parent_;
};

// The extension of the first pattern of a filter: "tkt" for "*.tkt" or
// "Tickets (*.tkt)", "" when the pattern names none ("*" or "*.*").
std::string FilterExtension(const std::string& filter);

}  // namespace pelmora
