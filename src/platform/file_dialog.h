// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file-name dialog.
#include <optional>
#include <string>

namespace pelmora {

// Asked (Yes/No, exclamation) before a save replaces a file that exists.
inline constexpr const char* kOverwriteText = "Overwrite Existing File ?";
inline constexpr const char* kOverwriteCaption = "File Already Exists";

class FileDialog {
 public:
  virtual ~FileDialog() = default;
  // `startFolder` is where the dialog opens (a path to a file opens in its
  // folder with that name filled in), `filter` a pattern such as "*.tkt".
  // Returns the chosen full path, or nothing on Cancel.
  virtual std::optional<std::string> OpenFile(const std::string& caption,
                                              const std::string& startFolder,
                                              const std::string& filter) = 0;
  // As OpenFile, for a file to be written; the filter's extension is added
  // when the user typed none. Asks nothing about existing files.
  virtual std::optional<std::string> SaveFile(const std::string& caption,
                                              const std::string& startFolder,
                                              const std::string& filter) = 0;
};

}  // namespace pelmora
