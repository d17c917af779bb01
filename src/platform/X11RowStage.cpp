/*
 * Draws a scrolling row into an X window over a private xcb connection. create opens the
 * connection, the constructor starts the clock thread, and attach checks the window's pixel
 * format, makes a graphics context and uploads the picture behind the row. moveTo and runAhead
 * first render and upload the tiles the coming shifts need through prepareTiles; during a run,
 * each tick of the clock thread advances m_shift by the step and copies the visible parts into the
 * window with presentLocked. When no run is left, a tick posts onDue instead, which calls the
 * caller's callback on this object's thread.
 */
#include "X11RowStage.h"

#include "Log.h"

#include <QGuiApplication>
#include <QtEndian>

#include <xcb/xcb.h>

#include <pthread.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

// Wide enough that a tile is drawn only every few seconds of scrolling, small enough that an
// upload stays a modest request.
constexpr int kTileWidth = 1024;
// Errors of requests to a window that went away queue up on the connection; they are read off now
// and then.
constexpr int kTicksBetweenDrains = 40;

// xcb allocates replies and events with malloc, so they are released with free.
template <typename Reply>
struct FreeReply {
    void operator()(Reply* r) const { std::free(r); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply<Reply>>;

// Searches every allowed depth of every screen for the visual id; null when none matches.
const xcb_visualtype_t* findVisual(const xcb_setup_t* setup, xcb_visualid_t id) {
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens)) {
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem; xcb_depth_next(&depths)) {
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
                if (visuals.data->visual_id == id)
                    return visuals.data;
            }
        }
    }
    return nullptr;
}

// Returns 0 when the server lists no pixmap format for the depth, which windowSuits rejects
// because it needs 32.
int bitsPerPixel(const xcb_setup_t* setup, std::uint8_t depth) {
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats)) {
        if (formats.data->depth == depth)
            return formats.data->bits_per_pixel;
    }
    return 0;
}

} // namespace

std::unique_ptr<X11RowStage> X11RowStage::create() {
    // Under any other Qt platform the caller gets null.
    if (QGuiApplication::platformName() != u"xcb"_s)
        return nullptr;
    // A connection of our own: the clock thread's requests never wait behind Qt's, and errors of
    // ours never reach Qt's error handler.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (!connection || xcb_connection_has_error(connection)) {
        qCWarning(lcPlatform) << "row stage: the X display cannot be opened; the row scrolls through Qt";
        if (connection)
            xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<X11RowStage>(new X11RowStage(connection));
}

X11RowStage::X11RowStage(xcb_connection_t* connection)
    : m_connection(connection), m_maxRequestBytes(xcb_get_maximum_request_length(connection) * 4u) {
    // The thread starts at once but waits until startClock sets m_clockRunning.
    m_thread = std::thread([this] { clockLoop(); });
}

X11RowStage::~X11RowStage() {
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    // The thread must be gone before detach frees the pixmaps and the GC it copies with, and
    // before the connection closes.
    m_thread.join();
    detach();
    xcb_disconnect(m_connection);
}

bool X11RowStage::windowSuits(std::uint32_t window) {
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    // A null reply means the request failed, for instance because the id names no window on this
    // display.
    if (!geometry || !attributes) {
        qCWarning(lcPlatform) << "row stage: the row's window is not on this display";
        return false;
    }
    // The tiles are uploaded as 32-bit xRGB in little-endian order; anything else is left to Qt.
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    const xcb_visualtype_t* visual = findVisual(setup, attributes->visual);
    const bool suits = visual && visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR && visual->red_mask == 0xff0000 &&
                       visual->green_mask == 0x00ff00 && visual->blue_mask == 0x0000ff &&
                       (geometry->depth == 24 || geometry->depth == 32) && bitsPerPixel(setup, geometry->depth) == 32 &&
                       setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST &&
                       QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    if (!suits) {
        qCInfo(lcPlatform)
            << "row stage: the window's pixel format is not plain 32-bit RGB; the row scrolls through Qt";
        return false;
    }
    // Pixmaps are made with this depth, because a copy into the window needs source and target of
    // the same depth.
    m_depth = geometry->depth;
    return true;
}

