// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/lotto_game.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// Checks the preset lottery games and the rules around them: finding a preset by a loosely typed
// name, its numbers and prize tiers, the text notation for tiers and second drums, and which games
// are possible at all. A tier pairs matched main numbers with matched extra ones, written "4+1".
// The presets tie the parts together: each must pass CheckGame, and their tier lists feed the
// prize lookup. Parsers are tried with good text and with a list of wrong ones.
TEST(LottoGame, PresetsAreFoundWhateverTheCaseAndBlanks) {
  struct Case {
    const char* asked;
    const char* found;
  };
  for (const Case& c : {Case{"Powerball", "Powerball"}, Case{"mega millions", "Mega Millions"},
                        Case{"MEGAMILLIONS", "Mega Millions"}, Case{"Euro Millions", "EuroMillions"},
                        Case{"eurojackpot", "EuroJackpot"}, Case{" Thunderball ", "Thunderball"},
                        Case{"DailyGrand", "Daily Grand"}, Case{"australian powerball", "Australian Powerball"},
                        Case{"Super Enalotto", "SuperEnalotto"}}) {
    const LottoGame* game = FindPresetGame(c.asked);
    ASSERT_NE(game, nullptr) << c.asked;
    // Whatever was typed, the preset's own spelling comes back: "MEGAMILLIONS" gives "Mega
    // Millions".
    EXPECT_EQ(game->name, c.found);
  }
  // A name that matches no preset, the empty one included, gives a null pointer, so callers must
  // check before use.
  EXPECT_EQ(FindPresetGame("Lotto 6/49"), nullptr);
  EXPECT_EQ(FindPresetGame(""), nullptr);
}

TEST(LottoGame, EveryPresetIsAPossibleGame) {
  // The count is fixed here, so adding or removing a preset means changing this line too.
  ASSERT_EQ(PresetGames().size(), 8u);
  for (const LottoGame& game : PresetGames()) {
    EXPECT_TRUE(CheckGame(game.kind, game.numbersInLotto, game.hasBonus, game.rules)) << game.name;
    EXPECT_FALSE(game.rules.tiers.empty()) << game.name;
  }
}

TEST(LottoGame, PresetDrumsAndTiers) {
  const LottoGame& powerball = *FindPresetGame("Powerball");
  EXPECT_EQ(powerball.kind, 5);
  EXPECT_EQ(powerball.numbersInLotto, 69);
  EXPECT_EQ(powerball.rules.extraCount, 1);
  EXPECT_EQ(powerball.rules.extraHighest, 26);
  EXPECT_EQ(FormatTierList(powerball.rules.tiers), "5+1,5+0,4+1,4+0,3+1,3+0,2+1,1+1,0+1");
  const LottoGame& euro = *FindPresetGame("EuroMillions");
  EXPECT_EQ(euro.rules.extraName, "Lucky Stars");
  EXPECT_EQ(euro.rules.extraCount, 2);
  EXPECT_EQ(euro.rules.extraHighest, 12);
  // The list runs from best prize to least, which is not the order of main matches: 3+2 stands
  // before 4+0, and 1+2 before 2+1. Sorting it would change which prize is found.
  EXPECT_EQ(FormatTierList(euro.rules.tiers), "5+2,5+1,5+0,4+2,4+1,3+2,4+0,2+2,3+1,3+0,1+2,2+1,2+0");
  const LottoGame& mega = *FindPresetGame("Mega Millions");
  EXPECT_EQ(mega.numbersInLotto, 70);
  EXPECT_EQ(mega.rules.extraHighest, 24);
  EXPECT_EQ(mega.rules.extraName, "Mega Ball");
  const LottoGame& australian = *FindPresetGame("Australian Powerball");
  EXPECT_EQ(australian.kind, 7);
  EXPECT_EQ(australian.numbersInLotto, 35);
  EXPECT_EQ(australian.rules.extraHighest, 20);
  const LottoGame& italian = *FindPresetGame("SuperEnalotto");
  EXPECT_EQ(italian.numbersInLotto, 90);
  // This game has no second drum. Its bonus number makes a tier of its own instead, so the second
  // figure of a tier stands for the bonus here.
  EXPECT_FALSE(italian.rules.hasExtra());
  EXPECT_EQ(italian.rules.bonusDistinct, 1);
}

TEST(LottoGame, TiersAreWrittenAndReadInTheirNotation) {
  PrizeTier tier;
  ASSERT_TRUE(ParseTier("4+1", tier));
  EXPECT_EQ(tier, (PrizeTier{4, 1}));
  EXPECT_EQ(FormatTier({2, 0}), "2+0");
  // Both sides of the plus are required, without blanks, signs or a third part, and three digits
  // are too many.
  for (const char* wrong : {"", "4", "4+", "+1", "4 +1", "a+1", "4+1+1", "-1+0", "100+0"}) {
    EXPECT_FALSE(ParseTier(wrong, tier)) << wrong;
  }
  std::vector<PrizeTier> tiers;
  ASSERT_TRUE(ParseTierList("5+1,4+0", tiers));
  EXPECT_EQ(tiers, (std::vector<PrizeTier>{{5, 1}, {4, 0}}));
  // A tier may be listed once, and a comma at the end leaves an empty tier; either makes the whole
  // list fail.
  EXPECT_FALSE(ParseTierList("5+1,5+1", tiers));
  EXPECT_FALSE(ParseTierList("5+1,", tiers));
  // The tiers read before are still there: a refused list leaves the caller's old value alone.
  EXPECT_EQ(tiers, (std::vector<PrizeTier>{{5, 1}, {4, 0}}));
}

