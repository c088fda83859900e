// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every command of pelmora-cli shares: exit codes, list and date
// arguments, printing JSON or text.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "common/draw_date.h"
#include "common/draw_table.h"
#include "common/file_lock.h"
#include "common/lotto_game.h"
#include "common/ticket_set.h"
#include "common/wheel_records.h"

namespace pelmora::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitRefused = 1;  // a file cannot be read or is refused
inline constexpr int kExitUsage = 2;    // the call's words are off
inline constexpr int kExitCheckFailed = 3;  // a check ran to its end and failed

// Thrown by a command body; main prints the message to standard error, as a
// sentence after "pelmora-cli: ", and exits with the code.
struct CommandError {
  int exitCode;
  std::string message;
};

[[noreturn]] void Refuse(const std::string& message);
[[noreturn]] void UsageError(const std::string& message);
// Ends a command whose check ran and failed, after its report was printed.
[[noreturn]] void CheckFailed(const std::string& message);

// The game of --game NAME (a preset) or of --db FILE (a database's
// header); none when both are empty. Both at once, an unknown preset or an
// unreadable database end the command.
std::optional<LottoGame> GameOfArguments(const std::string& game, const std::string& database);

// Locks `file` for a read-change-write, held until `lock` goes: another
// writer holding it is waited for a short while, then refused.
void LockOrRefuse(const std::string& file, FileLock& lock);

// "3,14,22" -> {3, 14, 22}; a usage error naming the text when an item is
// not a whole number in 0..32767.
std::vector<int16_t> ParseNumberList(const std::string& text);
// A date as every entry field takes it; a usage error naming the text otherwise.
DrawDate ParseDateArgument(const std::string& text);
// The winning numbers of --numbers (in the order drawn) and --bonus (0 for
// none) for the tickets of `set`, read from `file`: as many as a ticket
// holds, inside the set's game, with the second drum's numbers of `extra`
// ("" for none); a usage error otherwise.
DrawRecord WinningNumbersForSet(const std::string& numbers, int bonus, const TicketSet& set, const std::string& file,
                                const std::string& extra = "");

// The wheel of `wheelFile` expanded over the numbers of `numbersText`
// ("3,14,22,..."), which must be as many as the wheel spreads, each in
// 1..60 (1..highest for a game's tickets) and none twice (a usage error
// otherwise); a wheel that cannot be read or expanded is refused. The set's
// path is the wheel's bare file name.
TicketSet ExpandWheelArguments(const std::string& wheelFile, const std::string& numbersText, int highest = 60);

// Whether the wheel keeps its guarantee over every drawing; for a pick-5 or
// pick-6 wheel that can be checked (the verification of wheel verify).
bool WheelKeepsGuarantee(const WheelTable& wheel);

// Prints the JSON document, indented, with a line end. Text that is not
// UTF-8 (a name written in another code page) is printed with U+FFFD in
// place of each byte that is not; the files themselves are not touched.
void PrintJson(const nlohmann::json& document);

// The files a command is about to write, checked before it reads or writes
// anything: an output that already exists is refused unless `force`, and an
// output that is one of `inputs` (the same file, whatever links lead to it)
// or the same file as another output is refused even with `force`. Empty
// names (an option not given) are passed over. The refusals read "Cannot
// <verb> "<file>": ...".
void CheckOutputFiles(const std::vector<std::string>& outputs, const std::vector<std::string>& inputs,
                      bool force, const std::string& verb = "write");
// The --force flag of every command that writes a file named by an option.
void AddForceFlag(CLI::App* command, bool& force);

// Each group of commands registers its subcommands on the shared parser.
// A subcommand's callback runs the command body; the body throws
// CommandError on failure.
struct CommandGroups {
  CLI::App& app;
  CLI::App& ticket;
  CLI::App& wheel;
  CLI::App& db;
  CLI::App& stats;
  CLI::App& pick;
};

// Wraps a command body; its CommandError reaches main, which makes it the
// exit code.
std::function<void()> Run(std::function<void()> body);

// Registration of each group; every one lives in its own file.
void AddTicketFileCommands(CommandGroups& groups);   // ticket show
void AddTicketResultCommands(CommandGroups& groups); // ticket check, list
void AddTicketBonusCommands(CommandGroups& groups);  // ticket bonus
void AddTicketOddsCommands(CommandGroups& groups);   // ticket odds
void AddWheelFileCommands(CommandGroups& groups); // wheel show
void AddWheelBuildCommands(CommandGroups& groups);// wheel expand, import
void AddWheelVerifyCommands(CommandGroups& groups);// wheel verify
void AddWheelMakeCommands(CommandGroups& groups);  // wheel make
void AddDatabaseCommands(CommandGroups& groups);  // db show, range, create, add, list, delete
void AddDatabaseImportCommands(CommandGroups& groups);  // db import
void AddStatsCommands(CommandGroups& groups);     // stats numbers, bonus, pairs, skips
void AddPickCommands(CommandGroups& groups);      // pick hot, cold
void AddAnalysisCommands(CommandGroups& groups);
void AddPatternCommands(CommandGroups& groups);   // stats patterns  // stats cluster, ticket performance, wheel backtest
// filter count, apply (a group of its own)
void AddFilterCommands(CLI::App& filter);
// print tickets, chart (built with Qt: the same PDF printer as the program)
void AddPrintCommands(CLI::App& print);

}  // namespace pelmora::cli