bool X11RowStage::attach(WId window, const QSize& size, RowSource& source) {
    // Whatever an earlier window held is freed first, so attach can be called again for another
    // window.
    detach();
    const auto id = static_cast<std::uint32_t>(window);
    if (id == 0 || !windowSuits(id))
        return false;
    m_source = &source;
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock because the clock thread reads m_window and m_gc.
        m_window = id;
        m_gc = xcb_generate_id(m_connection);
        // No exposure events: a copy from a pixmap never leaves anything to repaint.
        const std::uint32_t values[] = {0};
        xcb_create_gc(m_connection, m_gc, m_window, XCB_GC_GRAPHICS_EXPOSURES, values);
        m_rowWidth = source.rowWidth();
    }
    // resize uploads the picture behind the row, which needs m_window and m_gc from above; tiles
    // follow with the first moveTo or runAhead.
    resize(size);
    return true;
}

void X11RowStage::detach() {
    std::lock_guard lock(m_mutex);
    m_runTicks = 0;
    m_source = nullptr;
    if (!m_window)
        return;
    freeTilesLocked();
    freeBehindLocked();
    xcb_free_gc(m_connection, m_gc);
    // The frees go to the server now instead of waiting in xcb's output buffer for the next flush.
    xcb_flush(m_connection);
    m_window = 0;
    m_gc = 0;
}

bool X11RowStage::attached() const {
    std::lock_guard lock(m_mutex);
    return m_window != 0;
}

void X11RowStage::resize(const QSize& size) {
    if (!m_source)
        return;
    // Rendered before the lock is taken, so the clock thread never waits on drawing; an empty size
    // leaves no behind picture.
    const QImage behind = size.isEmpty() ? QImage() : m_source->renderBehind(size);
    std::lock_guard lock(m_mutex);
    // A run planned for the old size stops here.
    m_runTicks = 0;
    freeBehindLocked();
    // Tiles are as high as the view.
    freeTilesLocked();
    m_size = size;
    if (!behind.isNull())
        m_behind = upload(behind);
    xcb_flush(m_connection);
}

void X11RowStage::invalidate() {
    if (!m_source)
        return;
    std::lock_guard lock(m_mutex);
    m_runTicks = 0;
    // The next prepareTiles redraws the freed tiles at the new row width.
    m_rowWidth = m_source->rowWidth();
    // A layout changes the row once per item; only the first change has tiles to free.
    if (!m_tiles.empty()) {
        freeTilesLocked();
        xcb_flush(m_connection);
    }
}

int X11RowStage::shift() const {
    std::lock_guard lock(m_mutex);
    return m_shift;
}

void X11RowStage::moveTo(int shift) {
    {
        std::lock_guard lock(m_mutex);
        m_runTicks = 0;
        m_shift = shift;
    }
    if (!m_source)
        return;
    // Tiles for this one shift are drawn, then the window is painted at once instead of on the
    // next tick.
    prepareTiles(shift, shift);
    std::lock_guard lock(m_mutex);
    presentLocked(m_shift);
    xcb_flush(m_connection);
}

void X11RowStage::runAhead(int step, int ticks) {
    if (!m_source || ticks <= 0)
        return;
    int from = 0;
    {
        std::lock_guard lock(m_mutex);
        m_runTicks = 0;
        from = m_shift;
    }
    // Worked in long long and clamped: from 100 with step -3 over 40 ticks, to is -20, and the
    // tiles for every shift from 100 down to -20 are prepared.
    const long long to = static_cast<long long>(from) + static_cast<long long>(step) * ticks;
    prepareTiles(from, static_cast<int>(std::clamp<long long>(to, INT_MIN, INT_MAX)));
    std::lock_guard lock(m_mutex);
    // The run is armed only after its tiles are uploaded, so no tick of it finds a tile missing.
    m_runStep = step;
    m_runTicks = ticks;
}

void X11RowStage::endRun() {
    std::lock_guard lock(m_mutex);
    m_runTicks = 0;
}

void X11RowStage::startClock(int intervalMs, std::function<void()> due) {
    // m_due is read only by onDue, on this object's thread, so it is set without the lock.
    m_due = std::move(due);
    {
        std::lock_guard lock(m_mutex);
        m_interval = std::chrono::milliseconds(std::max(1, intervalMs));
        m_clockRunning = true;
        // The flag makes the thread leave its current wait and time the next tick from now, even
        // when the clock was already running.
        m_clockRestarted = true;
    }
    m_wake.notify_all();
}

void X11RowStage::stopClock() {
    std::lock_guard lock(m_mutex);
    m_clockRunning = false;
    m_runTicks = 0;
}

