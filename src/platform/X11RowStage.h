#pragma once

#include "RowStage.h"

#include <QObject>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct xcb_connection_t;

namespace zavnews {

// The row stage on X11. The row lives in the X server as pixmap tiles drawn once; a tick asks the
// server to copy the visible part of them into the window. The clock and those copies run on a
// thread with a connection of its own, so a tick costs one small request and no reply, and the GUI
// thread only wakes when a stretch of plain moves runs out.
//
// Tiles, the window and a stretch under way are shared with the clock thread under one mutex;
// tiles are made and freed only by the GUI thread, after the stretch using them has ended.
class X11RowStage : public QObject, public RowStage {
    Q_OBJECT
public:
    // Null when Qt does not run on X11 or the display cannot be opened.
    static std::unique_ptr<X11RowStage> create();
    ~X11RowStage() override;

    bool attach(WId window, const QSize& size, RowSource& source) override;
    void detach() override;
    bool attached() const override;
    void resize(const QSize& size) override;
    void invalidate() override;

    int shift() const override;
    void moveTo(int shift) override;
    void runAhead(int step, int ticks) override;
    void endRun() override;

    void startClock(int intervalMs, std::function<void()> due) override;
    void stopClock() override;

private:
    struct Tile {
        int x = 0; // in the row
        int width = 0;
        std::uint32_t pixmap = 0;
    };

    explicit X11RowStage(xcb_connection_t* connection);

    void clockLoop();
    void tickLocked();
    void onDue();
    // Copies what shows at `shift` into the window.
    void presentLocked(int shift);
    void copyLocked(std::uint32_t from, int fromX, int toX, int width);
    // Draws the tiles the shifts between `a` and `b` show that are not there yet, and frees those
    // far from them.
    void prepareTiles(int a, int b);
    void freeTilesLocked();
    void freeBehindLocked();
    std::uint32_t upload(const QImage& image);
    void drainEvents();
    bool windowSuits(std::uint32_t window);

    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_maxRequestBytes = 0;
    RowSource* m_source = nullptr; // GUI thread only

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::uint32_t m_window = 0;
    std::uint32_t m_gc = 0;
    std::uint8_t m_depth = 0;
    QSize m_size;
    int m_rowWidth = 0;
    std::vector<Tile> m_tiles;
    std::uint32_t m_behind = 0; // what shows around the row, the size of the view
    int m_shift = 0;
    int m_runStep = 0;
    int m_runTicks = 0;
    bool m_clockRunning = false;
    bool m_clockRestarted = false;
    bool m_duePending = false;
    bool m_quit = false;
    std::chrono::milliseconds m_interval{25};
    int m_ticksSinceDrain = 0;
    std::function<void()> m_due; // GUI thread only
    std::thread m_thread;
};

} // namespace zavnews
