// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog and the command line read the corpus alike: the same drawings
// to add into a new database of the same sizes, or the same question.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <random>
#include <string>

#include "common/program_state.h"
#include "history/import_drawings_dialog.h"
#include "platform/fake_file_dialog.h"
#include "platform/fake_message_box.h"
#include "platform/fake_sound_device.h"
#include "support/draw_corpus.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace pelmora {
namespace {

// "Drawings to add: 12." of the dialog's summary; -1 without one.
int ToAdd(const std::vector<std::string>& summary) {
  for (const std::string& line : summary) {
    int n = 0;
    if (std::sscanf(line.c_str(), "Drawings to add: %d.", &n) == 1) return n;
  }
  return -1;
}

TEST(DbImportCorpusCli, TheDialogAndTheCommandLineAgreeOnTheCorpus) {
  std::mt19937 rng(1222);
  const corpus::Chooser pick = [&](uint32_t n) { return n <= 1 ? 0u : static_cast<uint32_t>(rng() % n); };
  testing::TempFolder folder;
  ProgramState state;
  state.programFolder = folder.path();
  folder.Write("data/.keep", "");
  FakeFileDialog files;
  FakeMessageBox messages;
  FakeClipPlayer clips;
  constexpr int kFiles = 1200;
  // Every 200th file also through pelmora-cli itself; PELMORA_CORPUS_CLI_EVERY=1
  // sends every file (a few minutes under the sanitizers).
  const char* every = std::getenv("PELMORA_CORPUS_CLI_EVERY");
  const int kThroughTheCli = every && std::atoi(every) > 0 ? std::atoi(every) : 200;
  for (int i = 0; i < kFiles; ++i) {
    const corpus::CorpusFile file = corpus::MakeCorpusFile(pick);
    SCOPED_TRACE(file.form);
    const std::string csv = folder.Write("corpus.csv", file.bytes);
    ImportDrawingsDialog dialog(state, {files, messages, clips, nullptr});
    dialog.LoadHistoryFile(csv);
    const bool asked = !dialog.question().candidates.empty();
    const int toAdd = ToAdd(dialog.summary());
    if (!asked) {
      // Read: the drawings of the file's newest era (those either game could
      // have drawn told apart), in a database of its sizes.
      size_t expected = file.draws.size();
      if (file.changeAt >= 0) expected -= static_cast<size_t>(file.changeAt);
      EXPECT_LE(toAdd, static_cast<int>(expected));
      EXPECT_GT(toAdd, 0);
      EXPECT_EQ(dialog.newDatabase().hasBonus, file.hasBonus);
    }
    if (i % kThroughTheCli != 0) continue;
    const auto run = testing::RunCli({"db", "import", csv, "--create", folder.File("corpus.db6"), "--name", "C",
                                      "--dry-run", "--json", "--allow-partial", "--force"});
    if (asked) {
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_NE(run.err.find("Reading 2:"), std::string::npos) << run.err;
      continue;
    }
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["added"], toAdd);
    EXPECT_EQ(json["kind"], dialog.newDatabase().kind);
    EXPECT_EQ(json["numbersInLotto"], dialog.newDatabase().numbersInLotto);
    EXPECT_EQ(json["hasBonus"], dialog.newDatabase().hasBonus);
  }
}

}  // namespace
}  // namespace pelmora
