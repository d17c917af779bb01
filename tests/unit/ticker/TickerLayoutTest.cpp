#include "TickerWindowFixture.h"
#include "ticker/TImageFLASH.h"
#include "ticker/TickerLayout.h"

using namespace Qt::StringLiterals;
using namespace zavnews;
using Kind = TickerItem::Kind;

namespace {

class Layout : public test::TickerWindow {};

QList<int> lefts(const std::vector<TickerItem>& items) {
    QList<int> x;
    for (const TickerItem& i : items)
        x << i.geometry.left();
    return x;
}

} // namespace

TEST_F(Layout, headlinesAreLinedUpWithGapsAndTheTrailingGapRemoved) {
    const QString a = u"First headline"_s, b = u"عنوان ثان"_s;
    setHeadlines({a, b});
    state().categoryDirection = u"rtol"_s;
    ticker->SetupTicker();
    ASSERT_EQ(items().size(), 2u);
    EXPECT_EQ(lefts(items()), (QList<int>{0, width(a) + 30}));
    EXPECT_EQ(items()[1].geometry.size(), QSize(width(b), 28));
    EXPECT_EQ(items()[1].tag, 1);
    EXPECT_EQ(panel().rowWidth(), width(a) + 30 + width(b));
    EXPECT_EQ(panel().left(), 1000) << "starts just outside the right edge";
    EXPECT_TRUE(ticker->Timer1.isActive());
    EXPECT_EQ(state().tickerState, u"Started"_s);
    EXPECT_EQ(state().displayMode, u"Online"_s);
    EXPECT_EQ(state().displayState, u"SetupTicker_Completed"_s);
    EXPECT_EQ(state().backgroundMode, u"BLUE"_s);
}

TEST_F(Layout, framesCloseTheRowAndOnlyTheBeginFrameDecidesTheTrailingGap) {
    const QString endFrame = picture(data.path() + u"/end.bmp"_s, QSize(40, 26));
    const QString beginFrame = picture(data.path() + u"/begin.bmp"_s, QSize(50, 26));
    const QString t = u"Headline"_s;
    setHeadlines({t, t});
    state().categoryDirection = u"rtol"_s;
    const int w = width(t);
    const struct {
        bool end;
        bool begin;
        QList<int> lefts;
        int panelWidth;
    } cases[] = {
        {true, true, {0, 70, 100 + w, 130 + 2 * w}, 180 + 2 * w},
        {false, false, {0, w + 30}, 2 * w + 30},
        // The begin frame is kept whole: the panel ends at its right edge.
        {false, true, {0, w + 30, 60 + 2 * w}, 110 + 2 * w},
        {true, false, {0, 70, 100 + w}, 100 + 2 * w},
    };
    for (const auto& c : cases) {
        fake.settings.machine.insert(u"FrameEndImage"_s, c.end ? endFrame : data.path() + u"/none.bmp"_s);
        fake.settings.machine.insert(u"FrameBeginImage"_s, c.begin ? beginFrame : QString());
        ticker->SetupTicker();
        EXPECT_EQ(lefts(items()), c.lefts) << c.end << c.begin;
        EXPECT_EQ(panel().rowWidth(), c.panelWidth) << c.end << c.begin;
    }
    EXPECT_EQ(items().front().geometry.top(), 1) << "frames sit at top 1";
    EXPECT_EQ(items().front().kind, Kind::FramePicture);
}

TEST_F(Layout, adsAndLogosArePlacedCentredAndAFailedPictureIsDroppedAndDeleted) {
    const QString images = ticker->dirs().images;
    picture(images + u"tall.gif"_s, QSize(60, 29));
    picture(images + u"short.jpg"_s, QSize(80, 20));
    const QString broken = garbage(images + u"broken.gif"_s);
    state().logoPath = picture(data.path() + u"/logo.bmp"_s, QSize(10, 10));
    const QString t = u"News"_s;
    setHeadlines({t});
    addAd(1, u"http://s/ads/tall.gif"_s).logoBefore = u"Yes"_s;
    addAd(1, u"http://s/ads/broken.gif"_s).logoAfter = u"yes"_s;
    addAd(2, u"http://s/ads/short.jpg"_s);
    addAd(2, u"http://s/ads/short.GIF"_s); // not a picture name: nothing placed
    state().categoryDirection = u"rtol"_s;
    ticker->SetupTicker();

    const int w = width(t);
    // label, logo, tall ad, (broken ad dropped), right logo, trailing short ad
    ASSERT_EQ(items().size(), 5u);
    EXPECT_EQ(lefts(items()), (QList<int>{0, w + 30, w + 70, w + 160, w + 200}));
    EXPECT_EQ(items()[1].kind, Kind::LogoPicture);
    EXPECT_EQ(items()[1].tag, -1);
    EXPECT_EQ(items()[1].geometry.top(), 9);
    EXPECT_EQ(items()[2].kind, Kind::AdPicture);
    EXPECT_EQ(items()[2].tag, 0);
    EXPECT_EQ(items()[2].geometry.top(), 0) << "29 pixels high in a 28-pixel panel";
    EXPECT_EQ(items()[4].tag, 2);
    EXPECT_EQ(items()[4].geometry.top(), 4);
    EXPECT_EQ(panel().rowWidth(), w + 280);
    EXPECT_FALSE(QFile::exists(broken)) << "fetched again next time";
    EXPECT_EQ(ticker->tickerLayout().placedAdCount(), 2);
    EXPECT_EQ(ticker->tickerLayout().placedLogoCount(), 2);
}

