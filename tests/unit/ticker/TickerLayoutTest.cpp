/*
 * Checks how the ticker window lays out its scrolling row of headline labels, ad and logo
 * pictures, frames and movie ads, on the fixture's 1000-pixel window with fake services. Each test
 * fills the shared TickerState and the fake settings, then calls buildLiveRow, buildCachedRow,
 * buildDemoRow or reflowRow. It then reads the panel's items, row width and start position, along
 * with the state strings the build leaves behind. Left edges are checked as sums of picture
 * widths, measured label widths and the 30-pixel gap between neighbours. Tops are checked as
 * centring in the 28-pixel panel.
 */
#include "ticker/TickerLayout.h"

#include "PictureBombs.h"
#include "TickerWindowFixture.h"
#include "ticker/MovieItem.h"

using namespace Qt::StringLiterals;
using namespace zavnews;
using Kind = TickerItem::Kind;

namespace {

class Layout : public test::TickerWindowFixture {};

// Collects each item's left edge in row order, so a whole layout can be compared against sums of
// widths and 30-pixel gaps.
QList<int> lefts(const std::vector<TickerItem>& items) {
    QList<int> x;
    for (const TickerItem& i : items)
        x << i.geometry.left();
    return x;
}

} // namespace

// The second label starts one gap after the first, at width(a) + 30. Its tag 1 is its headline
// index. The rtol row begins at x = 1000, the window width the fixture sets.
TEST_F(Layout, headlinesAreLinedUpWithGapsAndTheTrailingGapRemoved) {
    const QString a = u"First headline"_s, b = u"عنوان ثان"_s;
    setHeadlines({a, b});
    state().categoryDirection = u"rtol"_s;
    ticker->buildLiveRow();
    ASSERT_EQ(items().size(), 2u);
    EXPECT_EQ(lefts(items()), (QList<int>{0, width(a) + 30}));
    EXPECT_EQ(items()[1].geometry.size(), QSize(width(b), 28));
    EXPECT_EQ(items()[1].tag, 1);
    // The width stops at the second label's right edge, width(a) + 30 + width(b), so no gap is
    // counted after the last item.
    EXPECT_EQ(panel().rowWidth(), width(a) + 30 + width(b));
    EXPECT_EQ(panel().left(), 1000) << "starts just outside the right edge";
    // A completed live build leaves the row timer running and records its outcome in the four
    // state strings checked here.
    EXPECT_TRUE(ticker->m_rowTimer.isActive());
    EXPECT_EQ(state().tickerState, u"Started"_s);
    EXPECT_EQ(state().displayMode, u"Online"_s);
    EXPECT_EQ(state().displayState, u"SetupTicker_Completed"_s);
    EXPECT_EQ(state().backgroundMode, u"BLUE"_s);
}

// The end frame is 40 wide and the begin frame 50. In the first case the end frame sits at 0, the
// labels at 70 = 40 + 30 and at 100 + w, and the begin frame at 130 + 2w, so the panel ends at 130
// + 2w + 50. Without a begin frame the last label's trailing gap is dropped (fourth case: 100 +
// 2w). With one, the gap before the frame stays.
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
        // A frame that is off gets a setting that names an unwritten file or nothing at all, and
        // the row is built as if that frame were not there.
        fake.settings.machine.insert(u"FrameEndImage"_s, c.end ? endFrame : data.path() + u"/none.bmp"_s);
        fake.settings.machine.insert(u"FrameBeginImage"_s, c.begin ? beginFrame : QString());
        // The same ticker is rebuilt for each case, so every build must replace the previous row
        // rather than add to it.
        ticker->buildLiveRow();
        EXPECT_EQ(lefts(items()), c.lefts) << c.end << c.begin;
        EXPECT_EQ(panel().rowWidth(), c.panelWidth) << c.end << c.begin;
    }
    // These checks read the last case's row, in which the end frame comes first.
    EXPECT_EQ(items().front().geometry.top(), 1) << "frames sit at top 1";
    EXPECT_EQ(items().front().kind, Kind::FramePicture);
}

