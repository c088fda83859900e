// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/processing_dialog.h"

#include <utility>

namespace pelmora {

// Holds back a notice until a computation proves slow. The clock is read at construction, and the
// caller then calls Step repeatedly; the first Step at or past the delay opens the dialog.
LateNotice::LateNotice(ProcessingDialog& dialog, std::string message, std::function<int64_t()> nowMilliseconds,
                       int64_t delay, int64_t interval)
    : dialog_(dialog),
      message_(std::move(message)),
      now_(std::move(nowMilliseconds)),
      start_(now_()),
      delay_(delay),
      interval_(interval) {}

LateNotice::~LateNotice() { Close(); }

bool LateNotice::Step(const std::function<std::string()>& line) {
  if (cancelled_) return false;
  const int64_t now = now_();
  if (!opened_) {
    if (now - start_ < delay_) return true;
    dialog_.OpenCancellable(message_);
    opened_ = true;
  } else if (now - shown_ < interval_) {
    return true;
  }
  // With the default times, Steps at 499, 500, 530 and 550 ms return early, open, skip and
  // refresh.
  shown_ = now;
  cancelled_ = !dialog_.Progress(line());
  return !cancelled_;
}

void LateNotice::Close() {
  if (!opened_) return;
  opened_ = false;
  dialog_.Close();
}

}  // namespace pelmora