TEST_F(Layout, aMovieAdIsAStoppedMovieOfFixedSize) {
    setHeadlines({u"News"_s});
    addAd(1, u"http://s/ads/clip.swf"_s);
    state().categoryDirection = u"ltor"_s;
    ticker->SetupTicker();
    ASSERT_EQ(items().size(), 2u);
    const TickerItem& movie = items().front();
    EXPECT_EQ(movie.kind, Kind::FlashAd);
    ASSERT_TRUE(movie.movie);
    EXPECT_EQ(movie.movie->parentWidget(), &panel());
    EXPECT_EQ(movie.movie->geometry(), QRect(0, 0, 300, 28));
    EXPECT_EQ(movie.movie->movie(), ticker->dirs().images + u"clip.swf"_s);
    EXPECT_FALSE(movie.movie->playing());
    EXPECT_EQ(ticker->tickerLayout().placedFlashCount(), 1);
    EXPECT_EQ(items()[1].geometry.left(), 330);
    EXPECT_EQ(panel().left(), -panel().rowWidth()) << "an ltor row starts outside the left edge";

    QPointer<TImageFLASH> old = movie.movie;
    setHeadlines({u"Other"_s});
    ticker->SetupTicker();
    EXPECT_TRUE(old.isNull()) << "a new layout destroys the old items";
}

TEST_F(Layout, theCategoryDirectionIsImposedOnTheSettings) {
    setHeadlines({u"News"_s});
    const struct {
        const char16_t* category;
        const char16_t* step;
        const char16_t* direction;
        const char16_t* speed; // empty: not written
    } cases[] = {
        {u"ltor", u"3", u"L to R", u"8"}, {u"rtol", u"3", u"R to L", u"2"}, {u"rtol", u"0", u"R to L", u""},
        {u"sideways", u"3", u"L to R", u""}, // the user's value stays
    };
    for (const auto& c : cases) {
        fake.settings.user.clear();
        state().user.direction = u"L to R"_s;
        state().categoryDirection = QString::fromUtf16(c.category);
        state().user.speedStep = QString::fromUtf16(c.step);
        ticker->SetupTicker();
        const QString name = QString::fromUtf16(c.category) + u' ' + QString::fromUtf16(c.step);
        EXPECT_EQ(state().user.direction, QString::fromUtf16(c.direction)) << name.toStdString();
        EXPECT_EQ(fake.settings.user.value(u"Speed"_s), QString::fromUtf16(c.speed)) << name.toStdString();
        EXPECT_EQ(state().user.speedStep, QString::fromUtf16(c.step)) << "the step itself is kept";
    }
    EXPECT_FALSE(fake.settings.user.contains(u"Direction"_s));
    EXPECT_EQ(panel().rowWidth(), 0) << "an unknown direction builds an empty row";
    EXPECT_TRUE(items().empty());
}

TEST_F(Layout, theStartUpSoundIsConsideredByTheFirstLiveLayoutOnly) {
    state().startupSoundPath = garbage(data.path() + u"/start.wav"_s);
    setHeadlines({u"News"_s});
    state().categoryDirection = u"rtol"_s;
    state().user.sound = u"OFF"_s;
    ticker->SetupTicker();
    state().user.sound = u"on"_s;
    ticker->SetupTicker();
    EXPECT_TRUE(fake.sound.played.isEmpty());

    state().playNowMarker = u"PlayNow"_s; // a new run
    ticker->SetupTicker();
    ticker->SetupTicker();
    EXPECT_EQ(fake.sound.played, QStringList{state().startupSoundPath});
}

TEST_F(Layout, aClosingTickerLaysOutNothing) {
    setHeadlines({u"News"_s});
    state().categoryDirection = u"rtol"_s;
    state().closeState = u"Closed"_s;
    ticker->SetupTicker();
    EXPECT_TRUE(items().empty());
    EXPECT_FALSE(ticker->Timer1.isActive());
}

