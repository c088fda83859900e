// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ticket window's contents: the listing painted through QtCanvas on a
// scrolled viewport, one character width across and one line height down
// per scroll step.
#include <QAbstractScrollArea>
#include <vector>

class QAction;

#include "platform/clip_player.h"
#include "common/program_state.h"

namespace pelmora {

class TicketWindowWidget final : public QAbstractScrollArea {
  Q_OBJECT

 public:
  TicketWindowWidget(ProgramState& state, ClipPlayer& clips, QWidget* parent = nullptr);

  // Sets the scroll bars from the ticket count and repaints.
  void Refresh();

  // Pixels per scroll step across and down.
  int charWidth() const;
  int lineHeight() const;

  // The context menu's "Ticket Odds..." (the main window opens the window).
  QAction* oddsAction() const { return odds_; }
  // "Filter Tickets...": the Filters dialog, then the failing tickets.
  QAction* filterAction() const { return filter_; }

 signals:
  void oddsRequested();
  void filterRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void UpdateScrollBars();
  // The clips a paint announced, played once the paint is over: playing
  // waits for the sound to end and must not happen inside a paint event.
  void PlayAnnounced();

  ProgramState& state_;
  ClipPlayer& clips_;
  std::vector<SoundClip> pending_;
  QAction* odds_ = nullptr;
  QAction* filter_ = nullptr;
};

}  // namespace pelmora
