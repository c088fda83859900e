// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/lotto_game.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "common/text_format.h"

namespace pelmora {

namespace {

// Reads and writes prize tiers and second drums as text, checks the values of a game and holds the
// preset games. A tier list is split at its commas by ParseTierList, each item goes through
// ParseTier and ParseSmall, and TierIndex finds repeats. The parsers set their outputs once the
// whole text has passed, so a failure leaves the caller's values as they were. The presets get
// their tiers through the same parser, while CheckGame tests the same limits on values from any
// source.
bool ParseSmall(std::string_view text, int& value) {
  // At most two digits keeps the value within 0..99, so the casts to int16_t in the callers lose
  // nothing. A leading zero is accepted: "04" reads as 4.
  if (text.empty() || text.size() > 2) return false;
  for (const char c : text) {
    // std::from_chars takes a leading minus sign, so without this test "-5" would pass as a
    // number.
    if (c < '0' || c > '9') return false;
  }
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// The key FindPresetGame compares by: spaces and tabs dropped wherever they stand, the rest in
// lower case, so "Mega Millions" becomes "megamillions".
std::string Folded(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (c == ' ' || c == '\t') continue;
    // std::tolower is undefined for negative values other than EOF, which a plain char above 0x7f
    // can be, hence the cast.
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

// The status is dropped, so a mistyped literal in a preset gives a game with no tiers and no
// message.
std::vector<PrizeTier> Tiers(std::string_view list) {
  std::vector<PrizeTier> tiers;
  ParseTierList(list, tiers);
  return tiers;
}

// hasBonus stays 0 here, so the number after the plus in `tiers` counts second-drum matches.
LottoGame TwoDrumGame(const char* name, int kind, int highest, int extraCount, int extraHighest,
                      const char* extraName, std::string_view tiers) {
  LottoGame game;
  game.name = name;
  game.kind = static_cast<int16_t>(kind);
  game.numbersInLotto = static_cast<int16_t>(highest);
  game.rules.extraCount = static_cast<int16_t>(extraCount);
  game.rules.extraHighest = static_cast<int16_t>(extraHighest);
  game.rules.extraName = extraName;
  game.rules.tiers = Tiers(tiers);
  return game;
}

// The order decides the place PrizeTierWon returns: 5+1 is 0 and 0+1 is 8. With no 2+0 listed, two
// main matches alone win nothing.
constexpr std::string_view kOneExtraTiers = "5+1,5+0,4+1,4+0,3+1,3+0,2+1,1+1,0+1";

std::vector<LottoGame> MakePresets() {
  std::vector<LottoGame> games;
  games.push_back(TwoDrumGame("Powerball", 5, 69, 1, 26, "Powerball", kOneExtraTiers));
  games.push_back(TwoDrumGame("Mega Millions", 5, 70, 1, 24, "Mega Ball", kOneExtraTiers));
  games.push_back(TwoDrumGame("EuroMillions", 5, 50, 2, 12, "Lucky Stars",
                              "5+2,5+1,5+0,4+2,4+1,3+2,4+0,2+2,3+1,3+0,1+2,2+1,2+0"));
  games.push_back(TwoDrumGame("EuroJackpot", 5, 50, 2, 12, "Euro Numbers",
                              "5+2,5+1,5+0,4+2,4+1,3+2,4+0,2+2,3+1,3+0,1+2,2+1"));
  games.push_back(TwoDrumGame("Thunderball", 5, 39, 1, 14, "Thunderball", kOneExtraTiers));
  games.push_back(TwoDrumGame("Daily Grand", 5, 49, 1, 7, "Grand Number", kOneExtraTiers));
  games.push_back(TwoDrumGame("Australian Powerball", 7, 35, 1, 20, "Powerball",
                              "7+1,7+0,6+1,6+0,5+1,4+1,5+0,3+1,2+1"));
  // One drum of 90 with the Jolly, a bonus drawn after the six.
  LottoGame superEnalotto;
  superEnalotto.name = "SuperEnalotto";
  superEnalotto.kind = 6;
  superEnalotto.numbersInLotto = 90;
  // extraCount stays 0, so the 1 in "5+1" stands for the bonus; CheckGame accepts that tier and
  // bonusDistinct because this flag is set.
  superEnalotto.hasBonus = 1;
  superEnalotto.rules.bonusDistinct = 1;
  superEnalotto.rules.tiers = Tiers("6+0,5+1,5+0,4+0,3+0,2+0");
  games.push_back(superEnalotto);
  return games;
}

}  // namespace

std::string FormatTier(PrizeTier tier) { return Format("%d+%d", tier.main, tier.extra); }

bool ParseTier(std::string_view text, PrizeTier& tier) {
  // Split at the first plus; a second one, as in "4+1+0", falls into the right half and fails the
  // digit test.
  const size_t plus = text.find('+');
  if (plus == std::string_view::npos) return false;
  int main = 0;
  int extra = 0;
  if (!ParseSmall(text.substr(0, plus), main) || !ParseSmall(text.substr(plus + 1), extra)) return false;
  tier = {static_cast<int16_t>(main), static_cast<int16_t>(extra)};
  return true;
}

std::string FormatTierList(const std::vector<PrizeTier>& tiers) {
  std::string out;
  for (const PrizeTier& tier : tiers) {
    if (!out.empty()) out += ',';
    out += FormatTier(tier);
  }
  return out;
}

Status ParseTierList(std::string_view text, std::vector<PrizeTier>& tiers) {
  std::vector<PrizeTier> parsed;
  size_t from = 0;
  // `<=` makes the loop look at the empty item after a trailing comma, so "4+1," is refused, and
  // so is an empty text. After the last item `from` is size + 1, which ends the loop.
  while (from <= text.size()) {
    size_t comma = text.find(',', from);
    if (comma == std::string_view::npos) comma = text.size();
    const std::string_view item = text.substr(from, comma - from);
    PrizeTier tier;
    if (!ParseTier(item, tier)) {
      return Status::Fail(Format("The prize tier \"%s\" is not of the form 4+1.", std::string(item).c_str()));
    }
    // Compared by value, not by spelling: "4+1,04+1" is refused as a repeat.
    if (TierIndex(parsed, tier) >= 0) {
      return Status::Fail(Format("The prize tier %s is listed twice.", FormatTier(tier).c_str()));
    }
    parsed.push_back(tier);
    from = comma + 1;
  }
  tiers = std::move(parsed);
  return Status::Ok();
}

int TierIndex(const std::vector<PrizeTier>& tiers, PrizeTier tier) {
  const auto it = std::find(tiers.begin(), tiers.end(), tier);
  return it == tiers.end() ? -1 : static_cast<int>(it - tiers.begin());
}

// The main matches must be equal, and the first fit wins, so tiers with the same main count must
// stand with the higher second count first. With the EuroMillions list 3+2 gives place 5, while
// 1+1 gives -1 because 1+2 asks for more.
int PrizeTierWon(const std::vector<PrizeTier>& tiers, PrizeTier matched) {
  for (size_t i = 0; i < tiers.size(); ++i) {
    if (tiers[i].main == matched.main && tiers[i].extra <= matched.extra) return static_cast<int>(i);
  }
  return -1;
}

Status ParseSecondDrum(std::string_view text, int16_t& count, int16_t& highest) {
  const std::string shown(text);
  size_t at = text.find("-of-");
  size_t skip = 4;
  if (at == std::string_view::npos) {
    at = text.find('/');
    skip = 1;
  }
  int c = 0;
  int m = 0;
  // The npos test must come first: it keeps substr from being called with a position that was not
  // found. For "2-of-12" `at` is 1, and the highest number is read from position 1 + 4.
  if (at == std::string_view::npos || !ParseSmall(text.substr(0, at), c) || !ParseSmall(text.substr(at + skip), m)) {
    return Status::Fail(Format("The second drum \"%s\" is not of the form 1-of-26.", shown.c_str()));
  }
  if (c < 1 || c > kMaxExtraNumbers) {
    // "1 or %d" reads right while kMaxExtraNumbers is 2; a higher limit needs new words here and
    // in CheckGame.
    return Status::Fail(Format("A second drum draws 1 or %d numbers, not %d.", kMaxExtraNumbers, c));
  }
  if (m < c || m > kHighestExtraNumber) {
    return Status::Fail(Format("A second drum of %d numbers holds from %d to %d numbers, not %d.", c, c,
                               kHighestExtraNumber, m));
  }
  count = static_cast<int16_t>(c);
  highest = static_cast<int16_t>(m);
  return Status::Ok();
}

Status CheckGame(int kind, int numbersInLotto, int hasBonus, const GameRules& rules) {
  if (kind < 5 || kind > 7) return Status::Fail(Format("A game draws 5, 6 or 7 numbers, not %d.", kind));
  if (numbersInLotto < kind || numbersInLotto > kHighestGameNumber) {
    return Status::Fail(Format("A game of %d numbers draws them from %d to %d numbers, not %d.", kind, kind,
                               kHighestGameNumber, numbersInLotto));
  }
  if (hasBonus != 0 && hasBonus != 1) return Status::Fail(Format("The bonus flag is 0 or 1, not %d.", hasBonus));
  if (rules.bonusDistinct != 0 && (rules.bonusDistinct != 1 || hasBonus == 0)) {
    return Status::Fail("Only a game with a bonus can keep it apart from the numbers drawn.");
  }
  if (rules.extraCount == 0) {
    if (rules.extraHighest != 0 || !rules.extraName.empty()) {
      return Status::Fail("A game without a second drum has no second-drum range or name.");
    }
  } else {
    // A negative count also lands in this branch and is refused here.
    if (rules.extraCount < 1 || rules.extraCount > kMaxExtraNumbers) {
      return Status::Fail(Format("A second drum draws 1 or %d numbers, not %d.", kMaxExtraNumbers, rules.extraCount));
    }
    if (rules.extraHighest < rules.extraCount || rules.extraHighest > kHighestExtraNumber) {
      return Status::Fail(Format("A second drum of %d numbers holds from %d to %d numbers, not %d.", rules.extraCount,
                                 rules.extraCount, kHighestExtraNumber, rules.extraHighest));
    }
    // The empty test comes before front() and back(), which need a character. The length is
    // counted in bytes, so an accented letter in UTF-8 takes two of the 24.
    if (rules.extraName.empty() || rules.extraName.size() > kExtraNameLength || rules.extraName.front() == ' ' ||
        rules.extraName.back() == ' ' ||
        std::any_of(rules.extraName.begin(), rules.extraName.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
      return Status::Fail(Format("The second drum's name is one line of 1 to %d characters, without blanks at either end.",
                                 static_cast<int>(kExtraNameLength)));
    }
  }
  // What the second half of a tier may reach: the second drum's count where there is one,
  // otherwise 1 or 0 by the bonus flag. 5+1 is thus refused in a game with neither.
  const int extraMost = rules.extraCount > 0 ? rules.extraCount : hasBonus;
  for (const PrizeTier& tier : rules.tiers) {
    if (tier.main < 0 || tier.main > kind || tier.extra < 0 || tier.extra > extraMost) {
      return Status::Fail(Format("The prize tier %s cannot be matched in this game.", FormatTier(tier).c_str()));
    }
  }
  for (size_t i = 0; i < rules.tiers.size(); ++i) {
    // TierIndex gives the first place of a tier, so a repeat finds an earlier one: in 4+1,3+1,4+1
    // the item at 2 is found at 0.
    if (TierIndex(rules.tiers, rules.tiers[i]) != static_cast<int>(i)) {
      return Status::Fail(Format("The prize tier %s is listed twice.", FormatTier(rules.tiers[i]).c_str()));
    }
  }
  return Status::Ok();
}

// Built once, on the first call, and constant afterwards, so references and the pointers from
// FindPresetGame stay valid until the program ends.
const std::vector<LottoGame>& PresetGames() {
  static const std::vector<LottoGame> games = MakePresets();
  return games;
}

const LottoGame* FindPresetGame(std::string_view name) {
  const std::string wanted = Folded(name);
  for (const LottoGame& game : PresetGames()) {
    if (Folded(game.name) == wanted) return &game;
  }
  return nullptr;
}

}  // namespace pelmora
