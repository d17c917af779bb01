#include "FakeRowStage.h"
#include "TickerWindowFixture.h"
#include "ticker/DefaultTile.h"
#include "ticker/MovieItem.h"
#include "ticker/StripPainter.h"
#include "ticker/TickerPanel.h"

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// The blue tile, row by row, as the strip has always shown it.
const QRgb kTileRows[30] = {
    qRgb(25, 64, 165),  qRgb(28, 74, 186),  qRgb(32, 86, 208),  qRgb(36, 94, 220),  qRgb(37, 96, 222),
    qRgb(38, 99, 224),  qRgb(38, 99, 224),  qRgb(38, 99, 224),  qRgb(37, 97, 221),  qRgb(34, 89, 216),
    qRgb(35, 88, 216),  qRgb(33, 88, 214),  qRgb(32, 87, 214),  qRgb(34, 87, 215),  qRgb(34, 88, 214),
    qRgb(34, 88, 214),  qRgb(35, 89, 215),  qRgb(35, 90, 216),  qRgb(39, 98, 216),  qRgb(40, 105, 221),
    qRgb(35, 90, 216),  qRgb(35, 91, 214),  qRgb(38, 100, 219), qRgb(43, 106, 219), qRgb(49, 105, 214),
    qRgb(48, 120, 228), qRgb(49, 126, 230), qRgb(52, 136, 235), qRgb(57, 132, 223), qRgb(58, 114, 191),
};

bool near(QRgb a, QRgb b, int tolerance = 4) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

class Painting : public test::TickerWindowFixture {
protected:
    QImage shot() { return ticker->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // A row of one headline without glyphs, so the strip background shows everywhere on it.
    void blankDemoRow(int left) {
        setHeadlines({QString(60, u' ')});
        ticker->buildDemoRow();
        panel().setLeft(left);
    }
    int viewMiddle() { return ticker->strip().tickerViewport->geometry().center().x(); }
};

} // namespace

TEST(DefaultTile, hasTheBlueOfEachRow) {
    const QImage tile = defaultTile();
    ASSERT_EQ(tile.size(), QSize(31, 30));
    for (int y = 0; y < 30; ++y) {
        EXPECT_EQ(tile.pixel(0, y), kTileRows[y]) << "row " << y;
        EXPECT_EQ(tile.pixel(30, y), kTileRows[y]) << "row " << y;
    }
}

TEST(DefaultTile, aPictureWithoutWidthOrHeightIsNeverTiled) {
    QImage surface(40, 30, QImage::Format_RGB32);
    surface.fill(Qt::green);
    QPainter painter(&surface);
    tileImage(painter, QImage(0, 30, QImage::Format_RGB32), surface.size(), surface.rect());
    tileImage(painter, QImage(31, 0, QImage::Format_RGB32), surface.size(), surface.rect());
    painter.end();
    EXPECT_EQ(surface.pixel(5, 5), QColor(Qt::green).rgb());

    TickerBackground background;
    background.setTile(QImage(0, 30, QImage::Format_RGB32));
    EXPECT_TRUE(background.isEmpty());
}

// A headline wider than any picture the panel keeps is drawn part by part where the view shows it:
// the width of a label never becomes the width of a picture in memory.
TEST(LabelPainting, aVeryWideHeadlineIsDrawnWhereItShowsWithoutAPictureOfItsWidth) {
    QWidget view;
    view.resize(400, TickerPanel::kHeight);
    TickerPanel panel(&view);
    QFont font(u"DejaVu Sans"_s);
    font.setPointSize(12);
    font.setBold(true);
    panel.setLabelStyle(font, Qt::white);
    const QString text(6000, u'W');
    ASSERT_GT(panel.labelWidth(text), TickerPanel::kWidestLabelPicture);
    panel.addLabel(0, text, 0);
    panel.setPanelWidth(panel.labelWidth(text));
    for (const int left : {0, -panel.labelWidth(text) / 2}) {
        panel.setLeft(left);
        const QImage shown = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // White strokes of the letters on the row's own dark background.
        int white = 0;
        int dark = 0;
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb pixel = shown.pixel(x, TickerPanel::kHeight / 2);
            white += qGray(pixel) > 200;
            dark += qGray(pixel) < 60;
        }
        EXPECT_GT(white, 20) << "the headline shows at row position " << left;
        EXPECT_GT(dark, 20) << "the row shows at row position " << left;
        EXPECT_LT(panel.renderedLabelBytes(), qsizetype(TickerPanel::kWidestLabelPicture) * TickerPanel::kHeight * 4);
    }
}

