// The X11 row stage on a real X server: what it leaves in the window is read back from the server.
#include "platform/X11RowStage.h"

#include <QPaintEngine>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace zavnews;

namespace {

constexpr int kViewWidth = 600;
constexpr int kViewHeight = 28;
constexpr int kRowWidth = 3000; // three tiles, the last one short
constexpr QRgb kBehind = 0xffe0a010;
// A row pixel's blue carries the row's generation (0x80 or 0x40) and its y, so a pixel from a
// stale tile or the wrong line is told apart; the behind colour has no blue at all.
constexpr int kFirstGeneration = 0x80;
constexpr int kSecondGeneration = 0x40;

QRgb rowColour(int x, int y, int generation) { return qRgb(x & 0xff, (x >> 8) & 0xff, generation | (y & 0x3f)); }

class StripedRow : public RowSource {
public:
    int width = kRowWidth;
    int generation = kFirstGeneration;
    QRgb behind = kBehind;

    int rowWidth() const override { return width; }
    QImage renderRow(const QRect& area) override {
        QImage image(area.size(), QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = rowColour(area.x() + x, area.y() + y, generation);
        }
        return image;
    }
    QImage renderBehind(const QSize& size) override {
        QImage image(size, QImage::Format_RGB32);
        image.fill(behind);
        return image;
    }
};

// A native window Qt never draws into, so every pixel in it is the stage's.
class StageWindow : public QWidget {
public:
    explicit StageWindow(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_DontCreateNativeAncestors);
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    void paintEvent(QPaintEvent*) override {}
};

class X11RowStageTest : public testing::Test {
protected:
    void SetUp() override {
        stage = X11RowStage::create();
        ASSERT_NE(stage, nullptr) << "the stage needs Qt on xcb with a reachable display";
        screen = xcb_connect(nullptr, nullptr);
        ASSERT_EQ(xcb_connection_has_error(screen), 0);

        top = std::make_unique<QWidget>();
        // Wholly on screen: the server only hands back pixels of a window it shows in full.
        top->setGeometry(20, 20, kViewWidth, kViewHeight);
        view = new StageWindow(top.get());
        view->setGeometry(0, 0, kViewWidth, kViewHeight);
        top->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top.get()));
        ASSERT_TRUE(stage->attach(view->winId(), view->size(), source));
    }

    void TearDown() override {
        stage.reset();
        top.reset();
        if (screen)
            xcb_disconnect(screen);
    }

    // What the window should show with the row's left edge at `shift`.
    std::function<QRgb(int, int)> rowAt(int shift, int rowWidth = kRowWidth, int generation = kFirstGeneration,
                                        QRgb behind = kBehind) const {
        return [=](int x, int y) {
            const long long rowX = static_cast<long long>(x) - shift;
            return rowX >= 0 && rowX < rowWidth ? rowColour(static_cast<int>(rowX), y, generation) : behind;
        };
    }

    // Empty when the window shows `expected` within two seconds, else where it first differs. The
    // stage draws on a connection of its own, so its requests may land a little later than ours.
    std::string waitForPixels(const std::function<QRgb(int, int)>& expected) {
        const auto window = static_cast<xcb_window_t>(view->winId());
        const int width = view->width();
        const int height = view->height();
        std::string mismatch = "nothing read";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        do {
            xcb_get_image_reply_t* reply = xcb_get_image_reply(screen,
                                                               xcb_get_image(screen, XCB_IMAGE_FORMAT_Z_PIXMAP, window,
                                                                             0, 0, static_cast<std::uint16_t>(width),
                                                                             static_cast<std::uint16_t>(height), ~0u),
                                                               nullptr);
            if (reply && xcb_get_image_data_length(reply) >= width * height * 4) {
                mismatch = firstMismatch(xcb_get_image_data(reply), width, height, expected);
            }
            std::free(reply);
            if (mismatch.empty())
                return mismatch;
            QTest::qWait(5);
        } while (std::chrono::steady_clock::now() < deadline);
        return mismatch;
    }

    static std::string firstMismatch(const std::uint8_t* data, int width, int height,
                                     const std::function<QRgb(int, int)>& expected) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                std::uint32_t pixel = 0;
                std::memcpy(&pixel, data + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4, 4);
                const QRgb want = expected(x, y) & 0xffffff;
                if ((pixel & 0xffffff) != want)
                    return "at (" + std::to_string(x) + ", " + std::to_string(y) + ") shows " +
                           QColor(QRgb(pixel)).name().toStdString() + ", expected " + QColor(want).name().toStdString();
            }
        }
        return {};
    }

    std::unique_ptr<X11RowStage> stage;
    StripedRow source;
    xcb_connection_t* screen = nullptr;
    std::unique_ptr<QWidget> top;
    StageWindow* view = nullptr;
};

TEST_F(X11RowStageTest, ShowsTheRowAtEveryShift) {
    // In this order each move also has to cover what the one before left in the window.
    const struct {
        const char* what;
        int shift;
    } cases[] = {
        {"row starts inside the view", 150},
        {"row covers the view, first tile seam inside", -700},
        {"row covers the view, second tile seam inside", -1900},
        {"row ends inside the view", -2500},
        {"row just gone off the left", -kRowWidth},
        {"row starts at the left edge", 0},
        {"one row column at the right edge", kViewWidth - 1},
        {"row far off the right", 100000},
        {"back to the middle after a jump", -1010},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stage->moveTo(c.shift);
        EXPECT_EQ(stage->shift(), c.shift);
        EXPECT_EQ(waitForPixels(rowAt(c.shift)), "");
    }
}

