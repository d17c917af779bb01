#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>

namespace zavnews {

// What a row stage shows: a row of pictures that moves sideways, and what lies around it.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int rowWidth() const = 0;
    // A part of the row, in the row's own coordinates (0 is its left edge).
    virtual QImage renderRow(const QRect& rowArea) = 0;
    // The view as it looks where the row does not cover it; fixed to the view, it does not move.
    virtual QImage renderBehind(const QSize& size) = 0;
};

// Shows the scrolling row in a native window of its own and runs stretches of plain one-step
// moves on its own clock, away from the GUI thread, so a tick that only moves the row costs the
// GUI thread nothing. Every call comes from the GUI thread.
//
// `shift` is the x in the view where the row's left edge is shown.
class RowStage {
public:
    virtual ~RowStage() = default;

    // Starts showing `source` in `window` of `size`. False when the stage cannot draw there; the
    // caller then paints and scrolls by itself.
    virtual bool attach(WId window, const QSize& size, RowSource& source) = 0;
    virtual void detach() = 0;
    virtual bool attached() const = 0;
    // The view changed size; what lies behind the row is drawn again.
    virtual void resize(const QSize& size) = 0;
    // The row's pictures changed; they are drawn again when next needed.
    virtual void invalidate() = 0;

    virtual int shift() const = 0;
    // Shows the row at `shift` now; a stretch under way ends.
    virtual void moveTo(int shift) = 0;
    // The next `ticks` ticks of the clock each move the row by `step` pixels without asking.
    virtual void runAhead(int step, int ticks) = 0;
    // Ends a stretch under way; the row stays where it is.
    virtual void endRun() = 0;

    // Ticks every `intervalMs`; a tick that no stretch covers calls `due` on the GUI thread (one
    // at a time, as a timer does).
    virtual void startClock(int intervalMs, std::function<void()> due) = 0;
    virtual void stopClock() = 0;
};

} // namespace zavnews
