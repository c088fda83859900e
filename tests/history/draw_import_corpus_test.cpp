// SPDX-License-Identifier: GPL-3.0-or-later
// Operator-style files written from known drawings, read through the import:
// each is read as exactly the drawings it holds, or asked with the true
// reading among the candidates, or refused with a sentence. Never a silent
// difference.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "history/draw_import.h"
#include "support/draw_corpus.h"
#include "support/two_drum_oracle.h"

namespace pelmora {
namespace {

using corpus::CorpusFile;
using corpus::TrueDraw;

// The drawings of the truth that the reading should hold: all of them, or
// for a game that changed, the newest era's.
std::vector<TrueDraw> Expected(const CorpusFile& file, bool newestEra) {
  if (file.changeAt < 0 || !newestEra) return file.draws;
  std::vector<TrueDraw> newer;
  const size_t total = file.draws.size();
  // File order is oldest or newest first; the newer game's drawings are
  // the last `total - changeAt` in date order.
  const bool newestFirst = total > 1 && file.draws[0].year * 10000 + file.draws[0].month * 100 + file.draws[0].day >
                                            file.draws[1].year * 10000 + file.draws[1].month * 100 + file.draws[1].day;
  for (size_t i = 0; i < total; ++i) {
    const size_t inDateOrder = newestFirst ? total - 1 - i : i;
    if (inDateOrder >= static_cast<size_t>(file.changeAt)) newer.push_back(file.draws[i]);
  }
  return newer;
}

// "" when the reading holds exactly the truth, else the first difference.
std::string Difference(const CorpusFile& file, const DrawFileReading& reading, const std::vector<TrueDraw>& truth) {
  if (reading.pickSize() != file.pickSize) return "pick size " + std::to_string(reading.pickSize());
  if (reading.hasBonus() != file.hasBonus) return "bonus column";
  if (reading.draws.size() != truth.size()) {
    return "drawings " + std::to_string(reading.draws.size()) + " of " + std::to_string(truth.size());
  }
  for (size_t i = 0; i < truth.size(); ++i) {
    const ImportedDraw& d = reading.draws[i];
    const TrueDraw& t = truth[i];
    if (d.fullYear != t.year || d.record.date.month != t.month || d.record.date.day != t.day) {
      return "the date of line " + std::to_string(d.line);
    }
    for (size_t k = 0; k < d.record.numbers.size(); ++k) {
      if (d.record.numbers[k] != (k < t.numbers.size() ? t.numbers[k] : 0)) {
        return "the numbers of line " + std::to_string(d.line);
      }
    }
    if (d.record.bonus != t.bonus) return "the bonus of line " + std::to_string(d.line);
  }
  return "";
}

struct Outcome {
  int exact = 0;
  int asked = 0;
  int refused = 0;
  int silent = 0;
};

// Answers the questions of the file with the true reading, as the player
// who knows the game would: true when a reading of exactly the drawings is
// reached (every question offered it).
bool AnswerTruly(const CorpusFile& file, const DrawFileHints& hints, int depth, DrawFileReading& out,
                 std::string& sentence) {
  DrawFileReading reading;
  if (ReadDrawFile(file.bytes, hints, reading)) {
    out = reading;
    return Difference(file, reading, file.draws).empty();
  }
  if (!reading.asks() || depth > 3) return false;
  sentence = reading.question.sentence;
  for (const ReadingCandidate& c : reading.question.candidates) {
    if (AnswerTruly(file, c.hints, depth + 1, out, sentence)) return true;
  }
  return false;
}

// Reads the file as the player would: answering a question with the true
// reading when it is offered, taking the newest era.
void Check(const CorpusFile& file, Outcome& outcome, std::map<std::string, int>& askedForms) {
  DrawFileReading reading;
  Status read = ReadDrawFile(file.bytes, {}, reading);
  int questions = 0;
  if (!read && reading.asks()) {
    questions = 1;
    askedForms[std::string(reading.question.kind == QuestionKind::DateForm ? "date form: " : "columns: ") +
               file.form]++;
    std::string sentence = reading.question.sentence;
    if (!AnswerTruly(file, {}, 0, reading, sentence)) {
      ++outcome.silent;
      ADD_FAILURE() << "asked without the true reading: " << file.form << "\n" << sentence;
      return;
    }
    read = Status::Ok();
  }
  if (!read) {
    ++outcome.refused;
    EXPECT_FALSE(read.reason().empty());
    return;
  }
  if (questions > 0) ++outcome.asked;
  ASSERT_TRUE(SelectEra(reading, EraChoice{}));
  const std::vector<TrueDraw> expected = Expected(file, true);
  // Lines not read, or drawings that either game could have drawn, are
  // told; what is read must still be exactly the truth.
  const bool told = !reading.unread.empty() || !reading.betweenEras.empty();
  std::string difference = told ? "" : Difference(file, reading, expected);
  if (told) {
    for (const ImportedDraw& d : reading.draws) {
      const auto same = std::find_if(expected.begin(), expected.end(), [&](const TrueDraw& t) {
        if (t.year != d.fullYear || t.month != d.record.date.month || t.day != d.record.date.day) return false;
        for (size_t k = 0; k < t.numbers.size(); ++k)
          if (t.numbers[k] != d.record.numbers[k]) return false;
        return t.bonus == d.record.bonus;
      });
      if (same == expected.end()) difference = "line " + std::to_string(d.line) + " is not a drawing of the file";
    }
  }
  if (!difference.empty()) {
    ++outcome.silent;
    std::string shown;
    for (const char c : file.bytes.substr(0, 400)) if (c != 0) shown.push_back(c);
    ADD_FAILURE() << "silent difference (" << difference << "): " << file.form << "\n" << shown;
    return;
  }
  if (told) {
    if (questions == 0) ++outcome.refused;  // told, line by line
    return;
  }
  EXPECT_EQ(reading.eras.size(), file.changeAt < 0 ? 1u : 2u) << file.form;
  if (questions == 0) ++outcome.exact;
}

TEST(DrawImportCorpus, EveryFileReadsAsItsDrawingsOrIsAskedOrRefused) {
  std::mt19937 rng(20261222);
  const corpus::Chooser pick = [&](uint32_t n) { return n <= 1 ? 0u : static_cast<uint32_t>(rng() % n); };
  Outcome outcome;
  std::map<std::string, int> askedForms;
  constexpr int kFiles = 1200;
  for (int i = 0; i < kFiles; ++i) {
    const CorpusFile file = corpus::MakeCorpusFile(pick);
    Check(file, outcome, askedForms);
  }
  EXPECT_EQ(outcome.silent, 0);
  EXPECT_EQ(outcome.exact + outcome.asked + outcome.refused + outcome.silent, kFiles);
  // Most files need no question; those that do are the short ones without
  // telling names or days above 12.
  EXPECT_GT(outcome.exact, kFiles / 2);
  std::printf("corpus: %d exact, %d asked, %d with lines told apart, %d silent\n", outcome.exact, outcome.asked,
              outcome.refused, outcome.silent);
}

// Files of the games with a second drum, in the operators' three layouts:
// with the game known each reads exactly and goes into its database whole;
// read as it stands, each reads the same or asks. Most of them (the longer
// ones) need no question even without the game.
TEST(DrawImportCorpus, EveryTwoDrumFileReadsAsItsDrawings) {
  std::mt19937 rng(20261223);
  const corpus::Chooser pick = [&](uint32_t n) { return n <= 1 ? 0u : static_cast<uint32_t>(rng() % n); };
  constexpr int kFiles = 400;
  int plainExact = 0;
  for (int i = 0; i < kFiles; ++i) {
    const CorpusFile file = corpus::MakeTwoDrumFile(pick);
    EXPECT_EQ(corpus::CheckTwoDrumFile(file), "") << file.form;
    DrawFileReading plain;
    plainExact += ReadDrawFile(file.bytes, {}, plain) && plain.extraCount() == file.extraCount;
  }
  EXPECT_GT(plainExact, kFiles / 2);
}

}  // namespace
}  // namespace pelmora
