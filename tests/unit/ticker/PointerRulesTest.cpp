/*
 * Checks the pure rules behind pointer handling on the ticker strip. They cover how an address is
 * cut down to its site, which address heads a popup, where the popups and the clock go for each
 * docked edge, and the outlines that shape those windows. They also cover which row item lies
 * under the pointer, how many timer ticks can run before that changes, and how the expanded ad
 * view is planned. Each rule is a free function that takes plain values, so no window is built,
 * and table cases print their input when they fail.
 */
#include "ticker/ExpandedFill.h"
#include "ticker/PopupRules.h"
#include "ticker/RowHitTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

TEST(PointerRules, siteOfAddressKeepsSchemeAndHost) {
    const struct {
        QString address;
        QString site;
    } cases[] = {
        {u""_s, u""_s},
        {u"http://news.example.com/world/1.html"_s, u"http://news.example.com"_s},
        {u"https://www.example.org"_s, u"https://www.example.org"_s},
        {u"HTTP://Example.COM/a?b=c.d"_s, u"HTTP://Example.COM"_s},
        // Without a dot: the text up to the first slash, here the scheme and its colon.
        {u"http://localhost/item"_s, u"http:"_s},
        {u"plainword"_s, u"plainword"_s},
        // The first dot may sit in the path when the host has none.
        {u"http://host/a.b/c"_s, u"http://host/a.b"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(siteOfAddress(c.address), c.site) << c.address.toStdString();
}

TEST(PointerRules, headingComesFromAWebCreatorElseTheLink) {
    const QString link = u"http://site.example.com/story"_s;
    // The service's own contact address is rejected in both its stored form and upper case, so the
    // comparison ignores case.
    const QString contact = QString::fromUtf16(kServiceContactEmail);
    const struct {
        QString creator;
        QString expected;
    } cases[] = {
        {u"HTTPS://Agency.Example.net/feed"_s, u"HTTPS://Agency.Example.net/feed"_s},
        {u"  http://wire.example.com/x  "_s, u"http://wire.example.com/x"_s},
        {u""_s, link},
        {u"   "_s, link},
        {u"Reuters"_s, link},
        {contact, link},
        {contact.toUpper(), link},
        {u"mailto:someone@example.com"_s, link},
    };
    for (const auto& c : cases) {
        NewsItem item;
        item.link = link;
        item.creator = c.creator;
        EXPECT_EQ(headingAddress(item), c.expected) << c.creator.toStdString();
    }
    NewsItem agency;
    agency.creator = u"HTTP://Agency.example.net/feed"_s;
    agency.link = link;
    // Chaining the two rules gives the site a popup heading names: the agency's host, with the
    // creator's case kept.
    EXPECT_EQ(siteOfAddress(headingAddress(agency)), u"HTTP://Agency.example.net"_s);
}

TEST(PointerRules, popupsArePlacedByTheDockedEdge) {
    // The description popup is centred on the pointer as x = 500 − 150 = 350. Docked at the
    // bottom, it sits above the strip top at y = 1000 − 110 = 890, and docked at the top it starts
    // below the default 30-pixel strip.
    EXPECT_EQ(descriptionPopupTopLeft(u"Down"_s, 1000, 500), QPoint(350, 890));
    EXPECT_EQ(descriptionPopupTopLeft(u"Up"_s, 0, 500), QPoint(350, 30));
    // Nothing clamps the popup to the screen, so a pointer at x 20 puts its left edge at 20 − 150
    // = −130.
    EXPECT_EQ(descriptionPopupTopLeft(u"Up"_s, 0, 20), QPoint(-130, 30));
    EXPECT_EQ(descriptionPopupTopLeft(u""_s, 0, 500), std::nullopt);
    // Edge names are matched exactly and case-sensitively, and any unknown name gives no position.
    EXPECT_EQ(descriptionPopupTopLeft(u"up"_s, 0, 500), std::nullopt);

    // Centred on the pointer, half the width rounded toward zero.
    EXPECT_EQ(centredPopupTopLeft(u"Up"_s, 0, 500, QSize(421, 260)), QPoint(290, 30));
    // Half of 421 is 210 after truncation, so x = 500 − 210 = 290; docked at the bottom, y = 1000
    // − 260 = 740.
    EXPECT_EQ(centredPopupTopLeft(u"Down"_s, 1000, 500, QSize(420, 260)), QPoint(290, 740));
    EXPECT_EQ(centredPopupTopLeft(u"Float"_s, 1000, 500, QSize(420, 260)), std::nullopt);
    // Below a strip a larger font made taller, they begin where it ends; above one, nothing moves.
    EXPECT_EQ(descriptionPopupTopLeft(u"Up"_s, 0, 500, 36), QPoint(350, 36));
    // Only the top edge depends on the strip height, because a popup above a bottom strip is
    // placed from the strip's top.
    EXPECT_EQ(descriptionPopupTopLeft(u"Down"_s, 1000, 500, 36), QPoint(350, 890));
    EXPECT_EQ(centredPopupTopLeft(u"Up"_s, 0, 500, QSize(420, 260), 36), QPoint(290, 36));
    EXPECT_EQ(centredPopupTopLeft(u"Down"_s, 1000, 500, QSize(420, 260), 36), QPoint(290, 740));

    // The clock hugs the strip's right end: x = 0 + 1280 − 130 = 1150. It sits below a top strip
    // (y 30) or above a bottom one (690 − 121 = 569).
    EXPECT_EQ(clockTopLeft(u"Up"_s, 0, 0, 1280, QSize(130, 121)), QPoint(1150, 30));
    EXPECT_EQ(clockTopLeft(u"Down"_s, 0, 690, 1280, QSize(130, 121)), QPoint(1150, 569));
    // A strip made taller by a large font: the clock still begins where it ends.
    EXPECT_EQ(clockTopLeft(u"Up"_s, 0, 0, 1280, QSize(130, 121), 36), QPoint(1150, 36));
    // A strip on a second screen: the clock stays at that strip's right end.
    EXPECT_EQ(clockTopLeft(u"Up"_s, 1920, 0, 1280, QSize(130, 121)), QPoint(3070, 30));
}

TEST(PointerRules, descriptionOutlinePointsAtTheStrip) {
    // The top outline is a 300-wide body with rounded corners and a triangle at x 150 pointing up
    // at the strip.
    const QRegion up = descriptionOutline(u"Up"_s);
    EXPECT_TRUE(up.contains(QPoint(150, 2))) << "near the triangle's point";
    EXPECT_TRUE(up.contains(QPoint(150, 60)));
    EXPECT_TRUE(up.contains(QPoint(299, 65)));
    EXPECT_FALSE(up.contains(QPoint(130, 2))) << "beside the point";
    EXPECT_FALSE(up.contains(QPoint(1, 21))) << "the rounded corner";
    EXPECT_FALSE(up.contains(QPoint(300, 65)));
    EXPECT_FALSE(up.contains(QPoint(150, 111)));
    // Points past x 299 fall outside even though the window itself is wider, so only the outline
    // takes clicks and paint.
    EXPECT_FALSE(up.contains(QPoint(320, 60))) << "the window is wider than its outline";

    const QRegion down = descriptionOutline(u"Down"_s);
    EXPECT_TRUE(down.contains(QPoint(150, 107))) << "near the triangle's point";
    EXPECT_TRUE(down.contains(QPoint(150, 2)));
    EXPECT_FALSE(down.contains(QPoint(150, 112)));
    EXPECT_FALSE(down.contains(QPoint(135, 105))) << "beside the point";
    EXPECT_FALSE(down.contains(QPoint(0, 0))) << "the rounded corner";

    // Only "Up" and "Down" have an outline; any other edge gives an empty region.
    EXPECT_TRUE(descriptionOutline(u"Left"_s).isEmpty());
}

TEST(PointerRules, bubbleOutlineFollowsTheWindowSize) {
    // 420 x 260 at the top: the point at (210, 0), corners 25 x 150.
    const QRegion up = bubbleOutline(u"Up"_s, 420, 260);
    EXPECT_TRUE(up.contains(QPoint(210, 2)));
    EXPECT_FALSE(up.contains(QPoint(195, 2)));
    EXPECT_TRUE(up.contains(QPoint(210, 259)));
    // Rows run from 0 to height − 1, so y 260 lies just outside a 260-high outline.
    EXPECT_FALSE(up.contains(QPoint(210, 260)));
    EXPECT_TRUE(up.contains(QPoint(6, 140))) << "the corners' ellipse is 150 high: the side is straight here";
    EXPECT_FALSE(up.contains(QPoint(1, 22))) << "inside the corner's curve";
    EXPECT_FALSE(up.contains(QPoint(1, 258)));
    // The point's own tip is a line of no width: the outline starts at the row below it.
    EXPECT_EQ(up.boundingRect(), QRect(0, 1, 420, 259));

    const QRegion down = bubbleOutline(u"Down"_s, 420, 260);
    EXPECT_TRUE(down.contains(QPoint(210, 257)));
    EXPECT_FALSE(down.contains(QPoint(195, 257)));
    EXPECT_TRUE(down.contains(QPoint(210, 2)));
    EXPECT_FALSE(down.contains(QPoint(1, 1)));
    EXPECT_EQ(down.boundingRect().top(), 0);

    // Narrower than 120 the corner formula goes below nothing: square corners, not a broken shape.
    const QRegion narrow = bubbleOutline(u"Up"_s, 100, 120);
    EXPECT_TRUE(narrow.contains(QPoint(0, 20)));
    EXPECT_TRUE(narrow.contains(QPoint(99, 119)));
    // As with the popup positions, an unknown edge gives an empty region rather than a default
    // shape.
    EXPECT_TRUE(bubbleOutline(u""_s, 420, 260).isEmpty());

    // A 130 × 121 box with 20-pixel rounding cuts its corner pixels but keeps the middles of its
    // edges.
    const QRegion rounded = roundedOutline(130, 121, 20);
    EXPECT_FALSE(rounded.contains(QPoint(0, 0)));
    EXPECT_TRUE(rounded.contains(QPoint(65, 0)));
    EXPECT_TRUE(rounded.contains(QPoint(129, 60)));
    EXPECT_FALSE(rounded.contains(QPoint(129, 120)));
}

namespace {

// Builds a row with a gap of 30 between items, where the picture is also inset vertically, so hit
// tests must check both axes.
std::vector<TickerItem> row() {
    // A headline at 0..99, a picture at 130..229 that is 20 high, a headline at 260..359.
    std::vector<TickerItem> items(3);
    items[0].geometry = QRect(0, 0, 100, 28);
    items[1].kind = TickerItem::Kind::AdPicture;
    items[1].geometry = QRect(130, 4, 100, 20);
    items[2].geometry = QRect(260, 0, 100, 28);
    return items;
}

} // namespace

// itemAtShift moves the pointer back by the row's shift and returns the index of the item whose
// rectangle holds it, or −1. With shift 400 the pointer at 530 lands at 130 on the picture, but y
// 2 is above its top at 4. Right and bottom edges are exclusive, so x 100 misses item 0.
TEST(PointerRules, theItemUnderThePointerIsFoundAtTheRowsShift) {
    const std::vector<TickerItem> items = row();
    const struct {
        int shift;
        QPoint pointer;
        int item;
    } cases[] = {
        {0, {50, 10}, 0},    {0, {100, 10}, -1},  {0, {99, 10}, 0},    {500, {50, 10}, -1}, {-400, {10, 10}, -1},
        {-300, {10, 10}, 2}, {400, {530, 10}, 1}, {400, {530, 2}, -1}, {-130, {0, 23}, 1},  {-130, {0, 24}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(itemAtShift(items, c.shift, c.pointer), c.item) << c.shift << " " << c.pointer.x();

    // Moving left 2 px a tick under a pointer at 50: the headline's right edge (99) reaches the
    // pointer after 25 ticks; 24 may run ahead, the 25th is seen.
    EXPECT_EQ(ticksBeforeItemChanges(items, 0, {50, 10}, -2, 40), 24);
    // Moving right under a pointer in the gap: the picture's right edge (229) comes under it at
    // the fifth tick.
    EXPECT_EQ(ticksBeforeItemChanges(items, -200, {50, 10}, 5, 40), 4);
    // The result never exceeds the tick limit passed in, here 1 even though four ticks would be
    // safe.
    EXPECT_EQ(ticksBeforeItemChanges(items, -200, {50, 10}, 5, 1), 1);
    EXPECT_EQ(ticksBeforeItemChanges(items, -1000, {50, 10}, -2, 40), 40) << "nothing near: the full stretch";
    // A row that does not move can never change the item, so the full limit comes back.
    EXPECT_EQ(ticksBeforeItemChanges(items, 0, {50, 10}, 0, 40), 40);
    // A step of 60 carries the pointer from 50 to 110, past the headline's right edge within one
    // tick, so no tick is safe.
    EXPECT_EQ(ticksBeforeItemChanges(items, 0, {50, 10}, -60, 40), 0);
}

namespace {

// Builds a default input: top edge, file present, a 200 × 100 picture, a 64 × 48 placeholder and a
// caption 14 high. Each case then overrides only the parts it tests.
ExpandedFillInput fillInput(const QString& subexp, const QString& w = {}, const QString& h = {}) {
    ExpandedFillInput in;
    in.ad.subexp = subexp;
    in.ad.subexpWidth = w;
    in.ad.subexpHeight = h;
    in.ad.subexpLink = u"http://shop.example.com"_s;
    in.ad.redirectSubexp = u"http://srv.example.com/r?ad=1"_s;
    in.imagesDir = u"/data/images/"_s;
    in.dockedEdge = u"Up"_s;
    in.fileExists = true;
    in.pictureSize = QSize(200, 100);
    in.placeholderSize = QSize(64, 48);
    in.captionHeight = 14;
    return in;
}

} // namespace

// planExpandedFill picks the view from a case-sensitive extension. A picture is stretched only
// when both sizes parse as numbers, and otherwise it keeps its own size. A movie uses the given
// sizes or falls back to 400 × 200. Other files leave the view unchanged.
TEST(PointerRules, expandedViewFillingCases) {
    using View = ExpandedFill::View;
    const struct {
        const char* name;
        ExpandedFillInput in;
        View view;
        bool stretch;
        QSize content;
    } cases[] = {
        {"picture, both sizes",
         fillInput(u"http://x/pics/big.jpg"_s, u"300"_s, u"150"_s),
         View::Picture,
         true,
         {300, 150}},
        {"picture, one size only", fillInput(u"http://x/big.gif"_s, u"300"_s, u""_s), View::Picture, false, {200, 100}},
        {"picture, size not a number", fillInput(u"big.bmp"_s, u"wide"_s, u"150"_s), View::Picture, false, {200, 100}},
        {"movie, both sizes", fillInput(u"http://x/ad.swf"_s, u"320"_s, u"240"_s), View::Movie, false, {320, 240}},
        {"movie, no sizes", fillInput(u"http://x/ad.swf"_s), View::Movie, false, {400, 200}},
        {"another kind of file", fillInput(u"http://x/page.html"_s), View::Unchanged, false, {}},
        {"capital extension", fillInput(u"http://x/BIG.JPG"_s), View::Unchanged, false, {}},
    };
    for (const auto& c : cases) {
        const ExpandedFill fill = planExpandedFill(c.in);
        EXPECT_EQ(fill.view, c.view) << c.name;
        EXPECT_EQ(fill.stretch, c.stretch) << c.name;
        EXPECT_EQ(fill.contentSize, c.content) << c.name;
        if (c.view != View::Unchanged) {
            // The window adds a margin of 20 across and 60 down, so 300 × 150 content makes a 320
            // × 210 window.
            EXPECT_EQ(fill.windowSize, c.content + QSize(20, 60)) << c.name;
            // On the top edge the content starts below the caption: x 10, y 14 + 30 = 44.
            EXPECT_EQ(fill.contentPos, QPoint(10, 14 + 30)) << c.name;
        }
        // Every case expects the same caption top, so on the top edge it does not depend on which
        // view is chosen.
        EXPECT_EQ(fill.captionTop, 25) << c.name;
    }
    // The local file is the images folder plus the part of the address after its last slash.
    EXPECT_EQ(planExpandedFill(fillInput(u"http://x/pics/big.jpg"_s)).file, u"/data/images/big.jpg"_s);

    // Missing files show the placeholder at its own size, or stretched to the sizes given.
    ExpandedFillInput missing = fillInput(u"http://x/big.jpg"_s);
    missing.fileExists = false;
    EXPECT_EQ(planExpandedFill(missing).view, View::Placeholder);
    EXPECT_EQ(planExpandedFill(missing).contentSize, QSize(64, 48));
    missing.ad.subexpWidth = u"300"_s;
    missing.ad.subexpHeight = u"150"_s;
    EXPECT_EQ(planExpandedFill(missing).contentSize, QSize(300, 150));
    ExpandedFillInput missingMovie = fillInput(u"http://x/ad.swf"_s, u"320"_s, u"240"_s);
    missingMovie.fileExists = false;
    missingMovie.dockedEdge = u"Down"_s;
    const ExpandedFill placeholder = planExpandedFill(missingMovie);
    EXPECT_EQ(placeholder.view, View::Placeholder);
    // A missing movie keeps the placeholder's own 64 × 48 size despite its given sizes: 64 + 20 =
    // 84 and 48 + 60 = 108. A missing picture, by contrast, was stretched to its given sizes.
    EXPECT_EQ(placeholder.windowSize, QSize(84, 108));
    EXPECT_EQ(placeholder.contentPos, QPoint(10, 24));
    EXPECT_EQ(placeholder.captionTop, 5);
    EXPECT_TRUE(placeholder.link.isEmpty()) << "no other ad's address under a placeholder";

    // The link prefers the tracking address; the hint is the shop's own.
    ExpandedFillInput links = fillInput(u"a.gif"_s);
    EXPECT_EQ(planExpandedFill(links).link, u"http://srv.example.com/r?ad=1"_s);
    EXPECT_EQ(planExpandedFill(links).hint, u"http://shop.example.com"_s);
    // "no" marks an absent address, so the link falls back to the shop address; when both are
    // "no", link and hint are empty.
    links.ad.redirectSubexp = u"no"_s;
    EXPECT_EQ(planExpandedFill(links).link, u"http://shop.example.com"_s);
    links.ad.subexpLink = u"no"_s;
    EXPECT_TRUE(planExpandedFill(links).link.isEmpty());
    EXPECT_TRUE(planExpandedFill(links).hint.isEmpty());

    // An ad has an expanded view only when its file name is neither empty nor "no".
    AdItem ad;
    EXPECT_FALSE(hasExpandedView(ad));
    ad.subexp = u"no"_s;
    EXPECT_FALSE(hasExpandedView(ad));
    ad.subexp = u"x.jpg"_s;
    EXPECT_TRUE(hasExpandedView(ad));
}
