#pragma once
// Proves or refutes a wheel's prize guarantee by trying every drawing, in
// lexicographic order, and offers to repair it where n equals p.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/clip_player.h"
#include "platform/message_box.h"
#include "platform/processing_dialog.h"
#include "wheels/wheel_table.h"

namespace pelmora {

struct VerifyResult {
  bool valid = true;            // no qualifying combination was uncovered
  int added = 0;                // rows appended by repair
  // The first uncovered qualifying combination, ascending; empty when none.
  std::vector<int16_t> firstFailure;
  // The rows appended, in order.
  std::vector<std::vector<int16_t>> addedRows;
  std::string summary;          // the text of the closing message
};

// For pick 5 and pick 6 wheels (numbersPerTicket 5 or 6). Rows must hold
// positions in 1..N without repeats (CheckWheelRows). Questions and messages
// go through `messages`, owned by the active window; the busy notice shows
// "Confirming Wheel." while the check runs. Appends accepted rows to `wheel`
// and raises its ticketCount.
VerifyResult VerifyGuarantee(WheelTable& wheel, MessageBox& messages, ClipPlayer& sound,
                             ProcessingDialog& processing);

}  // namespace pelmora