// Ad order 1 follows headline 0, and the order-2 ad trails the row. The widths are: logo 10, tall
// ad 60, short ad 80. That gives lefts of w + 30, w + 30 + 10 + 30, w + 70 + 60 + 30 and w + 160 +
// 10 + 30, and a row end of w + 200 + 80. The broken ad is dropped, but the logo it asked for
// after itself is still placed.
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
    ticker->buildLiveRow();

    const int w = width(t);
    // label, logo, tall ad, (broken ad dropped), right logo, trailing short ad
    ASSERT_EQ(items().size(), 5u);
    EXPECT_EQ(lefts(items()), (QList<int>{0, w + 30, w + 70, w + 160, w + 200}));
    EXPECT_EQ(items()[1].kind, Kind::LogoPicture);
    // Tags differ by kind: logos carry -1, ads their index in adItems (tall 0, short 2), and
    // labels their headline index.
    EXPECT_EQ(items()[1].tag, -1);
    // Centring in the 28-pixel panel puts the 10-pixel logo at (28 - 10) / 2 = 9 and the 20-pixel
    // short ad at (28 - 20) / 2 = 4.
    EXPECT_EQ(items()[1].geometry.top(), 9);
    EXPECT_EQ(items()[2].kind, Kind::AdPicture);
    EXPECT_EQ(items()[2].tag, 0);
    EXPECT_EQ(items()[2].geometry.top(), 0) << "29 pixels high in a 28-pixel panel";
    EXPECT_EQ(items()[4].tag, 2);
    EXPECT_EQ(items()[4].geometry.top(), 4);
    EXPECT_EQ(panel().rowWidth(), w + 280);
    // A live row deletes a picture file it could not decode.
    EXPECT_FALSE(QFile::exists(broken)) << "fetched again next time";
    // Both counts cover placed items only: neither the broken ad nor the short.GIF entry counts,
    // while both logos do.
    EXPECT_EQ(ticker->tickerLayout().placedAdCount(), 2);
    EXPECT_EQ(ticker->tickerLayout().placedLogoCount(), 2);
}

// An ltor row puts the headline's ads before its label, so the movie is item 0. It takes a fixed
// 300 x 28 box in the panel, and the label follows at 300 + 30. The movie is still stopped after
// layout.
TEST_F(Layout, aMovieAdIsAStoppedMovieOfFixedSize) {
    setHeadlines({u"News"_s});
    addAd(1, u"http://s/ads/clip.swf"_s);
    state().categoryDirection = u"ltor"_s;
    ticker->buildLiveRow();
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

    // The QPointer turns null once the MovieItem is deleted, which shows that rebuilding frees the
    // previous row's widgets.
    QPointer<MovieItem> old = movie.movie;
    setHeadlines({u"Other"_s});
    ticker->buildLiveRow();
    EXPECT_TRUE(old.isNull()) << "a new layout destroys the old items";
}

// The category's direction overwrites the user's direction in state. A Speed value reaches the
// user settings only in the first two cases: a step of 0 or an unknown category writes none.
TEST_F(Layout, theCategoryDirectionIsImposedOnTheSettings) {
    setHeadlines({u"News"_s});
    const struct {
        const char16_t* category;
        const char16_t* step;
        const char16_t* direction;
        const char16_t* speed; // empty: not written
    } cases[] = {
        {u"ltor", u"3", u"L to R", u"8"},
        {u"rtol", u"3", u"R to L", u"2"},
        {u"rtol", u"0", u"R to L", u""},
        {u"sideways", u"3", u"L to R", u""}, // the user's value stays
    };
    for (const auto& c : cases) {
        // Clearing the user settings and resetting the direction before each case keeps one case's
        // writes from showing up in the next.
        fake.settings.user.clear();
        state().user.direction = u"L to R"_s;
        state().categoryDirection = QString::fromUtf16(c.category);
        state().user.speedStep = QString::fromUtf16(c.step);
        ticker->buildLiveRow();
        const QString name = QString::fromUtf16(c.category) + u' ' + QString::fromUtf16(c.step);
        EXPECT_EQ(state().user.direction, QString::fromUtf16(c.direction)) << name.toStdString();
        EXPECT_EQ(fake.settings.user.value(u"Speed"_s), QString::fromUtf16(c.speed)) << name.toStdString();
        EXPECT_EQ(state().user.speedStep, QString::fromUtf16(c.step)) << "the step itself is kept";
    }
    // The direction is applied to state only and is never stored in the user settings. The last
    // case's unknown category leaves the row empty.
    EXPECT_FALSE(fake.settings.user.contains(u"Direction"_s));
    EXPECT_EQ(panel().rowWidth(), 0) << "an unknown direction builds an empty row";
    EXPECT_TRUE(items().empty());
}