TEST_F(Painting, windowAndStripShowTheBlueTileOneRowApart) {
    blankDemoRow(viewMiddle() - 100);
    const QImage image = shot();
    const int onRow = viewMiddle();
    for (int y = 1; y <= 28; ++y)
        EXPECT_EQ(image.pixel(onRow, y), kTileRows[y - 1]) << "strip row " << y;

    panel().hide();
    const QImage window = shot();
    for (int y = 1; y <= 28; ++y)
        EXPECT_EQ(window.pixel(onRow, y), kTileRows[y]) << "window row " << y;
}

TEST_F(Painting, bordersTakeTheirColourFromTheSetting) {
    state().machine.borderColor = u"clRed"_s;
    ticker->paintBorders();
    const QImage image = shot();
    const QRgb red = qRgb(255, 0, 0);
    EXPECT_EQ(image.pixel(500, 0), red);
    EXPECT_EQ(image.pixel(500, 29), red);
    EXPECT_EQ(image.pixel(0, 15), red);
    EXPECT_EQ(image.pixel(999, 15), red);
    EXPECT_NE(image.pixel(500, 15), red);
}

TEST_F(Painting, aJpegAdsBackgroundIsTiledFromEachSurfacesOwnOrigin) {
    // Grey halves: a JPEG keeps grey edges on its 8-pixel blocks sharp.
    QImage halves(16, 30, QImage::Format_RGB32);
    halves.fill(qRgb(30, 30, 30));
    for (int y = 0; y < 30; ++y)
        for (int x = 8; x < 16; ++x)
            halves.setPixel(x, y, qRgb(220, 220, 220));
    ASSERT_TRUE(halves.save(ticker->dirs().images + u"back.jpg"_s, "JPEG", 100));
    state().ads.adBackground = u"http://s/ads/back.jpg"_s;
    addAd(0, u"no"_s);
    setHeadlines({QString(60, u' ')});
    state().categoryDirection = u"rtol"_s;
    ticker->buildLiveRow();
    EXPECT_EQ(state().backgroundMode, u"BMPJPG"_s);
    EXPECT_EQ(state().adsBackgroundPath, ticker->dirs().images + u"back.jpg"_s);

    const int left = (viewMiddle() / 16) * 16 + 4; // the panel's tiling is 4 pixels off the window's
    panel().setLeft(left);
    QImage image = shot();
    EXPECT_TRUE(near(image.pixel(left + 3, 10), qRgb(30, 30, 30)));
    EXPECT_TRUE(near(image.pixel(left + 11, 10), qRgb(220, 220, 220)));
    EXPECT_TRUE(near(image.pixel(left + 5, 10), qRgb(30, 30, 30))) << "window tiling would be light here";

    panel().hide();
    image = shot();
    EXPECT_TRUE(near(image.pixel(left + 5, 10), qRgb(220, 220, 220)));
    EXPECT_TRUE(near(image.pixel(left + 3, 10), qRgb(30, 30, 30)));
}

TEST_F(Painting, aCorruptAdsBackgroundFallsBackToBlueAndIsFetchedAgain) {
    const QString bad = garbage(ticker->dirs().images + u"back.gif"_s);
    state().ads.adBackground = u"back.gif"_s; // no "/": no local file name
    addAd(0, u"no"_s);
    state().adsBackgroundPath = bad;
    setHeadlines({u"News"_s});
    state().categoryDirection = u"rtol"_s;
    ticker->buildLiveRow();
    EXPECT_EQ(state().backgroundMode, u"BLUE"_s);
    EXPECT_FALSE(QFile::exists(bad));
    EXPECT_TRUE(state().adsBackgroundPath.isEmpty());
    EXPECT_TRUE(ticker->strip().rowBackground->isEmpty()) << "the strip stays empty for this layout";
}

