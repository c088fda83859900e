// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/wheel_catalog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "common/byte_io.h"
#include "common/file_io.h"
#include "common/text_format.h"
#include "common/sound_clips.h"

namespace pelmora {

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string text) {
  // The unsigned char parameter matters: tolower is undefined for the negative values a plain char
  // can hold.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// "*.wl5" -> ".wl5"
std::string PatternSuffix(const std::string& pattern) {
  return Lower(pattern.size() > 1 && pattern[0] == '*' ? pattern.substr(1) : pattern);
}

bool EndsWith(const std::string& text, const std::string& suffix) {
  // Strictly longer, so a name that is nothing but the suffix does not match.
  return text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The first 35 bytes of the file; false when it cannot be read or is shorter.
bool ReadHeader(const std::string& path, WheelHeader& header) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes(kWheelHeaderSize, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<size_t>(in.gcount()) != kWheelHeaderSize) return false;
  ByteReader reader(bytes);
  return DecodeWheelHeader(reader, header);
}

}  // namespace

// Reads the header of each listed wheel and keeps the one with the fewest tickets that is at least
// as strong as the guarantee asked for. An empty result means either that the folder could not be
// listed or that no wheel fits. `except` is compared with the bare file name, without its folder.
std::optional<CatalogWheel> SmallestCatalogWheel(const std::string& folder, int numbers, int pick, int match,
                                                 int ifCount, const std::string& except) {
  const auto names = ListWheelFiles(folder, Format("*.wl%d", pick));
  if (!names) return std::nullopt;
  std::optional<CatalogWheel> best;
  for (const std::string& name : *names) {
    if (name == except) continue;
    std::ifstream in(JoinPath(folder, name), std::ios::binary);
    char bytes[kWheelHeaderSize] = {};
    // A file too short to hold a header is passed over, and the search goes on.
    if (!in.read(bytes, kWheelHeaderSize)) continue;
    ByteReader reader(std::string_view(bytes, kWheelHeaderSize));
    WheelHeader header;
    if (!DecodeWheelHeader(reader, header) || !CheckWheelHeader(header)) continue;
    // Numbers and pick must be equal, but the guarantee may be stronger. Asked for 3 if 4, a wheel
    // of 3 if 3 or 4 if 4 will do, while 3 if 5 will not, since it needs more drawn numbers among
    // the wheeled ones.
    const bool covers = header.numbersToWheel == numbers && header.numbersPerTicket == pick &&
                        header.guaranteeMatch >= match && header.guaranteeIf <= ifCount &&
                        header.guaranteeMatch <= header.guaranteeIf && header.guaranteeIf > 0;
    // Strictly fewer, so among wheels with equal ticket counts the first in the list's sorted
    // order stays.
    if (covers && (!best || header.ticketCount < best->tickets)) best = CatalogWheel{name, header.ticketCount};
  }
  return best;
}

// No value means the folder could not be opened; an empty list means it was opened but nothing
// matched. Names come back without the folder, so callers join it on again.
std::optional<std::vector<std::string>> ListWheelFiles(const std::string& folder,
                                                       const std::string& pattern) {
  const std::string suffix = PatternSuffix(pattern);
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return std::nullopt;
  std::vector<std::string> names;
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error) return std::nullopt;
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.' || !EndsWith(Lower(name), suffix)) continue;
    // Its own error code, so an entry whose status cannot be read is skipped without ending the
    // listing.
    std::error_code statError;
    const fs::file_status status = it->status(statError);
    if (statError || !fs::is_regular_file(status)) continue;
    // Files without the owner's write permission are left out, and so SmallestCatalogWheel does
    // not consider them either.
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) continue;
    names.push_back(name);
  }
  // Directory order is unspecified; sorting makes both the first selection and the choice between
  // equal wheels repeatable.
  std::sort(names.begin(), names.end(), NaturalLess);
  return names;
}

namespace {

// Shows a signed 16-bit field by its bits, so -1 prints as 65535.
unsigned Unsigned(int16_t field) { return static_cast<uint16_t>(field); }

}  // namespace

