#pragma once
// The busy notice shown while a long computation runs: the message as its
// title and "Please Stand By." inside, centred on the screen, not closable.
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

}  // namespace pelmora