TEST_F(Painting, cachedBackgroundsByName) {
    StripPainter& painter = ticker->painter();
    const QString capitals = picture(ticker->dirs().images + u"back.GIF"_s, QSize(8, 8));
    state().backgroundMode = u"BLUE"_s;
    state().ads.cachedBackgroundPath = capitals;
    painter.paintCachedStripBackground();
    EXPECT_EQ(state().backgroundMode, u"BLUE"_s);
    EXPECT_TRUE(ticker->strip().rowBackground->isEmpty());
    EXPECT_TRUE(QFile::exists(capitals));

    state().ads.cachedBackgroundPath = ticker->dirs().images + u"gone.gif"_s;
    painter.paintCachedStripBackground();
    EXPECT_TRUE(state().ads.cachedBackgroundPath.isEmpty());
    EXPECT_EQ(ticker->strip().rowBackground->tile(), painter.defaultTile().convertToFormat(QImage::Format_RGB32));

    const QString gif = ticker->dirs().images + u"good.gif"_s;
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZAVNEWS_FIXTURES_DIR "/ticker/yellow.gif"), gif));
    state().ads.cachedBackgroundPath = gif;
    painter.paintCachedStripBackground();
    EXPECT_EQ(state().backgroundMode, u"GIF"_s);
    EXPECT_EQ(ticker->strip().rowBackground->tile().pixel(0, 0), QColor(Qt::yellow).rgb());
}

TEST_F(Painting, setWindowBackgroundChoosesByNameInOrder) {
    StripPainter& painter = ticker->painter();
    state().backgroundMode = u"GIF"_s;
    painter.setWindowBackground(picture(data.path() + u"/plain.png"_s, QSize(4, 4)));
    EXPECT_EQ(state().backgroundMode, u"GIF"_s) << "no known extension: nothing changes";
    painter.setWindowBackground(picture(data.path() + u"/pic.bmp"_s, QSize(4, 4), Qt::blue));
    EXPECT_EQ(state().backgroundMode, u"BMPJPG"_s);
    EXPECT_EQ(painter.backgroundGraphic().pixel(0, 0), QColor(Qt::blue).rgb());
    const QString wrong = picture(data.path() + u"/x.jpg.gif"_s, QSize(4, 4)); // BMP content, read as JPEG
    painter.setWindowBackground(wrong);
    EXPECT_EQ(state().backgroundMode, u"BLUE"_s);
    EXPECT_FALSE(QFile::exists(wrong));
}

// The row is one picture on screen, so a movie ad is drawn into it, and its clicks come through
// the panel.
TEST_F(Painting, aMovieAdIsDrawnInTheRowAndAClickPlaysIt) {
    // A 300 x 28 movie whose stage is rgb(0x20, 0xc0, 0x40).
    static const char kMovie[] = "\x46\x57\x53\x0a\x1c\x00\x00\x00\x80\x00\x00\xbb\x80\x00\x00\x11"
                                 "\x80\x00\x18\x01\x00\x43\x02\x20\xc0\x40\x00\x00";
    QFile file(ticker->dirs().images + u"clip.swf"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kMovie, sizeof kMovie - 1);
    file.close();
    setHeadlines({u"News"_s});
    addAd(1, u"http://s/ads/clip.swf"_s);
    state().categoryDirection = u"ltor"_s;
    ticker->buildLiveRow();
    ASSERT_EQ(items().front().kind, TickerItem::Kind::FlashAd);
    MovieItem* movie = items().front().movie;
    ASSERT_TRUE(movie);

    const int left = viewMiddle() - 150;
    panel().setLeft(left);
    const QImage image = shot();
    EXPECT_EQ(image.pixel(left + 20, 15), qRgb(0x20, 0xc0, 0x40));

    const QPoint onMovie = panel().mapFrom(ticker.get(), QPoint(left + 20, 15));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(onMovie), panel().mapToGlobal(QPointF(onMovie)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&panel(), &press);
    EXPECT_TRUE(movie->playing());
    EXPECT_NE(shot(), image) << "the row shows the play sign";
}