// The first live build of a run decides about the start-up sound. With sound OFF at that moment it
// stays silent, and turning sound on for the second build does not bring it back. Setting
// playNowMarker starts a new run, and only one of the two builds after it plays the sound.
TEST_F(Layout, theStartUpSoundIsConsideredByTheFirstLiveLayoutOnly) {
    state().startupSoundPath = garbage(data.path() + u"/start.wav"_s);
    setHeadlines({u"News"_s});
    state().categoryDirection = u"rtol"_s;
    state().user.sound = u"OFF"_s;
    ticker->buildLiveRow();
    state().user.sound = u"on"_s;
    ticker->buildLiveRow();
    EXPECT_TRUE(fake.sound.played.isEmpty());

    state().playNowMarker = u"PlayNow"_s; // a new run
    ticker->buildLiveRow();
    ticker->buildLiveRow();
    EXPECT_EQ(fake.sound.played, QStringList{state().startupSoundPath});
}

// With closeState set to Closed, the build lays out no items and does not start the row timer.
TEST_F(Layout, aClosingTickerLaysOutNothing) {
    setHeadlines({u"News"_s});
    state().categoryDirection = u"rtol"_s;
    state().closeState = u"Closed"_s;
    ticker->buildLiveRow();
    EXPECT_TRUE(items().empty());
    EXPECT_FALSE(ticker->m_rowTimer.isActive());
}

// The cached row takes the logo from the ZavnewsLogo machine setting and the menu title from
// Title. gone.gif is never written, so that ad is skipped along with its right logo. bad.jpg holds
// garbage and is deleted. What remains is a 10-pixel logo, a 30-pixel gap and the label, for a
// width of 40 + w. Speed 9 gives speedStep 4 in place of the 1 set here.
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
    ticker->buildCachedRow();

    EXPECT_EQ(state().user.speedStep, u"4"_s) << "read afresh from Speed";
    // ltor: ads of headline 0 from the highest index, then the label; the logos swap sides.
    ASSERT_EQ(items().size(), 2u);
    EXPECT_EQ(items()[0].kind, Kind::LogoPicture);
    EXPECT_EQ(items()[1].kind, Kind::NewsLabel);
    EXPECT_EQ(state().logoPath, logo);
    EXPECT_FALSE(QFile::exists(broken));
    EXPECT_EQ(panel().rowWidth(), 40 + width(t));
    EXPECT_EQ(ticker->strip().menuLabel->text(), u"World"_s);
    EXPECT_EQ(state().displayMode, u"Cache"_s);
    EXPECT_EQ(state().displayState, u"Cache_SetupTicker_Executed"_s);
    EXPECT_EQ(state().backgroundMode, u"BLUE"_s) << "no cached ads feed";
    EXPECT_TRUE(fake.settings.user.isEmpty()) << "the cached row writes no settings";
}

// buildCachedRow with no headlines leaves the live row's single label and its Online mode
// untouched.
TEST_F(Layout, aCacheWithoutHeadlinesLeavesThePreviousRow) {
    setHeadlines({u"News"_s});
    state().categoryDirection = u"rtol"_s;
    ticker->buildLiveRow();
    setHeadlines({});
    ticker->buildCachedRow();
    EXPECT_EQ(items().size(), 1u);
    EXPECT_EQ(state().displayMode, u"Online"_s);
}

