// SPDX-License-Identifier: GPL-3.0-or-later
#include "tickets/ticket_window_widget.h"

#include <QAction>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "platform/canvas_qt.h"
#include "platform/scroll_area_qt.h"
#include "tickets/ticket_listing.h"

namespace pelmora {

namespace {

// Keeps the clips of one paint for later.
class CollectedClips final : public ClipPlayer {
 public:
  // Holds references only, so the list and the real player must outlive it.
  CollectedClips(std::vector<SoundClip>& into, const ClipPlayer& real) : into_(into), real_(real) {}
  void PlayClip(SoundClip clip) override { into_.push_back(clip); }
  // Passed through, so the painting code sees the user's actual sound setting.
  bool SoundOn() const override { return real_.SoundOn(); }

 private:
  std::vector<SoundClip>& into_;
  const ClipPlayer& real_;
};

}  // namespace

TicketWindowWidget::TicketWindowWidget(ProgramState& state, ClipPlayer& clips, QWidget* parent)
    : QAbstractScrollArea(parent), state_(state), clips_(clips) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  odds_ = new QAction(QStringLiteral("Ticket &Odds..."), this);
  connect(odds_, &QAction::triggered, this, &TicketWindowWidget::oddsRequested);
  addAction(odds_);
  filter_ = new QAction(QStringLiteral("&Filter Tickets..."), this);
  connect(filter_, &QAction::triggered, this, &TicketWindowWidget::filterRequested);
  addAction(filter_);
  // Makes the actions added above the entries of the right-click menu.
  setContextMenuPolicy(Qt::ActionsContextMenu);
  UseScrollKeys(*this);
  UpdateScrollBars();
}

int TicketWindowWidget::charWidth() const {
  // At least 1, since this width is the horizontal scroll unit.
  return std::max(1, QFontMetrics(viewport()->font()).horizontalAdvance(kCharWidthSample));
}

int TicketWindowWidget::lineHeight() const {
  return std::max(1, QFontMetrics(viewport()->font()).height());
}

// The bars come first because painting takes its offset from their values.
void TicketWindowWidget::Refresh() {
  UpdateScrollBars();
  viewport()->update();
}

void TicketWindowWidget::UpdateScrollBars() {
  // The listing scrolls as far as its text reaches and no further.
  const ScrollRange text =
      ListingTextRange(TicketListingLines(state_), charWidth(), TextWidthIn(QFontMetrics(viewport()->font())));
  SetScrollLimits(*this, text, charWidth(), lineHeight());
}

// A different viewport size changes how far the text can scroll, so the limits are worked out
// again.
void TicketWindowWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

// Repaints the whole viewport, as paintEvent applies the scroll offset itself.
void TicketWindowWidget::scrollContentsBy(int, int) { viewport()->update(); }

void TicketWindowWidget::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.setFont(viewport()->font());
  // The bars count characters and lines, not pixels: value 3 at a width of 8 shifts the text 24
  // pixels left.
  painter.translate(-horizontalScrollBar()->value() * charWidth(),
                    -verticalScrollBar()->value() * lineHeight());
  QtCanvas canvas(painter);
  // Read before painting adds clips. If some were already waiting, their timer is still due and
  // will play the new ones too, so no second timer is started.
  const bool hadPending = !pending_.empty();
  CollectedClips collected(pending_, clips_);
  PaintTicketListing(canvas, state_, collected, {viewport()->width(), viewport()->height()});
  if (!hadPending && !pending_.empty()) {
    // Fires from the event loop once painting is over, so no clip is played while the painter is
    // active. Qt drops the call if the widget is destroyed first.
    QTimer::singleShot(0, this, &TicketWindowWidget::PlayAnnounced);
  }
}

void TicketWindowWidget::PlayAnnounced() {
  // The list is emptied before anything plays, so a paint during playback starts a new batch and
  // does not change the one being walked.
  const std::vector<SoundClip> clips = std::move(pending_);
  pending_.clear();
  for (const SoundClip& clip : clips) clips_.PlayClip(clip);
}

}  // namespace pelmora
