// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/make_wheel_dialog.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/file_io.h"
#include "common/text_format.h"
#include "wheels/wheel_catalog.h"
#include "wheels/wheel_table.h"

namespace pelmora {

MakeWheelDialog::MakeWheelDialog(ProgramState& state, int pick) : state_(state) {
  request_.pick = pick == 5 || pick == 7 ? pick : 6;
  request_.numbers = 12;
  request_.match = 4;
  request_.ifCount = 4;
  request_.seconds = 10;
  request_.jobs = DefaultMakeJobs();
}

std::string MakeWheelDialog::Problem() const {
  if (Status checked = CheckMakeRequest(request_); !checked) return checked.reason();
  if (request_.seconds < 1) return "The search needs at least one second.";
  return "";
}

std::string MakeWheelDialog::ProgressLine(const MakeProgress& progress) {
  return Format("Best so far: %d tickets, trying %d, %.0f s left", progress.tickets, progress.trying,
                std::max(progress.secondsLeft, 0.0));
}

std::string SmallerWheelNote(const std::string& fileName, int catalogueTickets, int madeTickets) {
  return Format("The catalogue already holds \"%s\", %d tickets for this guarantee; the new wheel has %d.",
                fileName.c_str(), catalogueTickets, madeTickets);
}

MakeWheelOutcome MakeWheelDialog::Make(ProcessingDialog& notice) {
  MakeWheelOutcome outcome;
  outcome.message = Problem();
  if (!outcome.message.empty()) return outcome;
  MakeWheelResult made;
  {
    notice.OpenCancellable(kMakeWheelNotice);
    struct Closer {
      ProcessingDialog& notice;
      ~Closer() { notice.Close(); }
    } closer{notice};
    made = MakeWheel(request_, [&](const MakeProgress& progress) {
      return notice.Progress(ProgressLine(progress));
    });
  }
  outcome.cancelled = made.cancelled;
  if (made.cancelled && made.wheel.rows.empty()) return outcome;  // nothing found yet
  if (!made.status) {
    outcome.message = made.status.reason();
    return outcome;
  }
  WheelTable wheel = made.wheel;
  wheel.header.description =
      MadeWheelDescription(request_.numbers, request_.pick, request_.match, request_.ifCount);
  const std::string folder = JoinPath(state_.programFolder, "tables");
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::string name = FreeWheelFileName(
      request_.numbers, wheel.header.ticketCount, request_.pick, [&](const std::string& candidate) {
        std::error_code existsError;
        return std::filesystem::exists(JoinPath(folder, candidate), existsError);
      });
  const std::string path = JoinPath(folder, name);
  if (Status saved = WriteWheelFile(path, wheel); !saved) {
    outcome.message = Format("The wheel could not be saved as \"%s\".", path.c_str());
    return outcome;
  }
  outcome.saved = true;
  outcome.fileName = name;
  if (made.cancelled)
    outcome.message = Format("The search was stopped. The smallest wheel it had found, %d tickets, is saved as \"%s\".",
                             static_cast<int>(wheel.header.ticketCount), name.c_str());
  if (const auto known = SmallestCatalogWheel(folder, request_.numbers, request_.pick, request_.match,
                                              request_.ifCount, name);
      known && known->tickets <= wheel.header.ticketCount) {
    outcome.note = SmallerWheelNote(known->fileName, known->tickets, wheel.header.ticketCount);
  }
  return outcome;
}

}  // namespace pelmora