// The result is an index into the list, 0 for the best tier and -1 for no prize. With Powerball's
// 5+1, 5+0, 4+1 and so on, a ticket matching 4+1 gets index 2.
TEST(LottoGame, ThePrizeIsTheBestListedTierTheMatchesReach) {
  const std::vector<PrizeTier>& powerball = FindPresetGame("Powerball")->rules.tiers;
  EXPECT_EQ(PrizeTierWon(powerball, {5, 1}), 0);
  EXPECT_EQ(PrizeTierWon(powerball, {4, 1}), 2);
  EXPECT_EQ(PrizeTierWon(powerball, {4, 0}), 3);
  EXPECT_EQ(PrizeTierWon(powerball, {0, 1}), 8);
  // Two main numbers win only together with the extra one: 2+1 is listed, 2+0 is not, and no lower
  // tier is reached either.
  EXPECT_EQ(PrizeTierWon(powerball, {2, 0}), -1);
  EXPECT_EQ(PrizeTierWon(powerball, {0, 0}), -1);
  const std::vector<PrizeTier>& euro = FindPresetGame("EuroMillions")->rules.tiers;
  EXPECT_EQ(PrizeTierWon(euro, {2, 1}), 11);
  EXPECT_EQ(PrizeTierWon(euro, {1, 1}), -1);
  // The Jolly: five and the bonus, or six whatever the bonus.
  const std::vector<PrizeTier>& italian = FindPresetGame("SuperEnalotto")->rules.tiers;
  EXPECT_EQ(PrizeTierWon(italian, {5, 1}), 1);
  // Matching more than a tier asks for still wins it: 6 and the bonus reach the top tier at index
  // 0.
  EXPECT_EQ(PrizeTierWon(italian, {6, 1}), 0);
  EXPECT_EQ(PrizeTierWon({}, {5, 1}), -1);
}

TEST(LottoGame, SecondDrumsWrittenAsCountOfHighest) {
  int16_t count = 0;
  int16_t highest = 0;
  ASSERT_TRUE(ParseSecondDrum("2-of-12", count, highest));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(highest, 12);
  ASSERT_TRUE(ParseSecondDrum("1/99", count, highest));
  EXPECT_EQ(highest, 99);
  // A drum gives one or two numbers, and its highest is at most 99. "2-of-1" fails because two
  // different numbers cannot come from one.
  for (const char* wrong : {"", "3-of-12", "0-of-12", "2-of-1", "1-of-100", "1of26", "1-of-", "x-of-2"}) {
    EXPECT_FALSE(ParseSecondDrum(wrong, count, highest)) << wrong;
  }
}

TEST(LottoGame, ImpossibleGamesAreRefused) {
  // This valid second drum is the starting point. Most cases below copy it or reuse it with one
  // thing changed, so each refusal has one cause.
  GameRules drum;
  drum.extraCount = 1;
  drum.extraHighest = 26;
  drum.extraName = "Powerball";
  EXPECT_TRUE(CheckGame(5, 69, 0, drum));
  EXPECT_TRUE(CheckGame(6, 99, 1, GameRules{}));
  EXPECT_FALSE(CheckGame(4, 69, 0, drum));
  EXPECT_FALSE(CheckGame(5, 100, 0, drum));
  // Five different numbers cannot be drawn from four.
  EXPECT_FALSE(CheckGame(5, 4, 0, drum));
  GameRules unnamed = drum;
  unnamed.extraName.clear();
  EXPECT_FALSE(CheckGame(5, 69, 0, unnamed));
  GameRules padded = drum;
  // The blank at the end is the fault: a name must come without padding.
  padded.extraName = "Mega Ball ";
  EXPECT_FALSE(CheckGame(5, 69, 0, padded));
  GameRules distinct;
  // A bonus tier of its own makes sense only in a game with a bonus number, so the same rules are
  // refused with 0 and accepted with 1.
  distinct.bonusDistinct = 1;
  EXPECT_FALSE(CheckGame(6, 49, 0, distinct));
  EXPECT_TRUE(CheckGame(6, 49, 1, distinct));
  GameRules tooManyMatches = drum;
  // 5+2 asks for two extra matches, but this drum gives one, so nobody could win the tier.
  tooManyMatches.tiers = {{5, 2}};
  EXPECT_FALSE(CheckGame(5, 69, 0, tooManyMatches));
  GameRules nameWithoutDrum;
  // Name and drum belong together: a name alone is refused just as a drum without a name is.
  nameWithoutDrum.extraName = "Stars";
  EXPECT_FALSE(CheckGame(5, 50, 0, nameWithoutDrum));
}

}  // namespace
}  // namespace pelmora
