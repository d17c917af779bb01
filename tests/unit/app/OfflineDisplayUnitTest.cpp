/*
 * Tests OfflineDisplay on its own, built from a TickerState, fake settings, data directories under
 * a temporary home, labels, a OneCrypt, a fake strip view, two timers and two callbacks. The
 * callbacks only count their calls. The tests call showCache, serverUnavailable,
 * newsFeedUnavailable and showDemo directly. They check the view calls recorded, the state fields,
 * the settings written, whether the timers were stopped, and how often each callback ran.
 */
#include "FakeSettingsStore.h"
#include "FakeStripView.h"
#include "app/chains/OfflineDisplay.h"
#include "core/DataDirectories.h"
#include "core/TickerState.h"
#include "lang/Labels.h"
#include "net/EncipheredFile.h"
#include "net/OneCrypt.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// The offline displays built from their parts: no ticker window, the strip faked.
class OfflineAlone : public testing::Test {
public:
    // The writes made while loading the labels are cleared so that only the display's own writes
    // are checked. Both timers are started so that a test can see whether the display stops them.
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        dirs = DataDirectories::fromGlobal(home.path());
        labels.loadDefaults(settings, {});
        settings.writes.clear();
        flashTimer.start(60000);
        newsRefreshTimer.start(60000);
    }

    QTemporaryDir home;
    DataDirectories dirs;
    TickerState state;
    test::FakeSettingsStore settings;
    Labels labels;
    OneCrypt crypt;
    test::FakeStripView view{state};
    QTimer flashTimer;
    QTimer newsRefreshTimer;
    int fixedMenuShown = 0;
    int energyHidden = 0;
    // The members it refers to are declared above it, so they are constructed first, because
    // members are initialized in declaration order.
    OfflineDisplay offline{{state, settings, dirs, crypt, labels, view, flashTimer, newsRefreshTimer,
                            [this] { ++fixedMenuShown; }, [this] { ++energyHidden; }}};
};

} // namespace

// Once closeState is "Closed", all three entry points leave the view, the state, the settings and
// both timers untouched.
TEST_F(OfflineAlone, aClosingTickerShowsNothingMore) {
    state.closeState = u"Closed"_s;
    offline.showCache();
    offline.serverUnavailable();
    offline.newsFeedUnavailable();
    EXPECT_TRUE(view.calls.isEmpty());
    EXPECT_TRUE(state.statusKey.isEmpty());
    EXPECT_TRUE(state.displayState.isEmpty());
    EXPECT_TRUE(settings.writes.isEmpty());
    EXPECT_TRUE(flashTimer.isActive());
    EXPECT_TRUE(newsRefreshTimer.isActive());
}

TEST_F(OfflineAlone, aMissingCategoryFeedStopsItsRefreshAndSaysSo) {
    state.newsRefreshDue = true;
    // The display stops the news refresh timer and clears newsRefreshDue, and it does not call the
    // fixed-menu callback.
    offline.newsFeedUnavailable();
    EXPECT_FALSE(newsRefreshTimer.isActive());
    EXPECT_FALSE(state.newsRefreshDue);
    EXPECT_EQ(state.displayState, u"Category_Not_Found"_s);
    EXPECT_TRUE(view.controls().invalidAddressLabel->isVisibleTo(&view.window));
    EXPECT_EQ(view.controls().invalidAddressLabel->text(), labels.text(u"cat-url-not-found"_s));
    EXPECT_EQ(fixedMenuShown, 0);
}

TEST_F(OfflineAlone, theFallbackDemoKeepsOnlyTheFixedMenuAndShowsThroughTheCache) {
    // The directories are created first so that the enciphered defaultnews file can be written
    // into the news cache.
    dirs.create();
    ASSERT_TRUE(EncipheredFile::store(crypt,
                                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss><channel><title>t</title>"
                                      "<item><title>Demo headline</title><description>d</description>"
                                      "<link>https://zavnews.test/1</link></item></channel></rss>",
                                      dirs.newsCache + u"defaultnews"_s));
    // The demo is shown as a cached row: one buildCachedRow call, the Cache status key, and the
    // demo title recorded and shown. The flash timer is stopped. The fixed-menu callback runs
    // exactly once, and the energy-hiding callback runs at least once.
    offline.showDemo();
    EXPECT_EQ(fixedMenuShown, 1);
    EXPECT_EQ(settings.machine.value(u"Title"_s), u"Demo News"_s);
    EXPECT_EQ(view.calls, QStringList{u"buildCachedRow"_s});
    EXPECT_EQ(state.news.newsCount, 1);
    EXPECT_EQ(state.statusKey, u"No Internet Displaying Cache"_s);
    EXPECT_EQ(view.controls().menuLabel->text(), u"Demo News"_s);
    EXPECT_FALSE(flashTimer.isActive()) << "no flash news over a cached strip";
    EXPECT_GE(energyHidden, 1) << "the energy service is not offered from the demo";
}
