// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/create_database_dialog.h"

#include "common/sound_clips.h"
#include "common/text_format.h"

namespace pelmora {

namespace {
constexpr int kHighestLotto = 60;
}  // namespace

CreateDatabaseDialog::CreateDatabaseDialog(ClipPlayer& clips, MessageBox& messages, WindowHandle owner)
    : clips_(clips), messages_(messages), owner_(owner) {}

std::string CreateDatabaseDialog::lottoText() const { return Format("%2d", lotto_); }

void CreateDatabaseDialog::ChoosePick6() {
  kind_ = 6;
  clips_.PlayClip(ClipClick);
}

void CreateDatabaseDialog::ChoosePick5() {
  kind_ = 5;
  clips_.PlayClip(ClipClick);
}

void CreateDatabaseDialog::ChooseBonus(bool yes) {
  bonus_ = yes;
  clips_.PlayClip(ClipClick);
}

void CreateDatabaseDialog::Up() {
  if (lotto_ < kHighestLotto) ++lotto_;
  clips_.PlayClip(ClipClick);
}

void CreateDatabaseDialog::Down() {
  if (lotto_ > 0) --lotto_;
  clips_.PlayClip(ClipClick);
}

bool CreateDatabaseDialog::Ok() {
  if (lotto_ < kind_) {
    messages_.Show(owner_,
                   Format("A Pick %d game needs at least %d Numbers In Lotto; this one has %d.", kind_, kind_, lotto_),
                   kCreateDatabaseTitle, kStyleExclamation);
    return false;
  }
  NewDatabase created;
  created.name = CutToLength(name_, kDatabaseNameLength);
  created.kind = static_cast<int16_t>(kind_);
  created.numbersInLotto = static_cast<int16_t>(lotto_);
  created.hasBonus = bonus_ ? 1 : 0;
  created_ = created;
  return true;
}

void CreateDatabaseDialog::Help(HelpViewer& help) const { help.ShowContext(kCreateDatabaseHelpContext); }

}  // namespace pelmora
