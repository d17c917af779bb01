/*
 * Drives ItemInteraction with Qt events sent straight to a TickerPanel, with fake popups, a fake
 * expanded ad view and a fake shell that records what it opens or refuses. Each test builds the
 * same row, then enters, moves, clicks or leaves at panel points and checks the row timer, the
 * headline description popup, the expanded ad view and the addresses handed to the shell. After
 * the row is moved with setLeft, recheck must be called before the interaction sees what now lies
 * under a resting pointer. After the pointer leaves an ad, checkBubbleLeft decides whether the
 * expanded view stays.
 */
#include "FakeShell.h"
#include "ticker/ExpandedAdView.h"
#include "ticker/ItemInteraction.h"
#include "ticker/ScrollTimer.h"
#include "ticker/StripPopups.h"
#include "ticker/HeadlinePopup.h"
#include "ticker/TickerPanel.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// Keeps the expanded view's state in plain fields the tests set and read: showing, pointerOver,
// the number of hides, each picture address filled in and the last placement.
class FakeExpandedView final : public ExpandedAdView {
public:
    bool isShowing() const override { return showing; }
    void hideAndStop() override {
        showing = false;
        ++stops;
    }
    void fillFrom(const AdItem& ad) override {
        filledWith << ad.subexp;
        showing = true;
    }
    // The expected placements derive from this size: half the width, 210, left of the pointer, and
    // the full height, 260, above the strip's top.
    QSize windowSize() const override { return QSize(420, 260); }
    void placeAt(QPoint topLeft) override { placedAt = topLeft; }
    bool holdsPointer() const override { return pointerOver; }

    bool showing = false;
    bool pointerOver = false;
    int stops = 0;
    QStringList filledWith;
    QPoint placedAt;
};

class FakePopups final : public StripPopups {
public:
    void hideEnergy() override { ++energyHides; }
    void hideClock() override { ++clockHides; }
    // Returns null until some call asks to create the view; from then on it returns the same view.
    // A test can therefore tell whether the interaction ever asked for one.
    ExpandedAdView* expandedView(bool create) override {
        if (create)
            made = true;
        return made ? &view : nullptr;
    }
    int energyHides = 0;
    int clockHides = 0;
    bool made = false;
    FakeExpandedView view;
};

// A strip docked at the bottom, its top at screen y 1000, with a row of a headline, an ad, a logo,
// a frame and a second headline; the row starts at the view's left edge.
class ItemInteractionTest : public testing::Test {
protected:
    // The strip's top-left on screen; global() adds it to panel points, so the panel is taken to
    // sit at the strip's origin.
    static constexpr QRect kStrip{0, 1000, 1000, 30};

