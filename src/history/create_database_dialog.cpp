// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/create_database_dialog.h"

#include <algorithm>

#include "common/sound_clips.h"
#include "common/text_format.h"

namespace pelmora {

namespace {
constexpr int kHighestLotto = kHighestGameNumber;

int OtherIndex() { return static_cast<int>(PresetGames().size()); }
}  // namespace

CreateDatabaseDialog::CreateDatabaseDialog(ClipPlayer& clips, MessageBox& messages, WindowHandle owner)
    : clips_(clips), messages_(messages), owner_(owner), game_(OtherIndex()) {}

std::vector<std::string> CreateDatabaseDialog::GameNames() {
  std::vector<std::string> names;
  for (const LottoGame& game : PresetGames()) names.push_back(game.name);
  names.push_back(kCreateOtherGame);
  return names;
}

bool CreateDatabaseDialog::otherGame() const { return game_ == OtherIndex(); }

std::string CreateDatabaseDialog::lottoText() const { return Format("%2d", lotto_); }

void CreateDatabaseDialog::ChooseGame(int index) {
  clips_.PlayClip(ClipClick);
  if (index < 0 || index > OtherIndex()) return;
  game_ = index;
  if (otherGame()) return;
  const LottoGame& game = PresetGames()[static_cast<size_t>(index)];
  name_ = CutToLength(game.name, kDatabaseNameLength);
  kind_ = game.kind;
  lotto_ = game.numbersInLotto;
  bonus_ = game.hasBonus != 0;
  extraCount_ = game.rules.extraCount;
  extraHighest_ = game.rules.hasExtra() ? game.rules.extraHighest : kCreateDefaultExtraHighest;
  extraName_ = game.rules.hasExtra() ? game.rules.extraName : kCreateDefaultExtraName;
  distinct_ = game.rules.bonusDistinct != 0;
  tiers_ = FormatTierList(game.rules.tiers);
}

void CreateDatabaseDialog::ChoosePick7() {
  if (fieldsEditable()) kind_ = 7;
  clips_.PlayClip(ClipClick);
}

void CreateDatabaseDialog::ChoosePick6() {
  if (fieldsEditable()) kind_ = 6;
  clips_.PlayClip(ClipClick);
}

void CreateDatabaseDialog::ChoosePick5() {
  if (fieldsEditable()) kind_ = 5;
  clips_.PlayClip(ClipClick);
}

void CreateDatabaseDialog::ChooseBonus(bool yes) {
  if (fieldsEditable()) bonus_ = yes;
  clips_.PlayClip(ClipClick);
}

void CreateDatabaseDialog::Up() {
  if (fieldsEditable() && lotto_ < kHighestLotto) ++lotto_;
  clips_.PlayClip(ClipClick);
}

void CreateDatabaseDialog::Down() {
  if (fieldsEditable() && lotto_ > 0) --lotto_;
  clips_.PlayClip(ClipClick);
}

void CreateDatabaseDialog::ChooseExtraCount(int count) {
  if (fieldsEditable() && count >= 0 && count <= kMaxExtraNumbers) extraCount_ = count;
  clips_.PlayClip(ClipClick);
}

void CreateDatabaseDialog::SetExtraHighest(int highest) {
  if (fieldsEditable()) extraHighest_ = std::clamp(highest, 1, kHighestExtraNumber);
}

void CreateDatabaseDialog::SetDistinctBonus(bool distinct) {
  if (fieldsEditable()) distinct_ = distinct;
  clips_.PlayClip(ClipClick);
}

void CreateDatabaseDialog::Refuse(const std::string& text) {
  messages_.Show(owner_, text, kCreateDatabaseTitle, kStyleExclamation);
}

bool CreateDatabaseDialog::Ok() {
  if (lotto_ < kind_) {
    Refuse(Format("A Pick %d game needs at least %d Numbers In Lotto; this one has %d.", kind_, kind_, lotto_));
    return false;
  }
  NewDatabase created;
  created.name = CutToLength(name_, kDatabaseNameLength);
  created.kind = static_cast<int16_t>(kind_);
  created.numbersInLotto = static_cast<int16_t>(lotto_);
  created.hasBonus = bonus_ ? 1 : 0;
  GameRules& game = created.game;
  if (extraCount_ > 0) {
    game.extraCount = static_cast<int16_t>(extraCount_);
    game.extraHighest = static_cast<int16_t>(extraHighest_);
    game.extraName = extraName_;
  }
  game.bonusDistinct = distinctBonus() ? 1 : 0;
  // Blanks around the commas are the player's spacing, not part of a tier.
  std::string compact;
  size_t from = 0;
  while (from <= tiers_.size()) {
    size_t comma = tiers_.find(',', from);
    if (comma == std::string::npos) comma = tiers_.size();
    size_t first = from;
    size_t last = comma;
    while (first < last && (tiers_[first] == ' ' || tiers_[first] == '\t')) ++first;
    while (last > first && (tiers_[last - 1] == ' ' || tiers_[last - 1] == '\t')) --last;
    if (from > 0) compact += ',';
    compact += tiers_.substr(first, last - first);
    from = comma + 1;
  }
  if (compact != "") {
    if (Status list = ParseTierList(compact, game.tiers); !list) {
      Refuse(list.reason());
      return false;
    }
  }
  if (Status possible = CheckGame(created.kind, created.numbersInLotto, created.hasBonus, game); !possible) {
    Refuse(possible.reason());
    return false;
  }
  created_ = created;
  return true;
}

void CreateDatabaseDialog::Help(HelpViewer& help) const { help.ShowContext(kCreateDatabaseHelpContext); }

}  // namespace pelmora
