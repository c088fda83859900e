// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one program-wide record. The application owns it and passes it by
// reference to every window and dialog.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/draw_table.h"
#include "common/ticket_set.h"
#include "common/wheel_records.h"

namespace pelmora {

// mode: 0 single numbers, 1 pairs; 2 marks the statistics record.
struct PickOptions {
  int16_t mode = 0;
  DrawDate endDate;    // the newer limit, "Ending With :"
  DrawDate startDate;  // the older limit, "Starting With :"
  friend bool operator==(const PickOptions&, const PickOptions&) = default;
};
using StatsOptions = PickOptions;

// The wheel being imported: a WheelTable with the folder and the universe
// list 1..U that the guarantee check walks.
struct ImportedWheel {
  WheelTable wheel;
  std::string folder = "tables";
  std::vector<int16_t> universe;
};

// Main window position and size in screen pixels.
struct WindowPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

struct ProgramState {
  // Absolute path of the working folder at start; every other place is
  // relative to it ("tables", "data", "pelmora.ini", "pelmora.wav").
  std::string programFolder;

  int16_t soundOn = 1;
  int16_t databaseOpen = 0;
  int16_t ticketFileOpen = 0;
  int16_t winningNumbersEntered = 0;
  int16_t resultsAnnounced = 0;
  int16_t frequencyWindowOpen = 0;
  int16_t bonusFrequencyWindowOpen = 0;
  int16_t clusterWindowOpen = 0;
  int16_t skippingWindowOpen = 0;
  int16_t pairsWindowOpen = 0;
  int16_t pastPerformanceWindowOpen = 0;
  // The second drum's frequency chart and skipping table.
  int16_t extraFrequencyWindowOpen = 0;
  int16_t extraSkippingWindowOpen = 0;

  DrawRecord winningDraw;
  TicketSet ticketSet;
  ImportedWheel importWheel;
  DrawDatabase database;
  PickOptions hotPick;
  PickOptions coldPick;
  StatsOptions statistics;
  int16_t useBonus = 0;

  WindowPlacement placement;
};

}  // namespace pelmora
