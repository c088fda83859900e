// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help viewer: a window showing the help page "qrc:/help/pelmora.html",
// where each context number n has the anchor "context-n".
#include <QPointer>
#include <QTextBrowser>
#include <QWidget>

#include "platform/help_viewer.h"

namespace pelmora {

class QtHelpViewer final : public HelpViewer {
 public:
  // The window is made on first use, a top-level window over `parent` when
  // one is given; it goes with the viewer.
  explicit QtHelpViewer(QWidget* parent = nullptr);
  ~QtHelpViewer() override;

  void ShowIndex() override;
  void ShowContext(int context) override;

  // The window and its browser; null before the first Show.
  QWidget* window() const { return window_; }
  QTextBrowser* browser() const { return browser_; }

 private:
  void Ensure();
  void Present();
  // Over the dialog that holds the program, if one runs, else over parent.
  void FollowModalDialog();
  // Beside the dialog that holds the program, when one runs.
  void PlaceBesideDialog();

  QWidget* parent_;
  // Cleared by Qt if the parent takes the window with it first.
  QPointer<QWidget> window_;
  QPointer<QTextBrowser> browser_;
};

}  // namespace pelmora
