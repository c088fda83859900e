// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-cli: the scriptable face of the core.
#include "cli/cli_common.h"
#include "cli/cli_messages.h"
#include "cli/cli_streams.h"
#include "pelmora_version.h"

// Builds the command tree, parses the call against it and turns the outcome into an exit code. The
// groups are made first, the Add functions hang their verbs on them, and only when the tree is
// whole are the words of the call checked, the standard streams attached and the arguments parsed.
// Usage errors and refusals come out of the parse as exceptions, and each handler prints its
// message and picks the code. A parse that returns normally counts as success only if the streams
// also finish.
int main(int argc, char** argv) {
#ifdef PELMORA_CLI_PRINT
  pelmora::cli::QuietQt();
#endif
  CLI::App app{"Pelmora on the command line: tickets, wheels, history databases and their analyses.",
               pelmora::cli::kProgramName};
  std::string version = std::string("pelmora-cli ") + PELMORA_VERSION + "\n" + PELMORA_VERSION_NOTICE;
  // The last character goes whatever it is, so PELMORA_VERSION_NOTICE has to end in a line break;
  // otherwise its last letter is lost.
  version.pop_back();  // CLI11 ends the text itself
  app.set_version_flag("--version", version, "Print the version and exit");
  app.require_subcommand(1);
  // Every level of help ends with the exit codes and the --force rule.
  app.footer(
      "Every verb takes --help. A file name \"-\" is standard input for a file that is read and standard\n"
      "output for -o, --csv, --png and --pdf.\n"
      "Exit codes: 0 the command did all it was asked; 1 refused or failed (a file that cannot be read or\n"
      "is refused, an output that exists without --force or that is one of the command's own inputs);\n"
      "2 a wrong call; 3 a check that ran and failed (wheel verify, wheel import --verify, a db import\n"
      "that left lines or drawings out without --allow-partial).\n"
      "An output option (-o, --csv, --png, --pdf) never replaces a file unless --force is given.");
  auto* ticket = app.add_subcommand("ticket", "Ticket files (*.tkt)");
  auto* wheel = app.add_subcommand("wheel", "Wheel files (*.wl5, *.wl6, *.wl7)");
  auto* db = app.add_subcommand("db", "History databases (*.db5, *.db6, *.db7)");
  auto* stats = app.add_subcommand("stats", "Statistics over a history database");
  auto* pick = app.add_subcommand("pick", "Hot, cold and quick picks over a history database");
  // Each group needs exactly one verb: "pelmora-cli wheel" alone is a parse error and ends with
  // kExitUsage.
  for (auto* group : {ticket, wheel, db, stats, pick}) group->require_subcommand(1);

  pelmora::cli::CommandGroups groups{app, *ticket, *wheel, *db, *stats, *pick};
  pelmora::cli::AddTicketFileCommands(groups);
  pelmora::cli::AddTicketResultCommands(groups);
  pelmora::cli::AddTicketBonusCommands(groups);
  pelmora::cli::AddTicketOddsCommands(groups);
  pelmora::cli::AddWheelFileCommands(groups);
  pelmora::cli::AddWheelBuildCommands(groups);
  pelmora::cli::AddWheelVerifyCommands(groups);
  pelmora::cli::AddWheelMakeCommands(groups);
  pelmora::cli::AddDatabaseCommands(groups);
  pelmora::cli::AddDatabaseImportCommands(groups);
  pelmora::cli::AddStatsCommands(groups);
  pelmora::cli::AddPickCommands(groups);
  pelmora::cli::AddAnalysisCommands(groups);
  pelmora::cli::AddPatternCommands(groups);
  auto* filter = app.add_subcommand("filter", "Filters on the shape of tickets, counted exactly");
  filter->require_subcommand(1);
  pelmora::cli::AddFilterCommands(*filter);
#ifdef PELMORA_CLI_PRINT
  auto* print = app.add_subcommand("print", "The printouts as PDF files");
  print->require_subcommand(1);
  pelmora::cli::AddPrintCommands(*print);
#endif

  // A misspelt command or verb is named before CLI11 would only miss it.
  if (const std::string unknown = pelmora::cli::UnknownWords(app, argc, argv); !unknown.empty()) {
    pelmora::cli::PrintError(unknown);
    return pelmora::cli::kExitUsage;
  }

  // Attached only after all commands are registered and before parsing, so the streams see the
  // complete tree.
  pelmora::cli::StandardStreams streams;
  streams.Attach(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Both handlers call Abandon, and Finish runs only after a normal return, so a failed command
    // never reaches Finish.
    streams.Abandon();
    // --help and --version print and end well; every other parse error is a
    // usage error.
    if (error.get_exit_code() == 0) return app.exit(error);
    pelmora::cli::PrintError(streams.Unmasked(pelmora::cli::ParseErrorSentence(error, app)));
    pelmora::cli::PrintError(pelmora::cli::HelpHint(app));
    return pelmora::cli::kExitUsage;
  } catch (const pelmora::cli::CommandError& error) {
    streams.Abandon();
    pelmora::cli::PrintError(streams.Unmasked(error.message));
    // The thrower sets the code, so different kinds of failure can take this one path and still
    // end differently.
    return error.exitCode;
  }
  // A command that went well still fails here when its output could not be delivered.
  if (!streams.Finish()) {
    pelmora::cli::PrintError("Cannot write the output to standard output.");
    return pelmora::cli::kExitRefused;
  }
  return pelmora::cli::kExitOk;
}
