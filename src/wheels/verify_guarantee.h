// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Proves or refutes a wheel's prize guarantee over every drawing, in
// lexicographic order, and offers to repair it where n equals p.
//
// A drawing is p different values of 1..U, U = N + p - n: 1..N stand for the
// wheeled numbers, N + 1..U for drawn numbers outside the wheel. A drawing
// qualifies when n = p or at least n of its values are at most N; it is
// covered when some row has at least k of its positions among its values.
// The first qualifying drawing that is not covered is the one reported.
#include <cstdint>
#include <string>
#include <vector>

#include "common/status.h"
#include "platform/clip_player.h"
#include "platform/message_box.h"
#include "platform/processing_dialog.h"
#include "wheels/wheel_table.h"

namespace pelmora {

// Drawings are taken from at most this many values (1..U).
inline constexpr int kMaxVerifiedValues = 64;
// A wheel never grows past this many rows (ticketCount is 16-bit signed).
inline constexpr int kMaxVerifiedRows = 32767;

struct VerifyResult {
  // Not ok when the wheel cannot be checked (see CheckVerifiable); then
  // nothing was shown, played or changed and the fields below are untouched.
  Status status;
  bool valid = true;            // no qualifying combination was uncovered
  int added = 0;                // rows appended by repair
  // The first uncovered qualifying combination, ascending; empty when none.
  std::vector<int16_t> firstFailure;
  // The rows appended, in order, each ascending.
  std::vector<std::vector<int16_t>> addedRows;
  std::string summary;          // the text of the closing message
  // The check stopped at a gap it did not fill (No, a warning, the row
  // limit): the wheel as it stands does not keep its guarantee.
  bool gapLeft = false;
};

// Whether VerifyGuarantee can check the wheel: pick 5, 6 or 7, k and n in
// 0..p, U = N + p - n at most kMaxVerifiedValues, ticketCount equal to the
// rows held, and rows that pass CheckWheelRows.
Status CheckVerifiable(const WheelTable& wheel);

// For pick 5, 6 and 7 wheels. Questions and messages go through `messages`,
// owned by the active window; the busy notice shows "Confirming Wheel." while
// the check runs and is closed before the closing message. Appends accepted
// rows to `wheel` and raises its ticketCount. Once the wheel holds
// kMaxVerifiedRows rows, a Yes adds nothing more and ends the check, as if the
// grown table could not be had.
VerifyResult VerifyGuarantee(WheelTable& wheel, MessageBox& messages, ClipPlayer& sound,
                             ProcessingDialog& processing);

// The same check without a screen: ok when the wheel keeps its guarantee;
// otherwise the reason names the first drawing left uncovered, or why the
// wheel cannot be checked. Shows, plays and changes nothing.
Status ProveGuarantee(const WheelTable& wheel);

}  // namespace pelmora