    void SetUp() override {
        view.resize(1000, 28);
        NewsItem first;
        first.title = u"First headline"_s;
        first.description = u"What happened first."_s;
        first.pubDate = u"Sun, 13 Dec 2026 04:00:00 GMT"_s;
        first.link = u"http://news.example.com/first"_s;
        first.redirect = u"http://127.0.0.1/redirect?id=1"_s;
        first.creator = u"HTTP://Agency.example.net/wire"_s;
        NewsItem second;
        second.title = u"Second"_s;
        second.link = u"http://news.example.com/second"_s;
        news.newsItems = {first, second};
        news.newsCount = 2;
        // The first ad has a picture and both addresses. The second, tagged 1 and laid out at x
        // 590, has "no" in each field, so it has neither a view nor a click target.
        AdItem ad;
        ad.subexp = u"http://127.0.0.1/pics/big.jpg"_s;
        ad.redirectAd = u"http://127.0.0.1/ad?id=0"_s;
        ad.description = u"http://shop.example.com"_s;
        AdItem plain;
        plain.subexp = u"no"_s;
        plain.redirectAd = u"no"_s;
        plain.description = u"no"_s;
        ads.adItems = {ad, plain};
        ads.adCount = 2;

        QFont font(u"DejaVu Sans"_s);
        font.setPixelSize(14);
        panel.setLabelStyle(font, Qt::white);
        QImage picture(100, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // The pictures are 100 wide, so the items are separated by gaps: the ad spans 200 to 300,
        // the logo 330 to 430, the frame 460 to 560, the second ad 590 to 690, and the second
        // headline starts at 720.
        headline = panel.addLabel(0, news.newsItems[0].title, 0); // 0 .. ~120
        panel.addPicture(TickerItem::Kind::AdPicture, 0, picture, QPoint(200, 4));
        panel.addPicture(TickerItem::Kind::LogoPicture, -1, picture, QPoint(330, 4));
        panel.addPicture(TickerItem::Kind::FramePicture, 0, picture, QPoint(460, 4));
        panel.addPicture(TickerItem::Kind::AdPicture, 1, picture, QPoint(590, 4));
        panel.addLabel(1, news.newsItems[1].title, 720);
        panel.setPanelWidth(900);
        panel.setLeft(0);
        view.show(); // a row that is not shown is not set going again
        rowTimer.setInterval(25);
        rowTimer.start();
    }

    void send(QEvent& event) { QCoreApplication::sendEvent(&panel, &event); }
    QPoint global(QPoint at) const { return at + kStrip.topLeft(); }
    void moveTo(QPoint at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(at), QPointF(global(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        send(move);
    }
    void enterAt(QPoint at) {
        QEnterEvent enter{QPointF(at), QPointF(at), QPointF(global(at))};
        send(enter);
    }
    void leave() {
        QEvent leaving(QEvent::Leave);
        send(leaving);
    }
    void click(QPoint at) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(at), QPointF(global(at)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        send(press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(at), QPointF(global(at)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        send(release);
    }
    // The popup is created only when first needed, so a null pointer counts as not shown.
    bool descriptionShown() const { return interaction.description() && interaction.description()->isVisible(); }

    QWidget view;
    TickerPanel panel{&view};
    ScrollTimer rowTimer;
    NewsList news;
    AdList ads;
    test::FakeShell shell;
    FakePopups popups;
    QString logoLink = u"no"_s;
    int headline = -1;
    // Declared last so that every member it holds a reference to is built before it. The lambda
    // reads logoLink on each call, so a case can change the logo address after construction.
    ItemInteraction interaction{panel,
                                rowTimer,
                                news,
                                ads,
                                shell,
                                popups,
                                InteractionContext{[] { return u"Down"_s; }, [] { return kStrip; },
                                                   [this] { return logoLink; }}};
};

} // namespace

TEST_F(ItemInteractionTest, restingOnAHeadlinePausesAndShowsItsDescriptionLeavingResumes) {
    enterAt({50, 10});
    EXPECT_FALSE(rowTimer.isActive());
    ASSERT_TRUE(descriptionShown());
    HeadlinePopup& popup = *interaction.description();
    // The heading shows only the scheme and host of the creator address, with its capitals kept.
    EXPECT_EQ(popup.headingLabel->text(), u"HTTP://Agency.example.net"_s);
    EXPECT_EQ(popup.descriptionLabel->text(), u"What happened first."_s);
    EXPECT_EQ(popup.dateLabel->text(), u"Sun, 13 Dec 2026 04:00:00 GMT"_s);
    EXPECT_EQ(popup.pos(), QPoint(50 - 150, 890));
    EXPECT_EQ(popup.descriptionPanel->y(), 4);
    EXPECT_EQ(panel.highlighted(), headline);
    // Entering a headline hides the energy and clock popups once each.
    EXPECT_EQ(popups.energyHides, 1);
    EXPECT_EQ(popups.clockHides, 1);

    moveTo({90, 12});
    EXPECT_EQ(popup.pos(), QPoint(90 - 150, 890)) << "the popup follows the pointer";

    // The font colour changed in the settings meanwhile: leaving draws the headline in it.
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(14);
    panel.setLabelStyle(font, Qt::yellow);
    leave();
    EXPECT_TRUE(rowTimer.isActive());
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(panel.highlighted(), -1);
    // A black pixel left on the headline would mean the highlight box was still drawn. The yellow
    // count shows the label was redrawn in the style set while it was highlighted.
    const QImage shown = panel.grab(panel.items().at(std::size_t(headline)).geometry).toImage();
    int yellow = 0;
    int black = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            yellow += c.red() > 200 && c.green() > 200 && c.blue() < 80;
            black += c == Qt::black;
        }
    }
    EXPECT_GT(yellow, 20) << "the new colour";
    EXPECT_EQ(black, 0) << "no highlight box left";
}

TEST_F(ItemInteractionTest, theRowMovingUnderARestingPointerEntersAndLeavesItems) {
    const int width = panel.items().at(std::size_t(headline)).geometry.width();
    ASSERT_LT(width, 170);
    // The pointer sits 20 px past the headline's end, in the gap before the ad at 200.
    const QPoint resting(width + 20, 10); // in the gap after the headline
    enterAt(resting);
    EXPECT_TRUE(rowTimer.isActive());
    EXPECT_FALSE(descriptionShown());

    // Moving right, the headline's end comes under the pointer.
    panel.setLeft(30);
    interaction.recheck();
    EXPECT_FALSE(rowTimer.isActive()) << "a headline reaching a resting pointer stops the row";
    EXPECT_TRUE(descriptionShown());

    // Moved on (a click resumes it, say): the headline goes away and counts as left.
    rowTimer.start();
    // The row's left edge is now 25 px right of the pointer, so the headline no longer covers it.
    panel.setLeft(resting.x() + 25);
    interaction.recheck();
    EXPECT_FALSE(descriptionShown());
    EXPECT_TRUE(rowTimer.isActive());

    // Stretches run ahead of the GUI thread only until the item under the pointer changes: 2 px a
    // tick to the right, the headline's last column reaches the pointer at the 11th tick.
    panel.setLeft(0);
    interaction.recheck();
    // With the row at 0, the headline's last column is at width - 1 and the pointer at width + 20.
    // After n ticks of 2 px the column is at width - 1 + 2n, which reaches the pointer once n is
    // 11. So 10 ticks may run ahead, below the requested 40.
    EXPECT_EQ(interaction.pointer().runAheadLimit(2, 40), 10);
    leave();
    EXPECT_EQ(interaction.pointer().runAheadLimit(2, 40), 40) << "away from the strip nothing holds the row";
}

TEST_F(ItemInteractionTest, aNewLayoutUnderThePointerCountsAsLeavingTheOldItem) {
    enterAt({600, 10}); // the ad without a view
    // The tag is the item's index in the ad list, so the plain ad at 590 reports "1".
    EXPECT_EQ(interaction.hoveredItemTag(), u"1"_s);
    EXPECT_FALSE(rowTimer.isActive());
    panel.clearItems();
    interaction.recheck();
    EXPECT_TRUE(rowTimer.isActive());
    EXPECT_TRUE(interaction.hoveredItemTag().isEmpty()) << "the same tag in the new row is a new picture";
}

TEST_F(ItemInteractionTest, clicksOpenTheItemsAddress) {
    const struct {
        const char* name;
        QPoint at;
        QString logoLink;
        QStringList opened;
        bool resumed;
    } cases[] = {
        {"headline: the redirect", {50, 10}, u"no"_s, {u"http://127.0.0.1/redirect?id=1"_s}, true},
        {"headline without redirect: the link", {730, 10}, u"no"_s, {u"http://news.example.com/second"_s}, true},
        {"ad: redirectAd", {220, 10}, u"no"_s, {u"http://127.0.0.1/ad?id=0"_s}, true},
        {"ad without addresses", {600, 10}, u"no"_s, {}, false},
        {"logo with LogoLink NO", {340, 10}, u"NO"_s, {}, false},
        {"logo", {340, 10}, u"http://quarranews.example.com"_s, {u"http://quarranews.example.com"_s}, true},
        {"frame", {470, 10}, u"http://quarranews.example.com"_s, {}, false},
    };
    for (const auto& c : cases) {
        // Each case begins from the same state: no opened addresses, the pointer gone, the fake
        // view hidden because entering the first ad fills it, and the row running.
        shell.opened.clear();
        logoLink = c.logoLink;
        enterAt(c.at);
        EXPECT_FALSE(rowTimer.isActive()) << c.name;
        click(c.at);
        EXPECT_EQ(shell.opened, c.opened) << c.name;
        EXPECT_EQ(rowTimer.isActive(), c.resumed) << c.name;
        leave();
        popups.view.showing = false;
        rowTimer.start();
    }
    // A link that is no web address reaches nothing, and the click still resumes the row.
    for (const QString& hostile : {u"file:///home/user/photo.png"_s, u"/usr/bin/xterm"_s, u"smb://host/x"_s}) {
        // Each address is recorded as refused, and nothing is opened, either as a web address or
        // as a file.
        news.newsItems[1].link = hostile;
        shell.opened.clear();
        shell.refused.clear();
        enterAt({730, 10});
        click({730, 10});
        EXPECT_TRUE(shell.opened.isEmpty()) << hostile.toStdString();
        EXPECT_TRUE(shell.openedFiles.isEmpty()) << hostile.toStdString();
        EXPECT_EQ(shell.refused, QStringList{hostile});
        leave();
        rowTimer.start();
    }
    // The headline without either address does nothing.
    news.newsItems[1].link.clear();
    shell.opened.clear();
    enterAt({730, 10});
    click({730, 10});
    // With neither address there is nothing to open, and the row stays paused.
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_FALSE(rowTimer.isActive());
}

TEST_F(ItemInteractionTest, anAdsExpandedViewIsFilledOnceAndKeptWhileThePointerGoesToItAndBack) {
    enterAt({220, 10});
    EXPECT_FALSE(rowTimer.isActive());
    ASSERT_EQ(popups.view.filledWith, QStringList{u"http://127.0.0.1/pics/big.jpg"_s});
    // The view is placed centred on the pointer and directly above the strip.
    EXPECT_EQ(popups.view.placedAt, QPoint(220 - 210, 1000 - 260));
    moveTo({240, 12});
    EXPECT_EQ(popups.view.filledWith.size(), 1) << "further moves only place it";
    EXPECT_EQ(popups.view.placedAt, QPoint(240 - 210, 1000 - 260));

    // Into the bubble: the row stays paused; and back onto the ad: not filled again.
    leave();
    popups.view.pointerOver = true;
    // Leaving the ad alone does not resume the row. Once the pointer is over the bubble,
    // checkBubbleLeft keeps the row paused.
    interaction.checkBubbleLeft();
    EXPECT_FALSE(rowTimer.isActive());
    popups.view.pointerOver = false;
    enterAt({230, 10});
    interaction.checkBubbleLeft();
    EXPECT_EQ(popups.view.stops, 0) << "coming back does not hide it";
    EXPECT_EQ(popups.view.filledWith.size(), 1);
    EXPECT_FALSE(rowTimer.isActive());

    // An ad without an expanded view hides it.
    moveTo({600, 10});
    EXPECT_FALSE(popups.view.showing);
    EXPECT_EQ(popups.view.filledWith.size(), 1);

    // The fixed controls dismiss a showing bubble and resume the row.
    view.show();
    moveTo({220, 10});
    EXPECT_TRUE(popups.view.showing);
    // Hides the showing bubble and sets the row going again.
    interaction.dismissPopups(false, true, true);
    EXPECT_FALSE(popups.view.showing);
    EXPECT_TRUE(rowTimer.isActive());
}

// Where the pointer went once it left the ad decides: into the bubble or back onto the ad keeps
// it and the paused row; anywhere else hides it and the row moves again.
TEST_F(ItemInteractionTest, aBubbleLeftByAnotherWayThanItselfHidesAndTheRowResumes) {
    struct Case {
        const char* where;
        bool intoBubble;
        bool backOnAd;
        bool keeps;
    };
    const Case cases[] = {{"away", false, false, false}, {"into the bubble", true, false, true},
                          {"back onto the ad", false, true, true}};
    for (const Case& c : cases) {
        // Replaces the fake view with a new one so counts and placements do not carry over from
        // the previous case.
        popups.view = FakeExpandedView();
        enterAt({220, 10});
        ASSERT_TRUE(popups.view.showing) << c.where;
        leave();
        // Leaving the ad alone does not resume the row, because the pointer may be on its way to
        // the bubble.
        EXPECT_FALSE(rowTimer.isActive()) << c.where << ": the pointer may be on its way to the bubble";
        popups.view.pointerOver = c.intoBubble;
        if (c.backOnAd)
            enterAt({230, 10});
        interaction.checkBubbleLeft();
        EXPECT_EQ(popups.view.showing, c.keeps) << c.where;
        EXPECT_EQ(rowTimer.isActive(), !c.keeps) << c.where;
        popups.view.pointerOver = false;
        leave();
        // Whichever way the case went, leaving everything settles to a hidden bubble and a running
        // row.
        interaction.checkBubbleLeft();
        EXPECT_FALSE(popups.view.showing) << c.where << ", then away";
        EXPECT_TRUE(rowTimer.isActive()) << c.where << ", then away";
    }
}

TEST_F(ItemInteractionTest, aFramePausesTheRowWithoutAView) {
    enterAt({470, 10});
    EXPECT_FALSE(rowTimer.isActive());
    // The frame shares tag "0" with the first ad, but it never asks for an expanded view to be
    // created.
    EXPECT_EQ(interaction.hoveredItemTag(), u"0"_s);
    EXPECT_FALSE(popups.made);
    leave();
    EXPECT_TRUE(rowTimer.isActive());

    // A headline hover hides the bubble; a move over the top border hides the description.
    enterAt({50, 10});
    EXPECT_TRUE(descriptionShown());
    // A move over the strip's top border hides the description.
    interaction.pointerOnTopBorder();
    EXPECT_FALSE(descriptionShown());
}
