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

// Turns a history file that has been read into drawings to add to a database, and works out the
// settings when a new database is wanted instead. PlanImport asks CheckImportFits whether the file
// as a whole suits the database, then sorts the file's drawings into added, skipped and refused
// without changing the database. ApplyImport carries out that plan, so the database must stay as
// it was between the two calls. For a new database, SuggestNewDatabase or PresetDatabase fills the
// settings, CheckNewDatabase judges them and MakeNewDatabase builds the empty database.
constexpr int kHighestNumber = kHighestGameNumber;

// `what` is joined on after the formatting, so a percent sign in it, from a drum's name for
// example, is copied as it stands.
std::string LineText(size_t line, const std::string& what) { return Format("Line %zu: ", line) + what; }

// A drawing as the database compares it: its numbers and its second-drum
// numbers, each in ascending order.
using DrawKey = std::array<int16_t, 7 + kMaxExtraNumbers>;

// The two drums are sorted apart, since the same number may come from both. With 5 numbers and 2
// extras, 9 3 27 14 41 and 8 2 become 3 9 14 27 41 in slots 0 to 4 and 2 8 in slots 7 and 8.
// `kind` must be 0 to 7 and `extras` 0 to kMaxExtraNumbers, or the sorts run past the array.
DrawKey SortedNumbers(const DrawRecord& record, int kind, int extras) {
  DrawKey sorted{};
  std::copy(record.numbers.begin(), record.numbers.end(), sorted.begin());
  std::copy(record.extra.begin(), record.extra.end(), sorted.begin() + 7);
  std::sort(sorted.begin(), sorted.begin() + kind);
  std::sort(sorted.begin() + 7, sorted.begin() + 7 + extras);
  // Second-drum slots the database does not use are cleared, so a value left in one cannot make
  // two equal drawings differ.
  for (size_t i = static_cast<size_t>(7 + extras); i < sorted.size(); ++i) sorted[i] = 0;
  return sorted;
}

}  // namespace

// Skipped drawings do not make an import partial, because the database holds them already.
bool ImportIsPartial(const DrawFileReading& reading, const ImportPlan& plan) {
  return !reading.unread.empty() || !plan.refused.empty() || !reading.betweenEras.empty();
}

// The refusals' reasons already begin with their line number, put there by PlanImport, so they are
// listed as they are and in the order of the file.
std::vector<std::string> DescribePlan(const ImportPlan& plan) {
  std::vector<std::string> lines;
  lines.push_back(Format("Drawings to add: %zu.", plan.added.size()));
  lines.push_back(Format("Already in the database, skipped: %d.", plan.skipped));
  lines.push_back(Format("Refused: %zu.", plan.refused.size()));
  for (const ImportProblem& p : plan.refused) lines.push_back(p.reason);
  return lines;
}

// Compares the shape of the file with that of the database, not single drawings. The first
// mismatch found is the one reported.
Status CheckImportFits(const DrawDatabase& db, const DrawFileReading& reading) {
  if (db.kind != reading.pickSize()) {
    return Status::Fail(Format("The file holds drawings of %d numbers; the database keeps drawings of %d.",
                               reading.pickSize(), db.kind));
  }
  // The test runs one way: a file with a bonus may go into a database without one, and PlanImport
  // then clears the bonus of each drawing it takes.
  if (db.hasBonus != 0 && !reading.hasBonus()) {
    return Status::Fail("The database keeps a bonus number with each drawing, but the file has no bonus column.");
  }
  // The counts must be equal in both directions. The inner test only picks the wording, for a
  // database whose game has no second drum at all.
  if (db.game.extraCount != reading.extraCount()) {
    if (!db.game.hasExtra()) {
      return Status::Fail(Format("The file holds %s of a second drum with each drawing, which the database's game "
                                 "does not draw.",
                                 reading.extraCount() == 1 ? "a number" : "two numbers"));
    }
    return Status::Fail(Format("The database's game draws %s of its second drum (\"%s\") with each drawing, but the "
                               "file has %s.",
                               db.game.extraCount == 1 ? "1 number" : "2 numbers", db.game.extraName.c_str(),
                               reading.hasExtra() ? Format("%d", reading.extraCount()).c_str() : "none"));
  }
  return Status::Ok();
}

