// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The guarantee check done the slow, obvious way, to hold the fast one to.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/text_format.h"
#include "common/sound_clips.h"
#include "wheels/verify_guarantee.h"

namespace pelmora::testing {

// The check done the slow, obvious way: every combination of 1..U in
// lexicographic order against every row, position by position. The fast one
// must agree with it in every message, clip and added row.
inline VerifyResult PlainVerify(WheelTable& wheel, MessageBox& messages, ClipPlayer& sound,
                                ProcessingDialog& processing) {
  // The loop below relies on valid being true at the start: that is how it knows the first failure
  // from later ones.
  VerifyResult result;
  const int wheeled = wheel.header.numbersToWheel;
  const int p = wheel.header.numbersPerTicket;
  const int k = wheel.header.guaranteeMatch;
  const int n = wheel.header.guaranteeIf;
  // The drawn numbers may include up to p - n that are not in the wheel. That many extra values
  // above wheeled stand for them: 10 numbers, pick 6, 4 if 6 gives 12, where 11 and 12 mean "some
  // number outside". When n equals p there are none.
  const int universe = wheeled + p - n;
  processing.Open("Confirming Wheel.");
  std::vector<int16_t> c(p);
  for (int i = 0; i < p; ++i) c[i] = static_cast<int16_t>(i + 1);
  // With fewer values than p no combination exists. The loop is skipped and the wheel counts as
  // valid.
  bool more = universe >= p;
  while (more) {
    const auto inWheel = std::count_if(c.begin(), c.end(), [&](int v) { return v <= wheeled; });
    const bool qualifies = n == p || inWheel >= n;
    bool covered = false;
    // rowCount is asked again for every combination, so a ticket added for an earlier failure can
    // cover later ones.
    for (int r = 0; r < wheel.rowCount() && !covered; ++r) {
      int matches = 0;
      for (int i = 0; i < p; ++i)
        for (int j = 0; j < p; ++j) matches += wheel.rows[r * p + i] == c[j] ? 1 : 0;
      covered = matches >= k;
    }
    if (qualifies && !covered) {
      sound.PlayClip(ClipAttention);
      // Keeps the first failure only. valid stays false from here on, even if each gap is then
      // filled with a new ticket.
      if (result.valid) result.firstFailure = c;
      result.valid = false;
      if (n < p) {
        std::string text = "Wheel guarantee is invalid, starting with : \n";
        std::string joint;
        for (int v : c)
          if (v <= wheeled) {
            text += joint + Format("%d", v);
            joint = "-";
          }
        messages.Show(nullptr, text, "Invalid Guarantee.", kStyleExclamation);
        break;
      }
      std::string drawn;
      for (int v : c) drawn += (drawn.empty() ? "" : "-") + Format("%d", v);
      const std::string question =
          "Wheel guarantee is invalid, starting with :\n" + drawn + " \nWould you like to add this combination ?";
      // Any answer other than yes ends the check, but the tickets added before it stay in the
      // wheel.
      if (messages.Show(nullptr, question, "Invalid Guarantee.", kStyleYesNoToAllExclamation) != kAnswerYes) break;
      // The rows, the header count and the two fields of the result must change together, or the
      // wheel and its report would disagree.
      wheel.rows.insert(wheel.rows.end(), c.begin(), c.end());
      ++wheel.header.ticketCount;
      ++result.added;
      result.addedRows.push_back(c);
    }
    // Steps to the next combination. Place i can reach at most universe - p + 1 + i, so places at
    // their limit are passed over from the right. With 8 values and p = 5, 1-2-3-7-8 stops at the
    // 3 and becomes 1-2-4-5-6. When all places are at their limit, i falls to -1 and the loop
    // ends.
    int i = p - 1;
    while (i >= 0 && c[i] == universe - p + 1 + i) --i;
    more = i >= 0;
    if (more) {
      ++c[i];
      for (int j = i + 1; j < p; ++j) c[j] = static_cast<int16_t>(c[j - 1] + 1);
    }
  }
  processing.Close();
  // Has to come before the test of valid, which is also false after tickets were added.
  if (result.added > 0) {
    result.summary = Format("Added %d tickets\nThis wheel now has a total of %d tickets.",
                            result.added, static_cast<int>(wheel.header.ticketCount));
  } else if (!result.valid) {
    result.summary = "The prize guarantee for this wheeling system is invalid !";
  } else {
    sound.PlayClip(ClipGuaranteeValid);
    result.summary = "The prize guarantee for this wheeling system is valid !";
  }
  messages.Show(nullptr, result.summary, "Confirm Guarantee.", kStyleExclamation);
  return result;
}

}  // namespace pelmora::testing