// The movie is drawn where the row has it; nothing is left at the spot where it was laid out,
// neither a picture that never scrolls nor a target for clicks.
TEST_F(Painting, aMovieAdLeavesNoStillCopyWhereItWasLaidOut) {
    static const char kMovie[] = "\x46\x57\x53\x0a\x1c\x00\x00\x00\x80\x00\x00\xbb\x80\x00\x00\x11"
                                 "\x80\x00\x18\x01\x00\x43\x02\x20\xc0\x40\x00\x00";
    QFile file(ticker->dirs().images + u"clip.swf"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kMovie, sizeof kMovie - 1);
    file.close();
    setHeadlines({u"News"_s});
    addAd(1, u"http://s/ads/clip.swf"_s);
    state().categoryDirection = u"ltor"_s;
    ticker->buildLiveRow();
    ASSERT_EQ(items().front().kind, TickerItem::Kind::FlashAd);

    // The row, movie first, lies well right of the view's left edge, where the movie was laid out.
    const int viewLeft = ticker->strip().tickerViewport->x();
    const int left = viewLeft + MovieItem::kWidth + 50;
    panel().setLeft(left);
    const QImage image = shot();
    const QRgb stage = qRgb(0x20, 0xc0, 0x40);
    EXPECT_EQ(image.pixel(left + 20, 15), stage) << "the movie where the row has it";
    EXPECT_NE(image.pixel(viewLeft + 20, 15), stage) << "no still copy at the layout position";
    EXPECT_EQ(panel().childAt(QPoint(20, 15)), nullptr) << "clicks there reach the panel itself";
}

namespace {

// A paused row is not presented again by the clock: whatever changes the look of an item has the
// stage draw the whole row again and show it at once where it stands, with no paint of our own
// landing in the stage's window at a shift the row has left.
TEST(StagedRow, aChangeWhilePausedIsDrawnAgainAndShownWhereTheRowStands) {
    QTemporaryDir dir;
    // A 300 x 28 movie.
    static const char kMovie[] = "\x46\x57\x53\x0a\x1c\x00\x00\x00\x80\x00\x00\xbb\x80\x00\x00\x11"
                                 "\x80\x00\x18\x01\x00\x43\x02\x20\xc0\x40\x00\x00";
    QFile file(dir.filePath(u"clip.swf"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kMovie, sizeof kMovie - 1);
    file.close();

    test::FakeRowStage stage; // outlives the panel that uses it
    QWidget view;
    view.resize(1000, 28);
    TickerPanel panel(&view);
    panel.setLabelStyle(QFont(u"DejaVu Sans"_s), Qt::white);
    panel.addLabel(0, u"Heavy rain in the garden district"_s, 0);
    auto* movie = new MovieItem(&panel);
    movie->setMovie(file.fileName());
    movie->move(400, 0);
    panel.addMovie(0, movie);
    panel.setPanelWidth(700);
    ASSERT_TRUE(panel.useStage(&stage));
    panel.setLeft(120);
    QCoreApplication::processEvents();

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"headline highlighted", [&] { panel.setHighlighted(0); }},
        {"highlight gone", [&] { panel.setHighlighted(-1); }},
        {"movie plays", [&] { movie->Play(); }},
        {"movie stops", [&] { movie->StopPlay(); }},
    };
    for (const auto& [what, change] : changes) {
        const int invalidations = stage.invalidations;
        const int presents = stage.presents;
        change();
        QCoreApplication::processEvents();
        EXPECT_GT(stage.invalidations, invalidations) << what;
        EXPECT_EQ(stage.presents, presents + 1) << what;
        EXPECT_EQ(stage.currentShift, 120) << what;
    }
}

} // namespace