void X11RowStage::clockLoop() {
    using Clock = std::chrono::steady_clock;
    pthread_setname_np(pthread_self(), "zavnews-stage");
    std::unique_lock lock(m_mutex);
    Clock::time_point next = Clock::now() + m_interval;
    while (!m_quit) {
        // Idle or restarted: wait until running, then schedule the first tick one interval from
        // now.
        if (!m_clockRunning || m_clockRestarted) {
            m_wake.wait(lock, [this] { return m_quit || m_clockRunning; });
            m_clockRestarted = false;
            next = Clock::now() + m_interval;
            continue;
        }
        // True means quit, restart or stop woke the thread before the deadline; the loop then
        // re-reads the state without ticking.
        if (m_wake.wait_until(lock, next, [this] { return m_quit || m_clockRestarted || !m_clockRunning; }))
            continue;
        next += m_interval;
        // After a stall the clock goes on from now instead of catching up with a burst of ticks.
        if (next < Clock::now())
            next = Clock::now() + m_interval;
        // tickLocked runs with the mutex held, so a GUI-thread call waits at most for one tick's
        // copies.
        tickLocked();
    }
}

void X11RowStage::tickLocked() {
    // A run advances only while a window is attached; drainEvents clears m_window when the
    // connection breaks.
    if (m_runTicks > 0 && m_window) {
        --m_runTicks;
        // A long run stops at the end of the range instead of overflowing, as runAhead plans it.
        m_shift =
            static_cast<int>(std::clamp<long long>(static_cast<long long>(m_shift) + m_runStep, INT_MIN, INT_MAX));
        presentLocked(m_shift);
        xcb_flush(m_connection);
    } else if (!m_duePending) {
        m_duePending = true;
        QMetaObject::invokeMethod(this, &X11RowStage::onDue, Qt::QueuedConnection);
    }
    // Every 40th tick the queued events and errors are read off so they do not pile up on the
    // connection.
    if (++m_ticksSinceDrain >= kTicksBetweenDrains) {
        m_ticksSinceDrain = 0;
        drainEvents();
    }
}

void X11RowStage::onDue() {
    {
        std::lock_guard lock(m_mutex);
        m_duePending = false;
        // A callback queued before stopClock is dropped when it arrives; the lock is released
        // before m_due runs, so the callback can call moveTo or runAhead.
        if (!m_clockRunning)
            return;
    }
    if (m_due)
        m_due();
}

void X11RowStage::drainEvents() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        // In the X protocol a response type of 0 marks an error.
        if (event->response_type == 0) {
            const auto* error = reinterpret_cast<const xcb_generic_error_t*>(event);
            qCDebug(lcPlatform) << "row stage: X error" << error->error_code << "for request" << error->major_code;
        }
        std::free(event);
    }
    // On a dead connection every later request fails; clearing m_window stops presents and
    // uploads.
    if (xcb_connection_has_error(m_connection) && m_window) {
        qCWarning(lcPlatform) << "row stage: the connection to the X display is broken; the row stops";
        m_window = 0;
    }
}

void X11RowStage::presentLocked(int shift) {
    if (!m_window || m_size.isEmpty())
        return;
    const int width = m_size.width();
    // At shift -300 in an 800-px view of a 5000-px row, the row spans -300..4700, so no behind
    // picture shows and tile 0 gives window x 0..724, tile 1024 gives 724..800.
    const long long rowLeft = shift;
    // long long, so a shift near INT_MAX plus the row width does not overflow.
    const long long rowRight = rowLeft + m_rowWidth;
    // Around the row: the fixed picture behind it.
    if (m_behind) {
        if (rowLeft > 0)
            copyLocked(m_behind, 0, 0, static_cast<int>(std::min<long long>(rowLeft, width)));
        if (rowRight < width) {
            const int from = static_cast<int>(std::max<long long>(rowRight, 0));
            copyLocked(m_behind, from, from, width - from);
        }
    }
    // The row, tile by tile.
    for (const Tile& tile : m_tiles) {
        const long long tileLeft = rowLeft + tile.x;
        const long long left = std::max<long long>(tileLeft, 0);
        const long long right = std::min<long long>(tileLeft + tile.width, width);
        if (left < right)
            copyLocked(tile.pixmap, static_cast<int>(left - tileLeft), static_cast<int>(left),
                       static_cast<int>(right - left));
    }
}

void X11RowStage::copyLocked(std::uint32_t from, int fromX, int toX, int width) {
    // Copies a full-height band from fromX in the pixmap to toX in the window; empty bands send no
    // request.
    if (width <= 0)
        return;
    xcb_copy_area(m_connection, from, m_window, m_gc, static_cast<std::int16_t>(fromX), 0,
                  static_cast<std::int16_t>(toX), 0, static_cast<std::uint16_t>(width),
                  static_cast<std::uint16_t>(m_size.height()));
}

