// From the pointer's arrival on a headline to its description popup on screen, on a real X
// server: the strip's row is shown by the X11 row stage as in the product, the pointer is warped
// onto a headline and the time runs until the popup's window is exposed. Run it through
// run-hover-bench.sh, which gives it a private Xvfb.
#include "platform/Shell.h"
#include "platform/X11RowStage.h"
#include "ticker/ExpandedAdView.h"
#include "ticker/HeadlinePopup.h"
#include "ticker/ItemInteraction.h"
#include "ticker/ScrollTimer.h"
#include "ticker/StripPopups.h"
#include "ticker/TickerPanel.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

class NoPopups final : public StripPopups {
public:
    void hideEnergy() override {}
    void hideClock() override {}
    ExpandedAdView* expandedView(bool) override { return nullptr; }
};

class NoShell final : public Shell {
public:
    bool openServerAddress(const QString&) override { return true; }
    bool openLocalFileWeMade(const QString&) override { return true; }
};

// Runs events until `done` or two seconds pass; false on the time-out.
template <typename Done>
bool runUntil(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 2000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

struct Strip {
    // The stage outlives the panel that shows through it.
    std::unique_ptr<X11RowStage> stage = X11RowStage::create();
    QWidget window{nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint};
    QWidget* view = new QWidget(&window);
    TickerPanel* panel = new TickerPanel(view);
    ScrollTimer rowTimer;
    NewsList news;
    AdList ads;
    NoShell shell;
    NoPopups popups;
    std::unique_ptr<ItemInteraction> interaction;

    Strip() {
        window.setGeometry(0, 0, 1280, 30);
        view->setGeometry(100, 1, 1000, 28);
        QFont font(u"DejaVu Sans"_s);
        font.setPointSize(12);
        font.setBold(true);
        panel->setLabelStyle(font, Qt::white);
        int x = 0;
        for (int i = 0; i < 60; ++i) {
            NewsItem item;
            item.title = u"Headline number %1 of the benchmark row"_s.arg(i + 1);
            item.description = u"A summary of the story, long enough to wrap onto a second line."_s;
            item.pubDate = u"Sun, 13 Dec 2026 04:00:00 GMT"_s;
            item.link = u"http://127.0.0.1/story"_s;
            news.newsItems << item;
            const int index = panel->addLabel(i, item.title, x);
            x += panel->items().at(std::size_t(index)).geometry.width() + 30;
        }
        news.newsCount = int(news.newsItems.size());
        panel->setPanelWidth(x);
        window.show();
        runUntil([this] { return window.windowHandle() && window.windowHandle()->isExposed(); });
        if (stage && panel->useStage(stage.get()))
            rowTimer.setStage(stage.get());
        panel->setLeft(view->x());
        interaction = std::make_unique<ItemInteraction>(*panel, rowTimer, news, ads, shell, popups,
                                                        InteractionContext{[] { return u"Up"_s; },
                                                                           [this] { return window.frameGeometry(); },
                                                                           [] { return QString(); }});
        QObject::connect(&rowTimer, &ScrollTimer::timeout, [this] { interaction->recheck(); });
    }
    // A screen point over the first headline.
    QPoint onHeadline() const { return window.mapToGlobal(view->geometry().topLeft() + QPoint(40, 14)); }
};

void BM_HoverToPopup(benchmark::State& state) {
    Strip strip;
    if (!strip.stage)
        state.SkipWithError("no X11 row stage: run under run-hover-bench.sh");
    const QPoint away(640, 400);
    for (auto _ : state) {
        QCursor::setPos(away);
        if (!runUntil([&] {
                const HeadlinePopup* popup = strip.interaction->description();
                return !strip.interaction->pointer().inside() && (!popup || !popup->isVisible());
            })) {
            state.SkipWithError("the pointer did not leave the strip");
            break;
        }
        // Let the leave settle: nothing else is pending when the clock starts.
        QCoreApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        QCursor::setPos(strip.onHeadline());
        const bool shown = runUntil([&] {
            const HeadlinePopup* popup = strip.interaction->description();
            return popup && popup->isVisible() && popup->windowHandle() && popup->windowHandle()->isExposed();
        });
        const auto end = std::chrono::steady_clock::now();
        if (!shown) {
            state.SkipWithError("the popup did not show");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_HoverToPopup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