TEST_F(X11RowStageTest, RunsAheadOnItsClockThenAsksAndStopsAsking) {
    const struct {
        const char* what;
        int start, step, ticks, end;
    } cases[] = {
        {"leftwards, the next tile comes in at the right", -1400, -10, 20, -1600},
        {"rightwards, the tile before comes in at the left", -1100, 10, 20, -900},
        {"rightwards until the row starts inside", -40, 6, 20, 80},
        // A long run stops at the end of the range instead of wrapping around.
        {"towards the largest shift", INT_MAX - 10, 7, 5, INT_MAX},
        {"towards the smallest shift", INT_MIN + 10, -7, 5, INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> shiftsWhenDue;
        stage->moveTo(c.start);
        stage->runAhead(c.step, c.ticks);
        stage->startClock(3, [&] { shiftsWhenDue.push_back(stage->shift()); });
        QTRY_VERIFY_WITH_TIMEOUT(shiftsWhenDue.size() >= 2, 3000);
        // Every tick of the run moved the row without asking; only the ticks after it ask.
        EXPECT_EQ(shiftsWhenDue.front(), c.end);
        EXPECT_EQ(shiftsWhenDue.back(), c.end);
        EXPECT_EQ(waitForPixels(rowAt(c.end)), "");

        // Not even a tick already on its way asks once the clock is stopped.
        stage->stopClock();
        const std::size_t asked = shiftsWhenDue.size();
        QTest::qWait(100);
        EXPECT_EQ(shiftsWhenDue.size(), asked);
    }
}

TEST_F(X11RowStageTest, ShowsChangedPicturesAfterInvalidateAndResize) {
    stage->moveTo(100);
    ASSERT_EQ(waitForPixels(rowAt(100)), "");

    // A new row, narrower than the view: the tiles drawn before must not show again.
    source.generation = kSecondGeneration;
    source.width = 400;
    stage->invalidate();
    stage->moveTo(100);
    EXPECT_EQ(waitForPixels(rowAt(100, 400, kSecondGeneration)), "");

    // A narrower view with another colour behind the row.
    view->resize(450, kViewHeight);
    source.behind = qRgb(0x20, 0x30, 0x00);
    stage->resize(view->size());
    stage->moveTo(-50);
    EXPECT_EQ(waitForPixels(rowAt(-50, 400, kSecondGeneration, source.behind)), "");
}

TEST_F(X11RowStageTest, SurvivesItsWindowGoingAwayMidRun) {
    int due = 0;
    stage->moveTo(0);
    stage->runAhead(-1, 1000000);
    stage->startClock(1, [&] { ++due; });
    QTest::qWait(30);

    // The owner forgets to detach first: the clock keeps copying into a window that is gone.
    delete view;
    view = nullptr;
    const int shiftWhenGone = stage->shift();
    // Long enough for the errors to pile up and be read off the connection a few times.
    QTest::qWait(300);
    EXPECT_LT(stage->shift(), shiftWhenGone) << "the clock stopped";
    EXPECT_EQ(due, 0);
    // Drawing anew into the missing window costs only errors.
    stage->invalidate();
    stage->resize(QSize(kViewWidth, kViewHeight));
    stage->moveTo(-30);
    stage->stopClock();
    stage->detach();
    EXPECT_FALSE(stage->attached());

    // The same stage still serves a new window.
    view = new StageWindow(top.get());
    view->setGeometry(0, 0, kViewWidth, kViewHeight);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    ASSERT_TRUE(stage->attach(view->winId(), view->size(), source));
    stage->moveTo(-1500);
    EXPECT_EQ(waitForPixels(rowAt(-1500)), "");
}

TEST(X11RowStageLifetime, UnattachedStageIsHarmlessAndEndsCleanly) {
    StripedRow source;
    {
        const std::unique_ptr<X11RowStage> stage = X11RowStage::create();
        ASSERT_NE(stage, nullptr);
        EXPECT_FALSE(stage->attached());
        EXPECT_FALSE(stage->attach(0, QSize(kViewWidth, kViewHeight), source));
        // An id no window has: refused, not drawn into.
        EXPECT_FALSE(stage->attach(0x1fffff00, QSize(kViewWidth, kViewHeight), source));
        EXPECT_FALSE(stage->attached());
        stage->resize(QSize(10, 10));
        stage->invalidate();
        stage->runAhead(3, 10);
        stage->moveTo(42);
        EXPECT_EQ(stage->shift(), 42);
        stage->endRun();
        stage->detach();
    }

    // Gone while a tick's call is still queued: the call must not reach the dead stage.
    bool called = false;
    {
        const std::unique_ptr<X11RowStage> stage = X11RowStage::create();
        ASSERT_NE(stage, nullptr);
        stage->startClock(1, [&] { called = true; });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    QTest::qWait(20);
    EXPECT_FALSE(called);

    // And one made and dropped with nothing done at all.
    EXPECT_NE(X11RowStage::create(), nullptr);
}

} // namespace