// Each drawing passes the checks in turn, and the first one to fail gives its reason. Drawings
// taken are entered in `held` at once, so later lines of the file are compared with them as well
// as with the database.
ImportPlan PlanImport(const DrawDatabase& db, const DrawFileReading& reading) {
  ImportPlan plan;
  // A misfit does not end the planning. Each drawing is still refused below with this reason, so
  // the plan accounts for every line that held a drawing.
  const Status fits = CheckImportFits(db, reading);
  // Both counts index fixed arrays further down, so they are held to the arrays' sizes whatever
  // the database says.
  const int kind = std::clamp<int>(db.kind, 0, 7);
  const int extras = std::clamp<int>(db.game.extraCount, 0, kMaxExtraNumbers);
  // The drawings held, by date: their numbers in ascending order.
  std::map<int64_t, std::vector<DrawKey>> held;
  for (const DrawRecord& record : db.draws) {
    held[DateOrderKey(record.date)].push_back(SortedNumbers(record, kind, extras));
  }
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
    // With a single era there is nothing to tell apart, and the checks of the numbers themselves
    // are enough.
    if (reading.eras.size() > 1 && problem.empty()) {
      for (const DrawEra& era : reading.eras) {
        // Both end dates belong to the era. The first era that covers the date decides, and the
        // loop stops there whether or not it found a problem.
        if (IsEarlier(r.date, era.from) || IsLater(r.date, era.to)) continue;
        // A pick size of 0 in an era switches this comparison off.
        if (era.pickSize != 0 && era.pickSize != db.kind) {
          problem = Format("the drawing belongs to the game of %s to %s, with %d numbers; the database keeps "
                           "drawings of %d.",
                           FormatDrawDate(era.from).c_str(), FormatDrawDate(era.to).c_str(), era.pickSize, db.kind);
        } else if (reading.extraEras && db.game.hasExtra() && era.extraHighest > db.game.extraHighest) {
          // This and the next branch compare the era's range, not the numbers drawn. With an era
          // up to 59 and a database up to 49, the drawing 1 2 3 4 5 is refused although each
          // number would fit.
          problem = Format("the drawing belongs to the game of %s to %s, with second-drum numbers up to %d; the "
                           "database's second drum holds numbers up to %d.",
                           FormatDrawDate(era.from).c_str(), FormatDrawDate(era.to).c_str(), era.extraHighest,
                           db.game.extraHighest);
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
      // Looks back over the earlier numbers only, so each pair is compared once and the second of
      // two equal numbers raises the problem.
      for (int j = 0; j < i && problem.empty(); ++j) {
        if (r.numbers[static_cast<size_t>(j)] == r.numbers[static_cast<size_t>(i)]) {
          problem = Format("the number %d is drawn twice.", r.numbers[static_cast<size_t>(i)]);
        }
      }
    }
    // A bonus of 0 is passed over here and goes into the plan as 0.
    if (problem.empty() && db.hasBonus != 0 && r.bonus != 0) {
      if (r.bonus > db.numbersInLotto) {
        problem = Format("the bonus %d is above %d, the highest number of the database.", r.bonus, db.numbersInLotto);
      } else if (db.game.bonusDistinct != 0 &&
                 std::find(r.numbers.begin(), r.numbers.begin() + kind, r.bonus) != r.numbers.begin() + kind) {
        problem = Format("the bonus %d is one of the numbers drawn, which the database's game never draws.", r.bonus);
      }
    }
    for (int i = 0; i < extras && problem.empty(); ++i) {
      const int e = r.extra[static_cast<size_t>(i)];
      // Unlike the main numbers above, the second drum is held to a lower bound too, so an
      // unfilled slot of 0 is refused.
      if (e < 1 || e > db.game.extraHighest) {
        problem = Format("the %s number %d is not between 1 and %d, the database's second drum.",
                         db.game.extraName.c_str(), e, db.game.extraHighest);
      }
      for (int j = 0; j < i && problem.empty(); ++j) {
        if (r.extra[static_cast<size_t>(j)] == e) {
          problem = Format("the %s number %d is drawn twice.", db.game.extraName.c_str(), e);
        }
      }
    }
    if (!problem.empty()) {
      refuse(problem);
      continue;
    }
    const int64_t key = DateOrderKey(r.date);
    const DrawKey numbers = SortedNumbers(r, kind, extras);
    auto& sameDay = held[key];
    // The key holds date and numbers, not the bonus, so a drawing that differs from a held one in
    // its bonus alone counts as already there. The order of the numbers does not matter: 3 9 14
    // and 14 3 9 are equal.
    if (std::find(sameDay.begin(), sameDay.end(), numbers) != sameDay.end()) {
      ++plan.skipped;
      continue;
    }
    // One date holds one drawing: anything held for the day at this point has other numbers.
    // `fromFile` decides whether the message blames the file or the database.
    if (!sameDay.empty()) {
      refuse(Format(fromFile.count(key) != 0 ? "an earlier line of the file holds a different drawing dated %s."
                                             : "the database already holds a different drawing dated %s.",
                    FormatDrawDate(r.date).c_str()));
      continue;
    }
    // Room is tested after the duplicates, so a full database still reports drawings it holds as
    // skipped, not refused. Drawings already planned count as if they were stored.
    if (db.draws.size() + plan.added.size() >= static_cast<size_t>(kMaxDraws)) {
      refuse(Format("the database is full; it holds at most %d drawings.", kMaxDraws));
      continue;
    }
    // Works on a copy, so that what the database does not keep, a bonus or unused slots, can be
    // set to 0 while the reading stays as it was.
    ImportedDraw taken = draw;
    if (db.hasBonus == 0) taken.record.bonus = 0;
    for (size_t i = static_cast<size_t>(extras); i < taken.record.extra.size(); ++i) taken.record.extra[i] = 0;
    for (size_t i = static_cast<size_t>(kind); i < taken.record.numbers.size(); ++i) taken.record.numbers[i] = 0;
    plan.added.push_back(taken);
    sameDay.push_back(numbers);
    fromFile.insert(key);
  }
  // Dates are unique within `added`, as a second drawing of a day was skipped or refused above, so
  // the order does not depend on the order of the file.
  std::stable_sort(plan.added.begin(), plan.added.end(), [](const ImportedDraw& a, const ImportedDraw& b) {
    return DateOrderKey(a.record.date) > DateOrderKey(b.record.date);
  });
  return plan;
}

// Appending leaves the new drawings behind the old ones, so the whole table is sorted once at the
// end, also when the loop stopped early.
void ApplyImport(DrawDatabase& db, const ImportPlan& plan) {
  for (const ImportedDraw& draw : plan.added) {
    if (!AppendDraw(db, draw.record)) break;  // the plan leaves room; a full table stops here
  }
  SortNewestFirst(db);
}

NewDatabaseSettings SuggestNewDatabase(const DrawFileReading& reading) {
  NewDatabaseSettings settings;
  settings.kind = reading.pickSize();
  // The highest number cannot be below the count drawn, as the numbers of a drawing differ. A
  // reading with highest number 0 and pick size 6 gives 6.
  settings.numbersInLotto = std::clamp(std::max(reading.highestNumber, reading.pickSize()), 1, kHighestNumber);
  settings.hasBonus = reading.hasBonus();
  if (reading.hasExtra()) {
    settings.rules.extraCount = static_cast<int16_t>(reading.extraCount());
    settings.rules.extraHighest =
        static_cast<int16_t>(std::clamp(std::max(reading.extraHighest, reading.extraCount()), 1, kHighestExtraNumber));
    // The drum's name as the file's column gives it ("Mega Ball", "Lucky
    // Star 1" less its place), else a plain one.
    std::string name = "Second Drum";
    const auto first = static_cast<size_t>(reading.extraColumns.front());
    if (first < reading.cellPlaces.size() && reading.cellPlaces[first] == 0) {
      std::string named = reading.columnNames[first];
      // Takes the place off the end one character at a time: "Lucky Star 1" loses "1", then the
      // blank, and leaves "Lucky Star". A heading of digits alone ends up empty and the plain name
      // stays.
      while (!named.empty() && (std::isdigit(static_cast<unsigned char>(named.back())) || named.back() == ' ' ||
                                named.back() == '#' || named.back() == '_')) {
        named.pop_back();
      }
      // A name that is too long is dropped for the plain one, not cut.
      if (!named.empty() && named.size() <= kExtraNameLength && named.front() != ' ') name = named;
    }
    settings.rules.extraName = name;
  }
  return settings;
}

// The game's name is used twice, as the database's first name and as the record of which game was
// chosen.
NewDatabaseSettings PresetDatabase(const LottoGame& game) {
  NewDatabaseSettings settings;
  settings.name = game.name;
  settings.kind = game.kind;
  settings.numbersInLotto = game.numbersInLotto;
  settings.hasBonus = game.hasBonus != 0;
  settings.rules = game.rules;
  settings.game = game.name;
  return settings;
}

// The order matters: the range of the highest number starts at `kind`, so `kind` is settled first,
// and CheckGame then receives values within range.
Status CheckNewDatabase(const NewDatabaseSettings& settings) {
  if (settings.kind < 5 || settings.kind > 7) {
    return Status::Fail(Format("A new database keeps drawings of 5, 6 or 7 numbers, not %d.", settings.kind));
  }
  if (settings.numbersInLotto < settings.kind || settings.numbersInLotto > kHighestNumber) {
    return Status::Fail(Format("The highest number must be from %d to %d.", settings.kind, kHighestNumber));
  }
  if (settings.name.find_first_of("\r\n") != std::string::npos) {
    return Status::Fail("The name of the database must be one line.");
  }
  return CheckGame(settings.kind, settings.numbersInLotto, settings.hasBonus ? 1 : 0, settings.rules);
}

// Runs no checks itself. The casts to int16_t keep their values only for settings within the range
// that CheckNewDatabase demands. A name that is too long is cut, not refused.
DrawDatabase MakeNewDatabase(const NewDatabaseSettings& settings) {
  DrawDatabase db;
  db.name = CutToLength(settings.name, kDatabaseNameLength);
  db.kind = static_cast<int16_t>(settings.kind);
  db.numbersInLotto = static_cast<int16_t>(settings.numbersInLotto);
  db.hasBonus = settings.hasBonus ? 1 : 0;
  db.game = settings.rules;
  return db;
}

}  // namespace pelmora