TEST_F(Layout, cachedRowSkipsMissingAdsWithTheirRightLogoButKeepsTheLeftOne) {
    const QString logo = picture(data.path() + u"/logo.bmp"_s, QSize(10, 10));
    fake.settings.machine.insert(u"ZavnewsLogo"_s, logo);
    fake.settings.machine.insert(u"Title"_s, u"World"_s);
    const QString t = u"News"_s;
    setHeadlines({t});
    AdItem& missing = addAd(1, u"http://s/ads/gone.gif"_s);
    missing.logoBefore = u"yes"_s;
    missing.logoAfter = u"yes"_s;
    const QString broken = garbage(ticker->dirs().images + u"bad.jpg"_s);
    addAd(1, u"http://s/ads/bad.jpg"_s);
    state().user.speed = u"9"_s;
    state().user.speedStep = u"1"_s;
    state().user.direction = u"L to R"_s;
    fake.settings.user.clear();
    ticker->CacheSetupTicker();

    EXPECT_EQ(state().user.speedStep, u"4"_s) << "read afresh from Speed";
    // ltor: ads of headline 0 from the highest index, then the label; the logos swap sides.
    ASSERT_EQ(items().size(), 2u);
    EXPECT_EQ(items()[0].kind, Kind::LogoPicture);
    EXPECT_EQ(items()[1].kind, Kind::NewsLabel);
    EXPECT_EQ(state().logoPath, logo);
    EXPECT_FALSE(QFile::exists(broken));
    EXPECT_EQ(panel().rowWidth(), 40 + width(t));
    EXPECT_EQ(ticker->strip().lblmenu->text(), u"World"_s);
    EXPECT_EQ(state().displayMode, u"Cache"_s);
    EXPECT_EQ(state().displayState, u"Cache_SetupTicker_Executed"_s);
    EXPECT_EQ(state().backgroundMode, u"BLUE"_s) << "no cached ads feed";
    EXPECT_TRUE(fake.settings.user.isEmpty()) << "the cached row writes no settings";
}

TEST_F(Layout, aCacheWithoutHeadlinesLeavesThePreviousRow) {
    setHeadlines({u"News"_s});
    state().categoryDirection = u"rtol"_s;
    ticker->SetupTicker();
    setHeadlines({});
    ticker->CacheSetupTicker();
    EXPECT_EQ(items().size(), 1u);
    EXPECT_EQ(state().displayMode, u"Online"_s);
}

TEST_F(Layout, demoRowTakesItsPicturesFromTheDemoFolderAndDeletesNothing) {
    const QString demo = ticker->dirs().demo;
    picture(demo + u"zavnews-logo.gif"_s, QSize(12, 12));
    picture(demo + u"ad.gif"_s, QSize(100, 28));
    const QString broken = garbage(demo + u"bad.gif"_s);
    const QString t = u"Demo"_s;
    setHeadlines({t, t});
    AdItem& ad = addAd(1, u"http://s/ad.gif"_s);
    ad.logoAfter = u"yes"_s; // right of the ad whatever the direction
    addAd(5, u"http://s/bad.gif"_s);
    state().user.direction = u"L to R"_s;
    ticker->DemoSetupTicker();

    const int w = width(t);
    ASSERT_EQ(items().size(), 4u);
    EXPECT_EQ(lefts(items()), (QList<int>{0, w + 30, w + 160, w + 202}));
    EXPECT_EQ(items()[2].kind, Kind::LogoPicture);
    EXPECT_EQ(panel().rowWidth(), 2 * w + 202);
    EXPECT_TRUE(QFile::exists(broken));
    EXPECT_EQ(panel().left(), -panel().rowWidth());
    EXPECT_EQ(state().statusKey, u"No Internet Displaying Demo"_s);
    EXPECT_EQ(state().displayMode, u"Demo"_s);
    EXPECT_EQ(state().displayState, u"Demo_SetupTicker_Executed"_s);

    state().connectionStatus = u"Connection"_s;
    setHeadlines({});
    ticker->DemoSetupTicker();
    EXPECT_EQ(state().statusKey, u"Connection Not Established Demo Not Present"_s);
    EXPECT_EQ(items().size(), 4u) << "nothing laid out";
}

TEST_F(Layout, reflowLinesTheItemsUpAgainInTheNewFont) {
    const QString t = u"A longer headline"_s;
    setHeadlines({t, t});
    state().categoryDirection = u"rtol"_s;
    ticker->SetupTicker();
    const int before = panel().rowWidth();
    state().user.fontSize = u"20"_s;
    ticker->ReflowTicker();
    const int w = width(t, 20);
    EXPECT_GT(w * 2 + 30, before);
    EXPECT_EQ(lefts(items()), (QList<int>{0, w + 30}));
    EXPECT_EQ(panel().rowWidth(), 2 * w + 60) << "no trailing-gap correction";
}

TEST_F(Layout, aFontSizeThatIsNoNumberFallsBackInsteadOfStoppingTheLayout) {
    setHeadlines({u"News"_s});
    state().categoryDirection = u"rtol"_s;
    state().user.fontSize = u"big"_s;
    ticker->SetupTicker();
    EXPECT_EQ(panel().labelFont().pointSize(), 12);
    EXPECT_EQ(state().displayState, u"SetupTicker_Completed"_s);
}