// Pictures come from the demo folder, matched by the file name in the ad's link. With the ad 100
// wide and the logo 12 wide, the lefts are w + 30, w + 30 + 100 + 30 and w + 160 + 12 + 30, and
// the row ends at 2w + 202. The bad.gif ad places nothing, yet its file survives.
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
    ticker->buildDemoRow();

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

    // With a connection but no headlines, the demo build changes only statusKey, so the previous
    // four items stay.
    state().connectionStatus = u"Connection"_s;
    setHeadlines({});
    ticker->buildDemoRow();
    EXPECT_EQ(state().statusKey, u"Connection Not Established Demo Not Present"_s);
    EXPECT_EQ(items().size(), 4u) << "nothing laid out";
}

// reflowRow lays the existing items out again in the new 20-point font, so the second label moves
// to w + 30 with w measured at 20 points. Unlike a build it keeps the trailing gap, giving 2w +
// 60. The EXPECT_GT makes sure the new font really changes the layout, so the later checks cannot
// pass on the old one.
TEST_F(Layout, reflowLinesTheItemsUpAgainInTheNewFont) {
    const QString t = u"A longer headline"_s;
    setHeadlines({t, t});
    state().categoryDirection = u"rtol"_s;
    ticker->buildLiveRow();
    const int before = panel().rowWidth();
    state().user.fontSize = u"20"_s;
    ticker->reflowRow();
    const int w = width(t, 20);
    EXPECT_GT(w * 2 + 30, before);
    EXPECT_EQ(lefts(items()), (QList<int>{0, w + 30}));
    EXPECT_EQ(panel().rowWidth(), 2 * w + 60) << "no trailing-gap correction";
}

// A fontSize that is not a number gives a 12-point label font, and the build still reaches
// SetupTicker_Completed.
TEST_F(Layout, aFontSizeThatIsNoNumberFallsBackInsteadOfStoppingTheLayout) {
    setHeadlines({u"News"_s});
    state().categoryDirection = u"rtol"_s;
    state().user.fontSize = u"big"_s;
    ticker->buildLiveRow();
    EXPECT_EQ(panel().labelFont().pointSize(), 12);
    EXPECT_EQ(state().displayState, u"SetupTicker_Completed"_s);
}

// Equal cacheKey values mean the items share one image's data. All 30 ads therefore hold a single
// decode, and decodeCount stays at 1 through a second build.
TEST_F(Layout, thirtyAdsNamingOnePictureShareOneDecodedImage) {
    picture(ticker->dirs().images + u"same.jpg"_s, QSize(60, 20));
    setHeadlines({u"News"_s});
    for (int i = 0; i < 30; ++i)
        addAd(1, u"http://s/ads/same.jpg"_s);
    state().categoryDirection = u"rtol"_s;
    ticker->buildLiveRow();
    ASSERT_EQ(items().size(), 31u);
    const qint64 shared = items()[1].picture.cacheKey();
    for (std::size_t i = 1; i < items().size(); ++i) {
        EXPECT_EQ(items()[i].kind, Kind::AdPicture) << i;
        EXPECT_EQ(items()[i].picture.cacheKey(), shared) << "ad " << i << " holds a picture of its own";
    }
    EXPECT_EQ(ticker->pictures().decodeCount(), 1);
    // The next layout of the same file shares it too, without decoding it again.
    ticker->buildLiveRow();
    ASSERT_EQ(items().size(), 31u);
    EXPECT_EQ(items()[30].picture.cacheKey(), shared);
    EXPECT_EQ(ticker->pictures().decodeCount(), 1);
}

