// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/import_drawings_dialog.h"

#include <algorithm>
#include <utility>

#include "common/draw_date.h"
#include "common/file_io.h"
#include "common/sound_clips.h"
#include "common/text_format.h"
#include "history/draw_database.h"
#include "history/draw_games.h"

namespace pelmora {

namespace {

// Keeps the choices behind importing a history file into a new or an existing database, and
// carries the import out. The setters record a choice and then call Update, which reads the file
// again if needed, settles the game and the era, and rebuilds the summary, the plan and whether OK
// is allowed. Ok writes what the last Update planned: into the existing database, a new one, or
// one for each era. Flags for what the player entered keep suggestions from replacing it.
constexpr int kHighestLotto = kHighestGameNumber;
constexpr size_t kPreviewDrawings = 3;

// "uk-lotto" of ".../uk-lotto.csv".
std::string Stem(const std::string& path) {
  std::string name = BaseName(path);
  const size_t dot = name.find_last_of('.');
  // Only the last extension goes, so "a.b.csv" gives "a.b"; a name that merely starts with a dot,
  // such as ".csv", is kept whole.
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

bool HasDatabaseExtension(const std::string& name) {
  for (const char* ext : {".db5", ".db6", ".db7"}) {
    const std::string e = ext;
    // The name must be longer than the extension, so a bare ".db5" does not count, and the
    // comparison is case-sensitive.
    if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0) return true;
  }
  return false;
}

// The file name with the extension of its kind, unless it has a database
// extension of its own.
std::string WithExtension(const std::string& name, int kind) {
  // "uk" with kind 6 becomes "uk.db6", while "uk.db5" stays as it is even for kind 6.
  if (HasDatabaseExtension(name)) return name;
  return name + Format(".db%d", kind);
}

// The range follows the table as AddWinningDraw moves it: an end at the
// newest drawing moves to the new newest; a database that had none is
// covered whole.
void FollowTable(PickOptions& range, bool wasEmpty, const DrawDate& oldNewest, const DrawDatabase& db) {
  // Must be called after the import is applied, with the table sorted newest first. A range that
  // ended before the old newest drawing keeps its end, and the start moves only for a table that
  // was empty.
  if (db.draws.empty()) return;
  if (wasEmpty || IsSameDate(range.endDate, oldNewest)) range.endDate = db.draws.front().date;
  if (wasEmpty) range.startDate = db.draws.back().date;
}

}  // namespace

ImportDrawingsDialog::ImportDrawingsDialog(ProgramState& state, Services services)
    : state_(state),
      services_(services),
      target_(state.databaseOpen != 0 ? ImportTarget::ExistingDatabase : ImportTarget::NewDatabase) {
  // Run at once so that the summary asks for a history file before anything is chosen.
  Update();
}

std::string ImportDrawingsDialog::existingDatabase() const {
  // An open database takes precedence over one picked from disk.
  if (state_.databaseOpen != 0) return DatabasePath(state_.database, state_.programFolder);
  return chosenDatabase_;
}

void ImportDrawingsDialog::Click() { services_.clips.PlayClip(ClipClick); }

void ImportDrawingsDialog::ChooseHistoryFile() {
  Click();
  const auto path = services_.files.OpenFile(kChooseHistoryFileCaption, state_.programFolder, kHistoryFileFilter);
  if (path) LoadHistoryFile(*path);
}

void ImportDrawingsDialog::LoadHistoryFile(const std::string& path) {
  // Answers about columns, game and era belong to the previous file and are dropped. The names
  // follow the new file unless the player has typed them; a pick size or highest number set by the
  // player stays.
  csvPath_ = path;
  readDone_ = false;  // the same file chosen again may have changed
  readingChosen_ = false;
  chosenHints_ = DrawFileHints{};
  gameChoice_ = -1;
  era_ = -1;
  split_ = false;
  if (!nameByPlayer_) settings_.name = CutToLength(Stem(path), kDatabaseNameLength);
  if (!fileNameByPlayer_) newFileName_ = Stem(path);
  Update();
}

void ImportDrawingsDialog::ChooseReading(int index) {
  Click();
  if (index < 0 || static_cast<size_t>(index) >= reading_.question.candidates.size()) return;
  const DrawFileHints picked = reading_.question.candidates[static_cast<size_t>(index)].hints;
  // Earlier answers stay; the pick size stays the database's or the player's.
  if (!picked.numberColumns.empty()) {
    // The column fields are taken together, because the number, bonus and second-drum columns
    // describe one reading of the line. A candidate without number columns leaves them alone, so
    // answering a later question about the date does not undo an earlier answer about the columns.
    chosenHints_.numberColumns = picked.numberColumns;
    chosenHints_.bonusColumn = picked.bonusColumn;
    chosenHints_.noBonus = picked.noBonus;
    chosenHints_.extraColumns = picked.extraColumns;
    chosenHints_.extraCount = picked.extraCount;
  }
  if (picked.dateColumn >= 0) chosenHints_.dateColumn = picked.dateColumn;
  if (picked.dateForm) chosenHints_.dateForm = picked.dateForm;
  readingChosen_ = true;
  readDone_ = false;
  Update();
}

void ImportDrawingsDialog::ChooseGame(int index) {
  Click();
  if (index < 0 || static_cast<size_t>(index) >= gameChoices_.size()) return;
  // Only the index is stored; Update builds the options again from the file and then copies the
  // chosen one into the settings.
  gameChoice_ = index;
  readDone_ = false;
  Update();
}

void ImportDrawingsDialog::SetEra(int index) {
  Click();
  // One index past the last era is valid and means a database for each era. With three eras, 0 to
  // 2 pick one, 3 splits and 4 is ignored.
  if (index < 0 || static_cast<size_t>(index) > eras_.size()) return;
  split_ = static_cast<size_t>(index) == eras_.size();
  if (!split_) era_ = index;
  readDone_ = false;
  Update();
}

NewDatabaseSettings ImportDrawingsDialog::shownDatabase() const {
  if (target_ != ImportTarget::ExistingDatabase) return settings_;
  const DrawDatabase* db = nullptr;
  if (state_.databaseOpen != 0) db = &state_.database;
  if (state_.databaseOpen == 0 && !chosenDatabase_.empty() && chosenRead_) db = &chosen_;
  // Without a database that could be read, the settings for a new one are shown instead.
  if (!db) return settings_;
  NewDatabaseSettings shown;
  shown.name = db->name;
  while (!shown.name.empty() && shown.name.back() == ' ') shown.name.pop_back();
  shown.kind = db->kind;
  shown.numbersInLotto = db->numbersInLotto;
  shown.hasBonus = db->hasBonus != 0;
  shown.rules = db->game;
  return shown;
}

std::string ImportDrawingsDialog::shownGame() const {
  const NewDatabaseSettings shown = shownDatabase();
  std::string text = shown.rules.hasExtra() ? Format("%d of %d (%s)", shown.rules.extraCount, shown.rules.extraHighest,
                                                     shown.rules.extraName.c_str())
                                            : std::string("None");
  // The game's name goes in front only when the settings carry one, giving for instance "NAME: 2
  // of 12 (Stars)".
  if (!shown.game.empty()) text = shown.game + ": " + text;
  return text;
}

std::string ImportDrawingsDialog::shownFileName() const {
  if (target_ != ImportTarget::ExistingDatabase) return newFileName_;
  return BaseName(existingDatabase());
}

void ImportDrawingsDialog::ChooseDatabase() {
  Click();
  if (!canChooseDatabase()) return;
  const auto path = services_.files.OpenFile(kChooseDatabaseCaption, JoinPath(state_.programFolder, "data"),
                                             kDatabaseFilesFilter);
  if (!path) return;
  chosenDatabase_ = *path;
  // Starts from an empty record so that nothing of a database chosen before remains. The file name
  // holds the full path, which is why the folder is cleared and an empty one is passed to
  // ReadDatabase.
  chosen_ = DrawDatabase{};
  chosen_.fileName = *path;
  chosen_.folder.clear();
  // A failed read is kept rather than reported here; Update sees it and puts its reason in the
  // summary.
  chosenRead_ = ReadDatabase(chosen_, "");
  // AddToExisting takes the first record as the newest, so the table has to be in that order.
  if (chosenRead_) SortNewestFirst(chosen_);
  target_ = ImportTarget::ExistingDatabase;
  Update();
}

void ImportDrawingsDialog::SetTarget(ImportTarget target) {
  Click();
  target_ = target;
  readDone_ = false;  // the era taken by default differs
  // A new database starts with the newest era and an existing one with the era that fits it, so an
  // era picked for one target is not carried over to the other.
  era_ = -1;
  split_ = false;
  Update();
}

void ImportDrawingsDialog::SetName(const std::string& name) {
  // From now on loading another file no longer replaces the name with that file's.
  nameByPlayer_ = true;
  settings_.name = CutToLength(name, kDatabaseNameLength);
  Update();
}

void ImportDrawingsDialog::SetKind(int kind) {
  Click();
  if (kind < 5 || kind > 7) return;
  // Update passes a pick size set by the player to the reader as a hint, which makes it read the
  // file again.
  kindByPlayer_ = true;
  settings_.kind = kind;
  // The highest number can't be below the count drawn: going to kind 7 with a highest number of 6
  // raises it to 7.
  settings_.numbersInLotto = std::max(settings_.numbersInLotto, kind);
  Update();
}

void ImportDrawingsDialog::NumbersInLottoUp() {
  Click();
  lottoByPlayer_ = true;
  settings_.numbersInLotto = std::min(settings_.numbersInLotto + 1, kHighestLotto);
  Update();
}

void ImportDrawingsDialog::NumbersInLottoDown() {
  Click();
  lottoByPlayer_ = true;
  // Stops at the pick size, so a pick-6 game goes no lower than 6.
  settings_.numbersInLotto = std::max(settings_.numbersInLotto - 1, std::max(settings_.kind, 1));
  Update();
}

void ImportDrawingsDialog::SetFileName(const std::string& name) {
  fileNameByPlayer_ = true;
  newFileName_ = name;
  Update();
}

std::string ImportDrawingsDialog::NewDatabasePath() const {
  // The kind decides the extension, so the path can change when the pick size does, even with the
  // same file name.
  return JoinPath(JoinPath(state_.programFolder, "data"), WithExtension(newFileName_, settings_.kind));
}

// Rebuilds everything shown from the current choices. The plan, the parts and the OK flag are
// cleared first, so each early return below leaves OK off and no plan from an earlier state that
// Ok could write.
void ImportDrawingsDialog::Update() {
  summary_.clear();
  plan_ = ImportPlan{};
  parts_.clear();
  okEnabled_ = false;
  if (csvPath_.empty()) {
    summary_.push_back("Choose the history file of the game, as its lottery publishes it (a CSV file).");
    return;
  }
  const bool existing = target_ == ImportTarget::ExistingDatabase;
  // Stays null when there is no existing database to work with: a new one is being made, none was
  // chosen, or the chosen one could not be read.
  const DrawDatabase* db = nullptr;
  if (existing && state_.databaseOpen != 0) db = &state_.database;
  if (existing && state_.databaseOpen == 0 && !chosenDatabase_.empty() && chosenRead_) db = &chosen_;

  // The database's pick size, or the player's, decides which column is the
  // bonus; a file that cannot be read so is read as it stands, to say how
  // it differs.
  DrawFileHints hints = chosenHints_;
  if (db) hints.pickSize = db->kind;
  // Columns the player has chosen for the second drum outrank the count the database would
  // suggest.
  if (db && hints.extraColumns.empty()) hints.extraCount = db->game.extraCount;
  if (!existing && kindByPlayer_) hints.pickSize = settings_.kind;
  // The file is read again only when it, the pick size, the reading or the
  // era changed, not at every letter of a name.
  if (!readDone_ || readPath_ != csvPath_ || readPickSize_ != hints.pickSize || readExtraCount_ != hints.extraCount) {
    read_ = ReadDrawFileAt(csvPath_, hints, reading_);
    // A reading that ended in a question is left alone, as the player's answer will settle it.
    if (!read_ && !reading_.asks() && hints.pickSize != 0) {
      DrawFileHints plainHints = hints;
      plainHints.pickSize = 0;
      plainHints.extraCount = -1;
      // Read into a separate object, so that if this fails too, the first reading and its reason
      // are still there to show. If it succeeds, CheckImportFits further down says how the file
      // differs.
      DrawFileReading plain;
      if (ReadDrawFileAt(csvPath_, plainHints, plain)) {
        reading_ = std::move(plain);
        read_ = Status::Ok();
      }
    }
    // A new database of a two-drum file, or above 60 numbers, takes the
    // preset its ranges fit; where none or several do, the player chooses
    // among them and a game of the file's own ranges.
    gameQuestion_.clear();
    gameChoices_.clear();
    gameOptions_.clear();
    // Once the player has set the pick size or the highest number, no preset is looked for.
    if (read_ && !existing && !kindByPlayer_ && !lottoByPlayer_ &&
        (reading_.hasExtra() || reading_.highestNumber > kHighestPlainNumber)) {
      const std::vector<const LottoGame*> fitting = FittingPresets(reading_);
      // The assignments of a preset below replace the settings as a whole, so the name is saved
      // here and put back afterwards.
      const std::string name = settings_.name;
      if (fitting.size() == 1) {
        settings_ = PresetDatabase(*fitting.front());
      } else if (reading_.hasExtra()) {
        for (const LottoGame* g : fitting) {
          gameChoices_.push_back(g->name);
          gameOptions_.push_back(PresetDatabase(*g));
        }
        const NewDatabaseSettings own = SuggestNewDatabase(reading_);
        // The file's own game comes last. gameChoices_ and gameOptions_ are filled in step, so one
        // index serves both: with two fitting presets, index 2 is the game of its own.
        gameChoices_.push_back(Format("A game of its own: %d of %d and %d of %d (%s)", own.kind, own.numbersInLotto,
                                      own.rules.extraCount, own.rules.extraHighest, own.rules.extraName.c_str()));
        gameOptions_.push_back(own);
        if (gameChoice_ >= 0 && static_cast<size_t>(gameChoice_) < gameOptions_.size()) {
          settings_ = gameOptions_[static_cast<size_t>(gameChoice_)];
        } else {
          // A question left standing here stops Update further down, before any plan is made.
          gameQuestion_ = fitting.empty() ? std::string("The drawings fit none of the preset games: choose the game.")
                                          : std::string("The drawings fit more than one game: choose the game.");
        }
      }
      settings_.name = name;
    } else if (!existing) {
      settings_.game.clear();
    }
    // A game whose ranges changed on known dates takes its drawings by date.
    if (read_ && !gameQuestion_.empty()) {
      // said below
    } else if (read_ && (db || !settings_.game.empty())) {
      const DrawDatabase game = db ? *db : MakeNewDatabase(settings_);
      read_ = TakeKnownEra(reading_, game);
    }
    // Copied before SelectEra is given the reading, so that the player is offered the full list of
    // eras.
    eras_ = reading_.eras;
    // Splitting needs a new database and at least two eras; otherwise the choice is dropped.
    if (split_ && (existing || eras_.size() < 2)) split_ = false;
    if (read_ && eras_.size() > 1 && !split_) {
      EraChoice choice;
      choice.kind = existing ? EraChoice::Kind::Fitting : EraChoice::Kind::Newest;
      // An era that is already picked is selected by its dates instead of by the default for the
      // target.
      if (era_ >= 0 && static_cast<size_t>(era_) < eras_.size()) {
        choice.kind = EraChoice::Kind::Dates;
        choice.from = eras_[static_cast<size_t>(era_)].from;
        choice.to = eras_[static_cast<size_t>(era_)].to;
      }
      read_ = SelectEra(reading_, choice, db ? db->numbersInLotto : 0, db ? db->game.extraHighest : 0);
      // No era was picked, so the one SelectEra took is found by looking for the era whose dates
      // hold the oldest drawing of the reading; if several do, the last one wins. Later reads then
      // select this era by its dates, until another file or target clears it.
      if (era_ < 0) {
        for (size_t i = 0; i < eras_.size(); ++i)
          if (IsSameDate(eras_[i].from, reading_.oldest) || (!IsEarlier(reading_.oldest, eras_[i].from) &&
                                                              !IsLater(reading_.oldest, eras_[i].to)))
            era_ = static_cast<int>(i);
      }
    }
    // Remembers what this reading was made from, so that the next Update can tell whether it still
    // holds.
    readDone_ = true;
    readPath_ = csvPath_;
    readPickSize_ = hints.pickSize;
    readExtraCount_ = hints.extraCount;
  }
  if (!read_) {
    summary_.push_back(read_.reason());
    if (reading_.asks()) {
      summary_.push_back("Choose the reading that matches the file:");
      for (size_t i = 0; i < reading_.question.candidates.size(); ++i) {
        const ReadingCandidate& c = reading_.question.candidates[i];
        // Readings are numbered from 1 for the player, while ChooseReading counts from 0: "Reading
        // 1" is index 0.
        summary_.push_back(Format("Reading %zu: %s.", i + 1, c.description.c_str()));
        for (const std::string& line : c.preview) summary_.push_back("  " + line);
      }
    }
    for (const ImportProblem& p : reading_.unread) summary_.push_back(p.reason);
    return;
  }
  summary_ = DescribeReading(reading_);

  if (existing) {
    if (!db) {
      // Either a database was chosen but could not be read, and its reason is shown, or none has
      // been chosen yet.
      summary_.push_back(!chosenDatabase_.empty() ? chosenRead_.reason()
                                                  : "Choose the database to add the drawings to.");
      return;
    }
    if (Status fits = CheckImportFits(*db, reading_); !fits) {
      summary_.push_back(fits.reason());
      return;
    }
    plan_ = PlanImport(*db, reading_);
  } else {
    if (!gameQuestion_.empty()) {
      summary_.push_back(gameQuestion_);
      return;
    }
    // Without a preset the sizes are suggested from the file. The pick size and highest number
    // give way to the player's own, but the bonus and the second drum's rules are always the
    // file's.
    if (settings_.game.empty()) {
      const NewDatabaseSettings suggested = SuggestNewDatabase(reading_);
      if (!kindByPlayer_) settings_.kind = suggested.kind;
      if (!lottoByPlayer_) settings_.numbersInLotto = suggested.numbersInLotto;
      settings_.hasBonus = suggested.hasBonus;
      settings_.rules = suggested.rules;
    }
    // The mismatch with the file is reported only when the settings are valid in themselves;
    // otherwise the next check gives the more basic reason.
    if (Status fits = CheckImportFits(MakeNewDatabase(settings_), reading_); !fits && CheckNewDatabase(settings_)) {
      summary_.push_back(fits.reason());
      return;
    }
    if (Status checked = CheckNewDatabase(settings_); !checked) {
      summary_.push_back(checked.reason());
      return;
    }
    // A "/" would lead to a folder other than "data".
    if (newFileName_.empty() || newFileName_.find('/') != std::string::npos) {
      summary_.push_back("Give the new database a file name (without \"/\"); it is saved in the folder \"data\".");
      return;
    }
    if (split_) {
      // One database of each era, its sizes its own.
      parts_.clear();
      size_t n = 0;
      bool any = false;
      for (DrawFileReading& part : SplitEras(reading_)) {
        EraPart p;
        p.settings = SuggestNewDatabase(part);
        // The parts are numbered from 1: a database named "Lotto" with the file name "lotto" and
        // kind 6 gives "Lotto 1" in "lotto-1.db6".
        p.settings.name = CutToLength(settings_.name + Format(" %zu", ++n), kDatabaseNameLength);
        p.path = JoinPath(JoinPath(state_.programFolder, "data"),
                          WithExtension(newFileName_ + Format("-%zu", n), p.settings.kind));
        p.plan = PlanImport(MakeNewDatabase(p.settings), part);
        // OK is allowed as soon as one of the eras has a drawing to add.
        any = any || !p.plan.added.empty();
        summary_.push_back(Format("\"data/%s\": %zu drawings from %s to %s, numbers up to %d.",
                                  BaseName(p.path).c_str(), p.plan.added.size(),
                                  FormatDrawDate(part.oldest).c_str(), FormatDrawDate(part.newest).c_str(),
                                  p.settings.numbersInLotto));
        // Moved last, because the plan and the summary line above still read from the part.
        p.reading = std::move(part);
        parts_.push_back(std::move(p));
      }
      okEnabled_ = any;
      return;
    }
    plan_ = PlanImport(MakeNewDatabase(settings_), reading_);
  }
  for (const std::string& line : DescribePlan(plan_)) summary_.push_back(line);
  // The first drawings as the database will hold them, second drum and all.
  const DrawDatabase shown = existing ? *db : MakeNewDatabase(settings_);
  if (!plan_.added.empty()) summary_.push_back("First drawings to add:");
  for (size_t i = 0; i < plan_.added.size() && i < kPreviewDrawings; ++i) {
    summary_.push_back("  " + FormatDrawLine(shown, plan_.added[i].record));
  }
  if (!existing) {
    summary_.push_back(Format("The new database is saved as \"data/%s\".",
                              WithExtension(newFileName_, settings_.kind).c_str()));
  }
  // A plan that adds nothing, for instance because all its drawings are already held, is described
  // but can't be carried out.
  okEnabled_ = !plan_.added.empty();
}

void ImportDrawingsDialog::ShowWritten(const std::string& path, const ImportPlan& plan) {
  std::string text = Format("%zu %s written to \"%s\".", plan.added.size(),
                            plan.added.size() == 1 ? "drawing was" : "drawings were", path.c_str());
  // The counts of skipped, refused, unread and left-out drawings get a line only when they are not
  // zero.
  if (plan.skipped > 0) text += Format("\n%d already held, skipped.", plan.skipped);
  if (!plan.refused.empty()) text += Format("\n%zu refused.", plan.refused.size());
  if (!reading_.unread.empty()) text += Format("\n%zu %s of the file not read.", reading_.unread.size(),
                                               reading_.unread.size() == 1 ? "line" : "lines");
  if (reading_.otherEras > 0) text += Format("\n%zu of another era left out.", reading_.otherEras);
  services_.messages.Show(services_.owner, text, kImportDrawingsCaption, kStyleInformation);
}

void ImportDrawingsDialog::ShowNotSaved(const std::string& path, const Status& why) {
  // The reason of a failed save names the file already.
  (void)path;
  services_.messages.Show(services_.owner, why.reason(), kImportNotSavedCaption, kStyleExclamation);
}

bool ImportDrawingsDialog::AddToExisting() {
  const bool open = state_.databaseOpen != 0;
  // The drawings go into a copy; the table changes only once the file holds them.
  DrawDatabase db = open ? state_.database : chosen_;
  // Both values are taken before ApplyImport changes the table, since FollowTable needs to know
  // what was newest until now.
  const bool wasEmpty = db.draws.empty();
  const DrawDate oldNewest = wasEmpty ? DrawDate{} : db.draws.front().date;
  ApplyImport(db, plan_);
  const std::string path = open ? DatabasePath(db, state_.programFolder) : chosenDatabase_;
  if (Status written = WriteDatabase(db, open ? state_.programFolder : ""); !written) {
    ShowNotSaved(path, written);
    return false;
  }
  // The file now holds the same drawings as the copy, so it counts as unchanged.
  db.changed = 0;
  ShowWritten(path, plan_);
  // A database that is not open exists only as its file, so there is no table in the program and
  // no range to update.
  if (!open) return true;
  state_.database = std::move(db);
  // The ranges are moved using state_.database, since `db` has just been moved from.
  FollowTable(state_.hotPick, wasEmpty, oldNewest, state_.database);
  FollowTable(state_.coldPick, wasEmpty, oldNewest, state_.database);
  FollowTable(state_.statistics, wasEmpty, oldNewest, state_.database);
  openDatabaseChanged_ = true;
  return true;
}

bool ImportDrawingsDialog::CreateNew() {
  const std::string path = NewDatabasePath();
  // A file that can be opened already exists, so the player is asked first; any answer but yes
  // leaves it untouched.
  if (CanOpenForReading(path) &&
      services_.messages.Show(services_.owner, kImportOverwriteText, kImportOverwriteCaption,
                              kStyleYesNoExclamation) != kAnswerYes) {
    return false;
  }
  // Built from the same settings Update planned with, so the plan fits this database.
  DrawDatabase db = MakeNewDatabase(settings_);
  db.fileName = path;
  db.folder.clear();
  ApplyImport(db, plan_);
  if (Status written = WriteDatabase(db, ""); !written) {
    ShowNotSaved(path, written);
    return false;
  }
  ShowWritten(path, plan_);
  // Set only after the save succeeded, so it names a file that was really written.
  madeDatabase_ = path;
  return true;
}

bool ImportDrawingsDialog::CreateEach() {
  // All questions about existing files come before the first write, so a single refusal means that
  // none of the databases is written.
  for (const EraPart& p : parts_) {
    if (CanOpenForReading(p.path) &&
        services_.messages.Show(services_.owner, kImportOverwriteText, kImportOverwriteCaption,
                                kStyleYesNoExclamation) != kAnswerYes) {
      return false;
    }
  }
  std::string text;
  for (const EraPart& p : parts_) {
    DrawDatabase db = MakeNewDatabase(p.settings);
    db.fileName = p.path;
    db.folder.clear();
    ApplyImport(db, p.plan);
    if (Status written = WriteDatabase(db, ""); !written) {
      ShowNotSaved(p.path, written);
      // Ends at the first failed save; the parts saved before it stay on disk and the closing
      // message is not shown.
      return false;
    }
    if (!text.empty()) text += "\n";
    text += Format("%zu %s written to \"%s\".", p.plan.added.size(),
                   p.plan.added.size() == 1 ? "drawing was" : "drawings were", p.path.c_str());
    madeDatabase_ = p.path;  // the newest era's is opened
  }
  services_.messages.Show(services_.owner, text, kImportDrawingsCaption, kStyleInformation);
  return true;
}

bool ImportDrawingsDialog::Ok() {
  Click();
  // Without a plan from Update there is nothing to write, so the click has no further effect.
  if (!okEnabled_) return false;
  if (split_ && target_ == ImportTarget::NewDatabase) return CreateEach();
  return target_ == ImportTarget::ExistingDatabase ? AddToExisting() : CreateNew();
}

}  // namespace pelmora
