// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The busy notice shown while a long computation runs: the message as its
// title and "Please Stand By." inside, centred on the screen, not closable.
#include <cstdint>
#include <functional>
#include <string>

namespace pelmora {

class ProcessingDialog {
 public:
  virtual ~ProcessingDialog() = default;
  virtual void Open(const std::string& message) = 0;
  virtual void Close() = 0;
  // The same notice with a Cancel button, for a search the player may stop.
  virtual void OpenCancellable(const std::string& message) { Open(message); }
  // Shows a line of progress under the message and lets the player reach
  // Cancel; false once Cancel was pressed.
  virtual bool Progress(const std::string& line) {
    (void)line;
    return true;
  }
};

// A notice that shows nothing, for computations run without a screen.
class NoProcessingDialog final : public ProcessingDialog {
 public:
  void Open(const std::string&) override {}
  void Close() override {}
};

// Opens the notice for the lifetime of the scope.
class ProcessingScope {
 public:
  ProcessingScope(ProcessingDialog& dialog, const std::string& message) : dialog_(dialog) {
    dialog_.Open(message);
  }
  ~ProcessingScope() { dialog_.Close(); }
  ProcessingScope(const ProcessingScope&) = delete;
  ProcessingScope& operator=(const ProcessingScope&) = delete;

 private:
  ProcessingDialog& dialog_;
};

// The cancellable notice of a computation that is usually quick: nothing
// shows until it has run for `delay` milliseconds; from then on the notice
// is open with Cancel, and Step shows the progress line (at most every
// `interval` milliseconds) and reports Cancel. Closed when destroyed.
class LateNotice {
 public:
  LateNotice(ProcessingDialog& dialog, std::string message, std::function<int64_t()> nowMilliseconds,
             int64_t delay = 500, int64_t interval = 50);
  ~LateNotice();
  LateNotice(const LateNotice&) = delete;
  LateNotice& operator=(const LateNotice&) = delete;

  // False once the player pressed Cancel. `line` is made only when shown.
  bool Step(const std::function<std::string()>& line);
  void Close();
  bool opened() const { return opened_; }

 private:
  ProcessingDialog& dialog_;
  std::string message_;
  std::function<int64_t()> now_;
  int64_t start_;
  int64_t delay_;
  int64_t interval_;
  int64_t shown_ = 0;
  bool opened_ = false;
  bool cancelled_ = false;
};

}  // namespace pelmora