// Each file declares dimensions the strip refuses and is listed before an honest 40 x 20 ad. Only
// the label and ok.bmp (tag 1, its index in adItems) are placed, the refused file is deleted, and
// the build completes. The png.gif case shows that the check goes by content rather than by name.
TEST_F(Layout, aPictureDeclaringMoreThanTheStripTakesIsRefusedAndTheRowGoesOn) {
    const QString images = ticker->dirs().images;
    const struct {
        const char* what;
        QString name;
        QByteArray bytes;
    } bombs[] = {
        // 5600 x 5600 stays under the toolkit's own limit: only our check refuses it.
        {"JPEG of 5600 x 5600", u"bomb.jpg"_s, test::jpegDeclaring(QSize(5600, 5600))},
        {"JPEG of 60000 x 60000", u"huge.jpeg"_s, test::jpegDeclaring(QSize(60000, 60000))},
        {"animated GIF of 60000 x 60000", u"anim.gif"_s, test::gifDeclaring(QSize(60000, 60000))},
        {"BMP of 8000 x 8000", u"bomb.bmp"_s, test::bmpDeclaring(QSize(8000, 8000))},
        {"PNG of 60000 x 60000 named .gif", u"png.gif"_s, test::pngDeclaring(QSize(60000, 60000))},
        {"banner of 4200 x 20, wider than any strip", u"wide.bmp"_s, test::smallPicture("BMP", QSize(4200, 20))},
    };
    for (const auto& bomb : bombs) {
        SCOPED_TRACE(bomb.what);
        const QString file = test::writeFile(images + bomb.name, bomb.bytes);
        // Clearing the ads each round keeps the bomb at index 0 and ok.bmp at index 1.
        state().ads.adItems.clear();
        setHeadlines({u"News"_s});
        addAd(1, u"http://s/ads/"_s + bomb.name);
        addAd(1, u"http://s/ads/ok.bmp"_s);
        picture(images + u"ok.bmp"_s, QSize(40, 20));
        state().categoryDirection = u"rtol"_s;
        ticker->buildLiveRow();
        // The label and the honest ad after the refused one.
        ASSERT_EQ(items().size(), 2u);
        EXPECT_EQ(items()[1].tag, 1);
        EXPECT_EQ(items()[1].geometry.size(), QSize(40, 20));
        EXPECT_FALSE(QFile::exists(file)) << "a live row deletes what it cannot show";
        EXPECT_EQ(state().displayState, u"SetupTicker_Completed"_s);
    }
    // An honest wide banner is still shown.
    picture(images + u"banner.bmp"_s, QSize(2000, 28));
    state().ads.adItems.clear();
    addAd(1, u"http://s/ads/banner.bmp"_s);
    ticker->buildLiveRow();
    ASSERT_EQ(items().size(), 2u);
    EXPECT_EQ(items()[1].geometry.size(), QSize(2000, 28));
}

// An oversized logo, end frame and configured background are each refused. The ad's logoBefore
// places no logo, no frame appears, and backgroundMode stays BLUE.
TEST_F(Layout, logosFramesAndBackgroundsThatDeclareTooMuchAreRefused) {
    const QString images = ticker->dirs().images;
    state().logoPath = test::writeFile(images + u"logo.gif"_s, test::gifDeclaring(QSize(0, 0), QSize(60000, 60000)));
    const QString frame = test::writeFile(images + u"frame.jpg"_s, test::jpegDeclaring(QSize(5600, 5600)));
    fake.settings.machine.insert(u"FrameEndImage"_s, frame);
    state().configBackgroundPath = test::writeFile(images + u"back.jpg"_s, test::jpegDeclaring(QSize(5600, 5600)));
    setHeadlines({u"News"_s});
    addAd(1, u"http://s/ads/ad.bmp"_s).logoBefore = u"yes"_s;
    picture(images + u"ad.bmp"_s, QSize(40, 20));
    state().categoryDirection = u"rtol"_s;
    ticker->buildLiveRow();
    ASSERT_EQ(items().size(), 2u) << "only the label and the ad";
    EXPECT_EQ(items()[1].kind, Kind::AdPicture);
    EXPECT_EQ(ticker->tickerLayout().placedLogoCount(), 0);
    EXPECT_EQ(state().backgroundMode, u"BLUE"_s);
}
