// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the analysis commands share: a history database opened as the
// program opens it, the statistics range as the options would give it, and
// the window pictures.
#include <optional>
#include <string>
#include <utility>

#include "analysis/chart_window.h"
#include "analysis/past_performance.h"
#include "common/program_state.h"

namespace pelmora::cli {

// Read from a path (relative to the current folder) and sorted newest first;
// refused with the reader's sentence.
DrawDatabase OpenHistoryDatabase(const std::string& file);

// --end and --start as given (together or not at all), else the newest and
// the oldest drawing.
struct DateRange {
  DrawDate end;
  DrawDate start;
};
DateRange DateRangeArguments(const DrawDatabase& db, const std::string& end, const std::string& start);

// "I-J" (or one whole number) as two whole numbers; a usage error naming
// `option` otherwise.
std::pair<int, int> ParseSpan(const std::string& text, const char* option);
// Refuses tickets whose pick size is not the database's.
void CheckPickSize(const TicketSet& set, const DrawDatabase& db, const std::string& what,
                   const std::string& database);

// A program state over the database with the statistics options set to the
// range and the bonus rule.
ProgramState AnalysisState(DrawDatabase db, const DateRange& range, bool useBonus);

// The size of window the pictures are laid out for.
inline constexpr Extent kPictureWindow{800, 600};

// Whether this build can draw pictures.
bool CanDrawPictures();
// The window of `kind` drawn offscreen for kPictureWindow and saved as PNG;
// refused with a sentence naming the file.
void SaveChartPicture(const ProgramState& state, ChartKind kind, const std::string& path,
                      ChartDrum drum = ChartDrum::Main);
// The past-performance window's table drawn offscreen and saved as PNG.
void SavePastPerformancePicture(const PastPerformance& result, const std::string& path);
// The window's numbers as CSV through the atomic write; refused with the writer's sentence.
void SaveCsvFile(const std::string& csv, const std::string& path);
// The second drum's windows: refused, naming `file`, for a game without one.
void RefuseWithoutSecondDrum(const DrawDatabase& db, const std::string& file);

}  // namespace pelmora::cli
