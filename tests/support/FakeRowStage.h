#pragma once

#include "platform/RowStage.h"

namespace zavnews::test {

// A row stage whose clock is driven by the test: `tick()` is one tick of it. It keeps the last
// pictures it was given so a test can look at what it would show.
class FakeRowStage : public RowStage {
public:
    bool attach(WId, const QSize& size, RowSource& source) override {
        m_source = &source;
        viewSize = size;
        return acceptsWindows;
    }
    void detach() override { m_source = nullptr; }
    bool attached() const override { return m_source != nullptr; }
    void resize(const QSize& size) override {
        viewSize = size;
        ++behindDrawn;
    }
    void invalidate() override {
        runTicks = 0;
        ++invalidations;
    }
    int shift() const override { return currentShift; }
    void moveTo(int shift) override {
        runTicks = 0;
        currentShift = shift;
        ++presents;
    }
    void runAhead(int step, int ticks) override {
        runStep = step;
        runTicks = ticks;
    }
    void endRun() override { runTicks = 0; }
    void startClock(int intervalMs, std::function<void()> due) override {
        interval = intervalMs;
        m_due = std::move(due);
        clockRunning = true;
    }
    void stopClock() override {
        clockRunning = false;
        runTicks = 0;
    }

    // One tick of the clock: a step of the run under way, or the GUI thread's turn.
    void tick() {
        if (!clockRunning)
            return;
        if (runTicks > 0) {
            --runTicks;
            currentShift += runStep;
            ++ticksRunAhead;
        } else if (m_due) {
            ++dues;
            m_due();
        }
    }
    RowSource* source() const { return m_source; }

    bool acceptsWindows = true;
    QSize viewSize;
    int currentShift = 0;
    int runStep = 0;
    int runTicks = 0;
    int interval = 0;
    bool clockRunning = false;
    int dues = 0;
    int ticksRunAhead = 0;
    int invalidations = 0;
    int presents = 0;    // times the row was shown again (moveTo)
    int behindDrawn = 0; // times it was told to draw again what lies behind the row

private:
    RowSource* m_source = nullptr;
    std::function<void()> m_due;
};

} // namespace zavnews::test
