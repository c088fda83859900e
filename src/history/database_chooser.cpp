// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/database_chooser.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "common/file_io.h"
#include "common/sound_clips.h"
#include "common/text_format.h"

namespace pelmora {

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::optional<std::vector<std::string>> ListDatabaseFiles(const std::string& folder, const std::string& pattern) {
  const std::string suffix = Lower(pattern.size() > 1 && pattern[0] == '*' ? pattern.substr(1) : pattern);
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return std::nullopt;
  std::vector<std::string> names;
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error) return std::nullopt;
    const std::string name = it->path().filename().string();
    const std::string lower = Lower(name);
    if (name.empty() || name[0] == '.' || lower.size() <= suffix.size() ||
        lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) != 0) {
      continue;
    }
    std::error_code statError;
    if (!fs::is_regular_file(it->status(statError)) || statError) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end(), NaturalLess);
  return names;
}

std::string DatabaseDescription(const DatabaseHeader& header) {
  return Format("%-25s\n%d\n%d\n%d", header.name.c_str(), header.kind, header.numbersInLotto, header.count);
}

DatabaseChooserDialog::DatabaseChooserDialog(const ProgramState& state, ClipPlayer& clips)
    : state_(state), clips_(clips) {
  const int ticketPick = state_.ticketFileOpen != 0 ? state_.ticketSet.numbersPerTicket() : 6;
  typeIndex_ = ticketPick == 5 ? 2 : ticketPick == 7 ? 0 : 1;
  Fill();
}

std::string DatabaseChooserDialog::folder() const {
  return JoinPath(state_.programFolder, state_.database.folder);
}

void DatabaseChooserDialog::ChooseType(int typeIndex) {
  if (typeIndex >= 0 && typeIndex <= 2) typeIndex_ = typeIndex;
  Fill();
  clips_.PlayClip(ClipClick);
}

void DatabaseChooserDialog::Fill() {
  files_.clear();
  selected_ = -1;
  // A new list shows nothing of the old one.
  description_.clear();
  anyShown_ = false;
  auto names = ListDatabaseFiles(folder(), kDatabasePatterns[typeIndex_]);
  if (!names || names->empty()) return;
  files_ = std::move(*names);
  selected_ = 0;
  Describe();
}

void DatabaseChooserDialog::Select(int index) {
  if (index < 0 || index >= static_cast<int>(files_.size())) {
    selected_ = -1;
    return;
  }
  selected_ = index;
  Describe();
}

void DatabaseChooserDialog::Describe() {
  const std::string& name = files_[static_cast<size_t>(selected_)];
  if (anyShown_ && name == shownName_) return;
  anyShown_ = true;
  shownName_ = name;
  ++headerReads_;
  DatabaseHeader header;
  description_ = ReadDatabaseHeader(JoinPath(folder(), name), header) ? DatabaseDescription(header) : std::string();
}

std::optional<std::string> DatabaseChooserDialog::Ok() const {
  if (!okEnabled()) return std::nullopt;
  return files_[static_cast<size_t>(selected_)];
}

void DatabaseChooserDialog::Help(HelpViewer& help) const { help.ShowContext(kDatabaseChooserHelpContext); }

}  // namespace pelmora
