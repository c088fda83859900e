// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small distribution made the way the build makes the real one: sources
// of every kind in a temporary folder, laid out by MakeDistribution.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>
#include <string>

#include "setup/distribution.h"
#include "setup/install_writer.h"
#include "support/temp_folder.h"

namespace pelmora::setup::testing {

// Bytes that compress poorly, so a file spans several copy chunks.
inline std::string NoisyBytes(size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) {
    seed = seed * 1103515245u + 12345u;
    bytes[i] = static_cast<char>(seed >> 16);
  }
  return bytes;
}

struct SmallDistribution {
  pelmora::testing::TempFolder work;
  std::string dist = work.File("dist");
  InstallList list;
  // Installed name -> the bytes it must have once installed.
  std::map<std::string, std::string> originals;

  SmallDistribution() {
    std::vector<ShippedFile> files;
    Add(files, RowKind::Guide, "pelmora.txt", "Pelmora\n\nThe guide.\n");
    Add(files, RowKind::Program, "pelmora", std::string("\x7f" "ELF\0\0\1", 7) + NoisyBytes(3000, 1));
    Add(files, RowKind::Program, "pelmora-cli", std::string("\x7f" "ELF\0\0\2", 7));
    Add(files, RowKind::Help, "pelmora.html", "<html><body>Help</body></html>\n");
    Add(files, RowKind::Sound, "pelmora.wav", "RIFF" + NoisyBytes(200000, 7));
    Add(files, RowKind::Setup, "pelmora-setup", NoisyBytes(5000, 3));
    // Given out of order: the list puts them in the order of their kinds.
    std::vector<ShippedFile> tablesAndData;
    Add(tablesAndData, RowKind::Database, "data/cash539.db5", "CASH 5/39,39,5,0\n");
    Add(tablesAndData, RowKind::Database, "data/lotto649.db6", "LOTTO 6/49,49,6,0\n");
    Add(tablesAndData, RowKind::Wheel, "tables/10n10t.wl6", std::string(155, '\6'));
    Add(tablesAndData, RowKind::Wheel, "tables/8n5t.wl5", std::string(85, '\5'));
    files.insert(files.begin(), tablesAndData.begin(), tablesAndData.end());
    const Status made = MakeDistribution(files, dist, list);
    EXPECT_TRUE(made) << made.reason();
  }

  std::string DistFile(const std::string& name) const { return dist + "/" + name; }

 private:
  void Add(std::vector<ShippedFile>& files, RowKind kind, const std::string& name,
           const std::string& bytes) {
    files.push_back({kind, work.Write("src/" + name, bytes), name});
    originals[name] = bytes;
  }
};

// A disk that takes `room` bytes in all and then fails as a full disk does,
// after writing what still fits.
class FullDiskWriter final : public InstallWriter {
 public:
  explicit FullDiskWriter(uint64_t room) : room_(room) {}

  std::unique_ptr<PendingFile> Begin(const std::string& path, int& error) override {
    std::unique_ptr<PendingFile> file = disk_.Begin(path, error);
    if (!file) return nullptr;
    return std::make_unique<Pending>(std::move(file), room_);
  }

 private:
  class Pending final : public PendingFile {
   public:
    Pending(std::unique_ptr<PendingFile> file, uint64_t& room) : file_(std::move(file)), room_(room) {}
    int Write(const char* data, size_t size) override {
      const size_t fits = static_cast<size_t>(std::min<uint64_t>(size, room_));
      room_ -= fits;
      if (const int err = file_->Write(data, fits); err != 0) return err;
      return fits < size ? ENOSPC : 0;
    }
    int Commit(bool executable) override { return file_->Commit(executable); }

   private:
    std::unique_ptr<PendingFile> file_;
    uint64_t& room_;
  };

  DiskWriter disk_;
  uint64_t room_;
};

}  // namespace pelmora::setup::testing