void X11RowStage::prepareTiles(int a, int b) {
    if (!m_source)
        return;
    int rowWidth = 0;
    int viewWidth = 0;
    {
        std::lock_guard lock(m_mutex);
        rowWidth = m_rowWidth;
        viewWidth = m_size.width();
    }
    // The part of the row any shift between a and b shows, and a view's width either side kept.
    const long long lo = std::max<long long>(0, -static_cast<long long>(std::max(a, b)));
    const long long hi = std::min<long long>(rowWidth, static_cast<long long>(viewWidth) - std::min(a, b));
    const long long keepLo = lo - viewWidth - kTileWidth;
    const long long keepHi = hi + viewWidth + kTileWidth;

    // Drawing happens outside the lock; only this thread changes the tiles.
    std::vector<Tile> made;
    std::vector<QImage> pictures;
    if (lo < hi) {
        // Tiles start at multiples of kTileWidth; tiles already uploaded are skipped.
        for (long long k = lo / kTileWidth; k * kTileWidth < hi; ++k) {
            const int x = static_cast<int>(k * kTileWidth);
            const bool present = std::any_of(m_tiles.cbegin(), m_tiles.cend(), [x](const Tile& t) { return t.x == x; });
            if (present)
                continue;
            // The last tile is narrower: in a 5000-px row the tile at 4096 is 904 wide.
            const int w = std::min(kTileWidth, rowWidth - x);
            QImage picture = m_source->renderRow(QRect(x, 0, w, m_size.height()));
            // A tile that renders null is skipped, and that part of the window receives no copy.
            if (picture.isNull())
                continue;
            made.push_back(Tile{x, w, 0});
            pictures.push_back(std::move(picture));
        }
    }
    std::lock_guard lock(m_mutex);
    // Freed under the lock, so the clock thread never copies from a freed pixmap.
    std::erase_if(m_tiles, [&](const Tile& t) {
        const bool far = t.x + t.width < keepLo || t.x > keepHi;
        if (far)
            xcb_free_pixmap(m_connection, t.pixmap);
        return far;
    });
    for (std::size_t i = 0; i < made.size(); ++i) {
        // Uploaded under the lock because upload reads m_window, m_gc and m_depth; an upload that
        // returns 0 drops its tile.
        made[i].pixmap = upload(pictures[i]);
        if (made[i].pixmap)
            m_tiles.push_back(made[i]);
    }
    xcb_flush(m_connection);
}

std::uint32_t X11RowStage::upload(const QImage& source) {
    if (!m_window || source.isNull())
        return 0;
    // RGB32 is B, G, R, x in memory on a little-endian host, the byte layout windowSuits required.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const std::uint32_t pixmap = xcb_generate_id(m_connection);
    xcb_create_pixmap(m_connection, m_depth, pixmap, m_window, static_cast<std::uint16_t>(image.width()),
                      static_cast<std::uint16_t>(image.height()));
    // In bands of rows that each fit one request.
    const int rowBytes = image.width() * 4;
    // The fixed part of a PutImage request.
    constexpr std::uint32_t kRequestHeader = 24;
    // With a limit of 262140 bytes and a 1024-px image, (262140 - 24) / 4096 gives 63 rows per
    // band.
    const int rowsPerBand =
        std::max(1, static_cast<int>((m_maxRequestBytes - kRequestHeader) / std::uint32_t(rowBytes)));
    for (int y = 0; y < image.height(); y += rowsPerBand) {
        const int rows = std::min(rowsPerBand, image.height() - y);
        // Rows are copied one by one into a tight buffer, so no line padding of the image reaches
        // the server.
        std::vector<std::uint8_t> band(std::size_t(rowBytes) * std::size_t(rows));
        for (int r = 0; r < rows; ++r)
            std::copy_n(image.constScanLine(y + r), rowBytes, band.data() + std::size_t(r) * std::size_t(rowBytes));
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, m_gc, static_cast<std::uint16_t>(image.width()),
                      static_cast<std::uint16_t>(rows), 0, static_cast<std::int16_t>(y), 0, m_depth,
                      static_cast<std::uint32_t>(band.size()), band.data());
    }
    // The caller owns the pixmap and frees it with xcb_free_pixmap.
    return pixmap;
}

void X11RowStage::freeTilesLocked() {
    for (const Tile& tile : m_tiles)
        xcb_free_pixmap(m_connection, tile.pixmap);
    m_tiles.clear();
}

void X11RowStage::freeBehindLocked() {
    if (m_behind)
        xcb_free_pixmap(m_connection, m_behind);
    m_behind = 0;
}

} // namespace zavnews
