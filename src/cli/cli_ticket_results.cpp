// SPDX-License-Identifier: GPL-3.0-or-later
// ticket check and ticket list: a ticket file against winning numbers, by the
// code that draws the ticket window.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "cli/cli_file_text.h"
#include "common/sound_clips.h"
#include "common/lotto_game.h"
#include "history/draw_database.h"
#include "tickets/ticket_file.h"
#include "tickets/ticket_listing.h"
#include "tickets/ticket_tiers.h"

namespace pelmora::cli {

namespace {

// Compares a ticket file with a winning drawing and reports per ticket (Check) or as the window's
// listing (List). Validation has two stages: WinningDraw turns the typed numbers into a DrawRecord
// under the widest limits, then CheckDrawFitsSet narrows them to the game of the ticket file once
// that is read. The prize tiers come separately, from a named game or a database.
// WinningNumbersForSet offers the same two stages to callers outside this file and adds the count
// check that Check also makes.
struct ResultArguments {
  std::string file;
  std::string numbers;
  int bonus = 0;
  std::string extra;
  std::string game;
  std::string database;
  bool json = false;
};

TicketSet ReadSet(const std::string& file) {
  TicketSet set;
  if (Status read = ReadTicketFile(file, set); !read) Refuse(read.reason());
  return set;
}

// The winning drawing as the winning-number dialog leaves it: the numbers in
// the order given, empty slots after them.
DrawRecord WinningDraw(const ResultArguments& args) {
  // Slots that are not filled below must stay 0, because the later checks take 0 for an empty
  // slot.
  DrawRecord draw;
  const std::vector<int16_t> numbers = ParseNumberList(args.numbers);
  // Must precede the loop, which writes to draw.numbers by index and would run past its end with
  // an eighth number. UsageError has to leave the function for this to hold.
  if (numbers.size() > draw.numbers.size()) {
    UsageError("at most 7 winning numbers: \"" + args.numbers + "\"");
  }
  // Games above 60 keep their tickets in the game layout; the ticket file
  // decides below whether it allows them.
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i] < 1 || numbers[i] > kHighestGameNumber) {
      UsageError("winning numbers lie in 1..60 (1..99 for a game above 60): \"" + args.numbers + "\"");
    }
    // Compares each number with those before it: for 3,14,3 the third number meets the first and
    // is refused.
    for (size_t j = 0; j < i; ++j) {
      if (numbers[j] == numbers[i]) {
        UsageError("The winning number " + std::to_string(numbers[i]) + " is given twice: \"" + args.numbers +
                   "\".");
      }
    }
    draw.numbers[i] = numbers[i];
  }
  if (args.bonus < 0 || args.bonus > kHighestGameNumber) UsageError("the bonus lies in 1..60 (0 for none)");
  draw.bonus = static_cast<int16_t>(args.bonus);
  if (!args.extra.empty()) {
    const std::vector<int16_t> extra = ParseNumberList(args.extra);
    if (extra.size() > draw.extra.size()) UsageError("at most 2 second-drum numbers: \"" + args.extra + "\"");
    for (size_t i = 0; i < extra.size(); ++i) {
      // Only the widest limit is applied here, as the range of the set's own second drum is not
      // known until the file is read.
      if (extra[i] < 1 || extra[i] > kHighestExtraNumber) {
        UsageError("second-drum numbers lie in 1..99: \"" + args.extra + "\"");
      }
      draw.extra[i] = extra[i];
    }
  }
  return draw;
}

