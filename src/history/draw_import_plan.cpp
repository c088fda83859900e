// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/draw_import.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>

#include "common/draw_date.h"
#include "common/text_format.h"
#include "history/draw_database.h"

namespace pelmora {

namespace {

constexpr int kHighestNumber = 60;  // the number grid holds 60 boxes

std::string LineText(size_t line, const std::string& what) { return Format("Line %zu: ", line) + what; }

std::array<int16_t, 7> SortedNumbers(const DrawRecord& record, int kind) {
  std::array<int16_t, 7> sorted = record.numbers;
  std::sort(sorted.begin(), sorted.begin() + kind);
  return sorted;
}

}  // namespace

bool ImportIsPartial(const DrawFileReading& reading, const ImportPlan& plan) {
  return !reading.unread.empty() || !plan.refused.empty() || !reading.betweenEras.empty();
}

std::vector<std::string> DescribePlan(const ImportPlan& plan) {
  std::vector<std::string> lines;
  lines.push_back(Format("Drawings to add: %zu.", plan.added.size()));
  lines.push_back(Format("Already in the database, skipped: %d.", plan.skipped));
  lines.push_back(Format("Refused: %zu.", plan.refused.size()));
  for (const ImportProblem& p : plan.refused) lines.push_back(p.reason);
  return lines;
}

Status CheckImportFits(const DrawDatabase& db, const DrawFileReading& reading) {
  // The operators' files are read for one drum of up to 60 numbers.
  if (db.game.hasExtra() || db.numbersInLotto > 60) {
    return Status::Fail("The database's game has a second drum or more than 60 numbers, which an import cannot "
                        "fill yet.");
  }
  if (db.kind != reading.pickSize()) {
    return Status::Fail(Format("The file holds drawings of %d numbers; the database keeps drawings of %d.",
                               reading.pickSize(), db.kind));
  }
  if (db.hasBonus != 0 && !reading.hasBonus()) {
    return Status::Fail("The database keeps a bonus number with each drawing, but the file has no bonus column.");
  }
  return Status::Ok();
}

ImportPlan PlanImport(const DrawDatabase& db, const DrawFileReading& reading) {
  ImportPlan plan;
  const Status fits = CheckImportFits(db, reading);
  const int kind = std::clamp<int>(db.kind, 0, 7);
  // The drawings held, by date: their numbers in ascending order.
  std::map<int64_t, std::vector<std::array<int16_t, 7>>> held;
  for (const DrawRecord& record : db.draws) held[DateOrderKey(record.date)].push_back(SortedNumbers(record, kind));
  std::set<int64_t> fromFile;  // dates first met in the file

  for (const ImportedDraw& draw : reading.draws) {
    auto refuse = [&](const std::string& what) { plan.refused.push_back({draw.line, LineText(draw.line, what)}); };
    if (!fits) {
      std::string reason = fits.reason();
      reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
      refuse(reason);
      continue;
    }
    const DrawRecord& r = draw.record;
    std::string problem;
    // A drawing of a game that changed goes only into a database of its
    // own era's range, even when its numbers happen to fit another.
    if (std::find(reading.betweenEras.begin(), reading.betweenEras.end(), draw.line) != reading.betweenEras.end()) {
      problem = "the drawing lies where the game changed, and either game could have drawn it.";
    }
    if (reading.eras.size() > 1 && problem.empty()) {
      for (const DrawEra& era : reading.eras) {
        if (IsEarlier(r.date, era.from) || IsLater(r.date, era.to)) continue;
        if (era.pickSize != 0 && era.pickSize != db.kind) {
          problem = Format("the drawing belongs to the game of %s to %s, with %d numbers; the database keeps "
                           "drawings of %d.",
                           FormatDrawDate(era.from).c_str(), FormatDrawDate(era.to).c_str(), era.pickSize, db.kind);
        } else if (reading.rangeEras && era.highestNumber > db.numbersInLotto) {
          problem = Format("the drawing belongs to the game of %s to %s, with numbers up to %d; the database keeps "
                           "numbers up to %d.",
                           FormatDrawDate(era.from).c_str(), FormatDrawDate(era.to).c_str(), era.highestNumber,
                           db.numbersInLotto);
        }
        break;
      }
    }
    for (int i = 0; i < kind && problem.empty(); ++i) {
      if (r.numbers[static_cast<size_t>(i)] > db.numbersInLotto) {
        problem = Format("the number %d is above %d, the highest number of the database.",
                         r.numbers[static_cast<size_t>(i)], db.numbersInLotto);
      }
      for (int j = 0; j < i && problem.empty(); ++j) {
        if (r.numbers[static_cast<size_t>(j)] == r.numbers[static_cast<size_t>(i)]) {
          problem = Format("the number %d is drawn twice.", r.numbers[static_cast<size_t>(i)]);
        }
      }
    }
    if (problem.empty() && db.hasBonus != 0 && r.bonus != 0) {
      if (r.bonus > db.numbersInLotto) {
        problem = Format("the bonus %d is above %d, the highest number of the database.", r.bonus, db.numbersInLotto);
      }
    }
    if (!problem.empty()) {
      refuse(problem);
      continue;
    }
    const int64_t key = DateOrderKey(r.date);
    const std::array<int16_t, 7> numbers = SortedNumbers(r, kind);
    auto& sameDay = held[key];
    if (std::find(sameDay.begin(), sameDay.end(), numbers) != sameDay.end()) {
      ++plan.skipped;
      continue;
    }
    if (!sameDay.empty()) {
      refuse(Format(fromFile.count(key) != 0 ? "an earlier line of the file holds a different drawing dated %s."
                                             : "the database already holds a different drawing dated %s.",
                    FormatDrawDate(r.date).c_str()));
      continue;
    }
    if (db.draws.size() + plan.added.size() >= static_cast<size_t>(kMaxDraws)) {
      refuse(Format("the database is full; it holds at most %d drawings.", kMaxDraws));
      continue;
    }
    ImportedDraw taken = draw;
    if (db.hasBonus == 0) taken.record.bonus = 0;
    for (size_t i = static_cast<size_t>(kind); i < taken.record.numbers.size(); ++i) taken.record.numbers[i] = 0;
    plan.added.push_back(taken);
    sameDay.push_back(numbers);
    fromFile.insert(key);
  }
  std::stable_sort(plan.added.begin(), plan.added.end(), [](const ImportedDraw& a, const ImportedDraw& b) {
    return DateOrderKey(a.record.date) > DateOrderKey(b.record.date);
  });
  return plan;
}

void ApplyImport(DrawDatabase& db, const ImportPlan& plan) {
  for (const ImportedDraw& draw : plan.added) {
    if (!AppendDraw(db, draw.record)) break;  // the plan leaves room; a full table stops here
  }
  SortNewestFirst(db);
}

NewDatabaseSettings SuggestNewDatabase(const DrawFileReading& reading) {
  NewDatabaseSettings settings;
  settings.kind = reading.pickSize();
  settings.numbersInLotto = std::clamp(std::max(reading.highestNumber, reading.pickSize()), 1, kHighestNumber);
  settings.hasBonus = reading.hasBonus();
  return settings;
}

Status CheckNewDatabase(const NewDatabaseSettings& settings) {
  if (settings.kind != 5 && settings.kind != 6) {
    return Status::Fail(Format("A new database keeps drawings of 5 or 6 numbers, not %d.", settings.kind));
  }
  if (settings.numbersInLotto < settings.kind || settings.numbersInLotto > kHighestNumber) {
    return Status::Fail(Format("The highest number must be from %d to %d.", settings.kind, kHighestNumber));
  }
  if (settings.name.find_first_of("\r\n") != std::string::npos) {
    return Status::Fail("The name of the database must be one line.");
  }
  return Status::Ok();
}

DrawDatabase MakeNewDatabase(const NewDatabaseSettings& settings) {
  DrawDatabase db;
  db.name = CutToLength(settings.name, kDatabaseNameLength);
  db.kind = static_cast<int16_t>(settings.kind);
  db.numbersInLotto = static_cast<int16_t>(settings.numbersInLotto);
  db.hasBonus = settings.hasBonus ? 1 : 0;
  return db;
}

}  // namespace pelmora