std::string WheelDescription(const WheelHeader& header) {
  // The name is padded to 20 places but not cut when longer. A pick 6 wheel with k = 3 and n = 4
  // gives "3 out of 6 if 4" on the second line, then the wheeled numbers and the tickets on lines
  // of their own.
  return Format("%-20s\n%u out of %u if %u\n%u\n%u", header.description.c_str(), Unsigned(header.guaranteeMatch),
                Unsigned(header.numbersPerTicket), Unsigned(header.guaranteeIf), Unsigned(header.numbersToWheel),
                Unsigned(header.ticketCount));
}

std::string GuaranteeInWords(const WheelHeader& header) {
  const unsigned k = Unsigned(header.guaranteeMatch);
  const unsigned n = Unsigned(header.guaranteeIf);
  const unsigned wheeled = Unsigned(header.numbersToWheel);
  if (k == 0 || n == 0) return "No match is guaranteed.";
  if (n == 1) {
    return Format("If 1 of the drawn numbers is among your %u, at least one ticket has %u of them.", wheeled, k);
  }
  return Format("If %u of the drawn numbers are among your %u, at least one ticket has %u of them.", n, wheeled, k);
}

WheelCatalogDialog::WheelCatalogDialog(ProgramState& state, ClipPlayer& clips)
    : state_(state), clips_(clips) {
  // Without an open database the dialog starts as for pick 6. Kind 5 maps to index 2 and 7 to
  // index 0; any other kind falls to index 1. ShowMadeWheel uses the same mapping.
  const int kind = state_.databaseOpen != 0 ? state_.database.kind : 6;
  typeIndex_ = kind == 5 ? 2 : kind == 7 ? 0 : 1;
  Fill();
}

std::string WheelCatalogDialog::folder() const {
  return JoinPath(state_.programFolder, state_.ticketSet.folder);
}

// An index outside 0..2 keeps the current type, yet the list is still read again and the click
// still played.
void WheelCatalogDialog::ChooseType(int typeIndex) {
  if (typeIndex >= 0 && typeIndex <= 2) typeIndex_ = typeIndex;
  Fill();
  if (state_.soundOn != 0) clips_.PlayClip(ClipClick);
}

void WheelCatalogDialog::Fill() {
  auto names = ListWheelFiles(folder(), kWheelPatterns[typeIndex_]);
  files_.clear();
  // Reset before the early returns, so an unreadable or empty folder leaves no index pointing into
  // the old list.
  selected_ = -1;
  if (!names) return;
  files_ = std::move(*names);
  if (files_.empty()) return;
  selected_ = 0;
  UpdateDescription();
}

void WheelCatalogDialog::Select(int index) {
  if (index < 0 || index >= static_cast<int>(files_.size())) {
    selected_ = -1;
    return;
  }
  selected_ = index;
  UpdateDescription();
}

// Needs selected_ to be a valid index into files_; Fill and Select set it just before calling.
void WheelCatalogDialog::UpdateDescription() {
  const std::string& name = files_[static_cast<size_t>(selected_)];
  // Selecting the name already shown does not read its file again.
  if (name == shownName_) return;
  shownName_ = name;
  WheelHeader header;
  // Read into a local first, so header_ only ever takes a header that passed the check; Ok hands
  // that one on.
  headerUsable_ = ReadHeader(JoinPath(folder(), name), header) && CheckWheelHeader(header);
  if (!headerUsable_) {
    // Nothing of another wheel stays on screen beside this name.
    description_.clear();
    guaranteeWords_.clear();
    return;
  }
  header_ = header;
  description_ = WheelDescription(header_);
  guaranteeWords_ = GuaranteeInWords(header_);
}

// The only place where the dialog writes its choice to the program state: the bare file name and
// the header already read. When OK is not enabled, nothing is changed.
bool WheelCatalogDialog::Ok() {
  if (!okEnabled()) return false;
  state_.ticketSet.path = files_[static_cast<size_t>(selected_)];
  state_.ticketSet.header = header_;
  return true;
}

void WheelCatalogDialog::ShowMadeWheel(const std::string& name, int pick) {
  typeIndex_ = pick == 5 ? 2 : pick == 7 ? 0 : 1;
  Fill();
  // Fill has already selected the first file, which stays selected when the made wheel is not in
  // the list.
  const auto found = std::find(files_.begin(), files_.end(), name);
  if (found != files_.end()) Select(static_cast<int>(found - files_.begin()));
}

void WheelCatalogDialog::Help(HelpViewer& help) const { help.ShowContext(kWheelCatalogHelpContext); }

}  // namespace pelmora