// The winning numbers fit the set's game: 1..60 for a plain set, 1..H for
// a game; second-drum numbers as many as its drum draws, in 1..M.
void CheckDrawFitsSet(const ResultArguments& args, const DrawRecord& draw, const TicketSet& set) {
  // gameHighest is 0 for a plain set. A winning 65 gets through WinningDraw, is refused here for a
  // plain set, and passes for a game whose highest number is 70.
  const int highest = set.gameHighest != 0 ? set.gameHighest : 60;
  // Runs over the empty slots too; their 0 is never above the limit.
  for (int16_t number : draw.numbers) {
    if (number > highest) UsageError("winning numbers lie in 1.." + std::to_string(highest) + ": \"" + args.numbers + "\"");
  }
  if (draw.bonus > highest) UsageError("the bonus lies in 1.." + std::to_string(highest) + " (0 for none)");
  if (set.extraCount == 0) {
    if (!args.extra.empty()) UsageError("the tickets have no second-drum numbers: --extra is not allowed");
    return;
  }
  // Leaving out --extra is allowed for a game with a second drum; Check then reports no tiers for
  // it.
  if (args.extra.empty()) return;
  // Empty slots are 0 and given numbers are at least 1, so counting the non-zero entries tells how
  // many were typed.
  const auto given = std::count_if(draw.extra.begin(), draw.extra.end(), [](int16_t n) { return n != 0; });
  if (given != set.extraCount) {
    UsageError("--extra must give " + std::to_string(set.extraCount) + " second-drum numbers: \"" + args.extra + "\"");
  }
  for (int16_t number : draw.extra) {
    if (number > set.extraHighest) {
      UsageError("second-drum numbers lie in 1.." + std::to_string(set.extraHighest) + ": \"" + args.extra + "\"");
    }
  }
}

// The prize tiers of --game or of the game of --db; none without either.
std::vector<PrizeTier> PrizeTiers(const ResultArguments& args) {
  const std::optional<LottoGame> game = GameOfArguments(args.game, args.database);
  // An empty list is how Check recognises that no game was named, and it then leaves out the
  // prizes of a set without a second drum.
  return game ? game->rules.tiers : std::vector<PrizeTier>{};
}

std::vector<int16_t> ExtraOf(const DrawRecord& draw, int count) {
  // The clamp keeps the end iterator inside the array: a negative count gives an empty list, a too
  // large one gives kMaxExtraNumbers entries.
  return std::vector<int16_t>(draw.extra.begin(), draw.extra.begin() + std::clamp(count, 0, kMaxExtraNumbers));
}

nlohmann::json ClipJson(const std::optional<SoundClip>& clip) {
  return clip ? nlohmann::json(std::string(ClipName(*clip))) : nlohmann::json();
}

}  // namespace

// Gives back a drawing that has passed both stages of validation and has exactly as many numbers
// as a ticket holds. `file` is used only to name the ticket file in messages; it is not opened, as
// the caller passes the set already read.
DrawRecord WinningNumbersForSet(const std::string& numbers, int bonus, const TicketSet& set,
                                const std::string& file, const std::string& extra) {
  ResultArguments args;
  args.file = file;
  args.numbers = numbers;
  args.bonus = bonus;
  args.extra = extra;
  const DrawRecord draw = WinningDraw(args);
  CheckDrawFitsSet(args, draw, set);
  const int count = CountWinningNumbers(draw);
  if (count != set.numbersPerTicket()) {
    UsageError(std::to_string(count) + " winning numbers were given; the tickets of \"" + file + "\" have " +
               std::to_string(set.numbersPerTicket()) + ".");
  }
  return draw;
}

namespace {

// The typed numbers are parsed before the ticket file is read, so a mistake in them is reported
// first. Every check is done before the first output, so a refused call prints no partial result.
void Check(const ResultArguments& args) {
  const DrawRecord draw = WinningDraw(args);
  const std::vector<PrizeTier> tiers = PrizeTiers(args);
  const TicketSet set = ReadSet(args.file);
  CheckDrawFitsSet(args, draw, set);
  const int count = CountWinningNumbers(draw);
  // A drawing of this game draws as many numbers as a ticket holds.
  if (count != set.numbersPerTicket()) {
    UsageError(std::to_string(count) + " winning numbers were given; the tickets of \"" + args.file + "\" have " +
               std::to_string(set.numbersPerTicket()) + ".");
  }
  // Kept apart from the drawing because a tier for a second-drum game makes sense only when its
  // winning numbers were typed.
  const bool extraGiven = !args.extra.empty();
  const std::vector<std::vector<int16_t>> tickets = SplitRows(set.tickets, set.numbersPerTicket());
  std::vector<TicketResult> results;
  for (int k = 0; k < set.ticketCount(); ++k) results.push_back(ResultOfTicket(set, k, draw, true));
  // The first ticket's flag stands for the whole set; a file without tickets counts as not shown.
  const bool shown = !results.empty() && results.front().shown;

  if (args.json) {
    nlohmann::json document;
    document["numbersPerTicket"] = set.numbersPerTicket();
    document["winningNumbers"] = std::vector<int16_t>(draw.numbers.begin(), draw.numbers.begin() + count);
    document["bonus"] = draw.bonus;
    if (set.extraCount > 0) document["extra"] = ExtraOf(draw, set.extraCount);
    document["resultsShown"] = shown;
    nlohmann::json list = nlohmann::json::array();
    for (size_t k = 0; k < results.size(); ++k) {
      list.push_back({{"ticket", k + 1},
                      {"numbers", k < tickets.size() ? tickets[k] : std::vector<int16_t>{}},
                      {"m", results[k].matches},
                      {"bonusHit", results[k].bonusHit},
                      {"red", results[k].red},
                      {"clip", ClipJson(results[k].clip)}});
      if (set.extraCount > 0) list.back()["extra"] = TicketExtraNumbers(set, static_cast<int>(k));
      // With a second drum the tier depends on --extra and is given even without a named game;
      // without one it needs the tiers of a game. Otherwise both keys are absent, whereas null
      // means that the ticket reached no tier or won no prize.
      if (set.extraCount > 0 ? extraGiven : !tiers.empty()) {
        const std::optional<PrizeTier> tier = TierOfTicket(set, static_cast<int>(k), draw, results[k]);
        list.back()["tier"] = tier ? nlohmann::json(FormatTier(*tier)) : nlohmann::json();
        // PrizeTierWon counts from 0 and a negative value means no prize. The output counts from
        // 1, so index 0 becomes prize 1.
        const int prize = tier ? PrizeTierWon(tiers, *tier) : -1;
        list.back()["prize"] = prize >= 0 ? nlohmann::json(prize + 1) : nlohmann::json();
      }
    }
    document["tickets"] = list;
    PrintJson(document);
    return;
  }
  // Only the text form stops here; the JSON form has already listed the tickets with
  // "resultsShown" set to false.
  if (!shown) {
    std::cout << "no results: " << count << " winning numbers for tickets of " << set.numbersPerTicket()
              << " numbers\n";
    return;
  }
  for (size_t k = 0; k < results.size(); ++k) {
    const TicketResult& r = results[k];
    std::cout << "ticket " << k + 1 << ": " << (k < tickets.size() ? JoinNumbers(tickets[k]) : "");
    if (set.extraCount > 0) std::cout << " + " << JoinNumbers(TicketExtraNumbers(set, static_cast<int>(k)));
    std::cout << "  m=" << r.matches << " bonusHit=" << (r.bonusHit ? "yes" : "no")
              << " red=" << (r.red ? "yes" : "no") << " clip="
              << (r.clip ? std::string(ClipName(*r.clip)) : "none");
    // The tier of a game with a second drum needs its winning numbers.
    if (set.extraCount > 0 && extraGiven) {
      const std::optional<PrizeTier> tier = TierOfTicket(set, static_cast<int>(k), draw, r);
      const int prize = tier ? PrizeTierWon(tiers, *tier) : -1;
      std::cout << " tier=" << (tier ? FormatTier(*tier) : "none");
      // With no tiers to look in, the text leaves the prize out, while the JSON form keeps its
      // "prize" key.
      if (!tiers.empty()) std::cout << " prize=" << (prize >= 0 ? std::to_string(prize + 1) : "none");
    } else if (set.extraCount == 0 && !tiers.empty()) {
      const std::optional<PrizeTier> tier = TierOfTicket(set, static_cast<int>(k), draw, r);
      const int prize = tier ? PrizeTierWon(tiers, *tier) : -1;
      std::cout << " tier=" << (tier ? FormatTier(*tier) : "none")
                << " prize=" << (prize >= 0 ? std::to_string(prize + 1) : "none");
    }
    std::cout << "\n";
  }
}

// The winning numbers are optional: without them the drawing stays empty and `entered` tells
// TicketListingLines so. Unlike Check, this does not insist on as many winning numbers as a ticket
// holds.
void List(const ResultArguments& args) {
  const bool entered = !args.numbers.empty();
  const DrawRecord draw = entered ? WinningDraw(args) : DrawRecord{};
  const TicketSet set = ReadSet(args.file);
  if (entered) CheckDrawFitsSet(args, draw, set);
  ListingGame game;
  // The tiers and the second drum's name are copied into `game`, since `named` ends with this
  // block. If no game is named, `game` keeps its defaults.
  if (const std::optional<LottoGame> named = GameOfArguments(args.game, args.database)) {
    game.tiers = named->rules.tiers;
    game.extraName = named->rules.extraName;
  }
  const std::vector<ListingLine> lines = TicketListingLines(set, draw, entered, game);
  if (args.json) {
    nlohmann::json list = nlohmann::json::array();
    for (const ListingLine& line : lines) {
      // The colour is an array in the order red, green, blue. The text form below carries no
      // colour.
      list.push_back({{"text", JsonText(line.text)},
                      {"color", {line.color.red, line.color.green, line.color.blue}}});
    }
    PrintJson({{"lines", list}});
    return;
  }
  for (const ListingLine& line : lines) std::cout << ListLine(line.text) << "\n";
}

// Registers what both verbs share. --game and --db stay with the caller because their help texts
// differ. The options refer to the fields of `args`, so the caller must keep it alive until the
// verb has run.
void AddCommonOptions(CLI::App* command, ResultArguments& args, bool numbersRequired) {
  command->add_option("file", args.file, "Ticket file (*.tkt)")->required();
  CLI::Option* numbers =
      command->add_option("--numbers", args.numbers, "Winning numbers in the order drawn, e.g. 3,14,22,31,40,45");
  if (numbersRequired) numbers->required();
  // A bonus without --numbers is refused at parse time; List skips WinningDraw when no numbers are
  // given, so the value would otherwise be ignored without a word. The same holds for --extra.
  command->add_option("--bonus", args.bonus, "Winning bonus number (0 for none)")->needs(numbers);
  command->add_option("--extra", args.extra, "Winning second-drum numbers: a or a,b (games with a second drum)")
      ->needs(numbers);
  command->add_flag("--json", args.json, "Print JSON");
}

}  // namespace

void AddTicketResultCommands(CommandGroups& groups) {
  // Each verb has its own arguments, held by its callback beyond the end of this function, so a
  // value parsed for one verb cannot show up in the other.
  auto check = std::make_shared<ResultArguments>();
  CLI::App* checkCommand = groups.ticket.add_subcommand(
      "check", "Each ticket's matches, bonus mark, colour and clip against winning numbers");
  AddCommonOptions(checkCommand, *check, true);
  checkCommand->add_option("--game", check->game, "A preset game whose prize tiers name each ticket's prize");
  checkCommand->add_option("--db", check->database, "A history database whose game's prize tiers name each prize");
  checkCommand->callback(Run([check] { Check(*check); }));

  auto list = std::make_shared<ResultArguments>();
  CLI::App* listCommand = groups.ticket.add_subcommand(
      "list", "The ticket window's listing, line by line (fields parted by tabs)");
  AddCommonOptions(listCommand, *list, false);
  listCommand->add_option("--game", list->game, "A preset game: its second drum's name and prize tiers");
  listCommand->add_option("--db", list->database, "A history database whose game names the second drum and prizes");
  listCommand->callback(Run([list] { List(*list); }));
}

}  // namespace pelmora::cli
