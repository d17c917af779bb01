/*
 * Checks how a ticker row is ordered and laid out. The order runs from an end frame through
 * headlines with their ads to a begin frame, mirrored for left-to-right rows, with a frameless
 * demo variant. The tests also cover dropping the trailing gap, centring pictures vertically,
 * which sides take logos, and how ad files are recognised by name. Rows are written as short text
 * such as "E L0 A0 B" so a failure reads as the row itself.
 */
#include "ticker/RowOrder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

using K = RowSlot::Kind;

// Each pair becomes one ad with that order and link, and adCount is set to the list's size; tests
// change it later to check clamping.
AdList adsWithOrders(std::initializer_list<std::pair<int, QString>> orders) {
    AdList ads;
    for (const auto& [order, link] : orders) {
        AdItem ad;
        ad.order = order;
        ad.link = link;
        ads.adItems << ad;
    }
    ads.adCount = int(ads.adItems.size());
    return ads;
}

// Writes a row as "E L0 A1 ... B" so failures read like the row itself.
QString text(const QList<RowSlot>& row) {
    QStringList parts;
    for (const RowSlot& s : row) {
        switch (s.kind) {
        case K::EndFrame: parts << u"E"_s; break;
        case K::BeginFrame: parts << u"B"_s; break;
        case K::Label: parts << u"L"_s + QString::number(s.index); break;
        case K::Ad: parts << u"A"_s + QString::number(s.index); break;
        }
    }
    return parts.join(u' ');
}

} // namespace

// In a right-to-left row, an ad of order n follows headline n − 1. Orders past the last headline
// trail after all headlines, sorted by value with list order kept within a value. A left-to-right
// row is the mirror image. Links of "no" in any case and orders of 0 or below are skipped, but an
// empty link keeps its slot.
TEST(RowOrder, headlinesAdsAndTrailingAdsInBothDirections) {
    const QString pic = u"http://x/a.gif"_s;
    const struct {
        const char* name;
        RowDirection direction;
        int newsCount;
        AdList ads;
        QString expected;
    } cases[] = {
        {"no ads", RowDirection::RightToLeft, 2, {}, u"E L0 L1 B"_s},
        {"no ads, ltor", RowDirection::LeftToRight, 2, {}, u"E L1 L0 B"_s},
        {"order 1 follows label 0", RowDirection::RightToLeft, 2, adsWithOrders({{1, pic}}), u"E L0 A0 L1 B"_s},
        {"order 1 precedes label 0", RowDirection::LeftToRight, 2, adsWithOrders({{1, pic}}), u"E L1 A0 L0 B"_s},
        {"two ads on one headline, ltor highest index first", RowDirection::LeftToRight, 1,
         adsWithOrders({{1, pic}, {1, pic}}), u"E A1 A0 L0 B"_s},
        {"trailing 9, 7, 7 once each, ascending", RowDirection::RightToLeft, 4,
         adsWithOrders({{9, pic}, {7, pic}, {7, pic}}), u"E L0 L1 L2 L3 A1 A2 A0 B"_s},
        {"trailing descending by value, array order within a value", RowDirection::LeftToRight, 4,
         adsWithOrders({{9, pic}, {7, pic}, {7, pic}}), u"E A0 A1 A2 L3 L2 L1 L0 B"_s},
        {"link no in any case and order 0 are never placed", RowDirection::RightToLeft, 1,
         adsWithOrders({{1, u"No"_s}, {0, pic}, {5, u"NO"_s}, {-2, pic}}), u"E L0 B"_s},
        {"an empty link keeps its slot (its logos still count)", RowDirection::RightToLeft, 1,
         adsWithOrders({{1, QString()}}), u"E L0 A0 B"_s},
        {"other direction builds nothing", RowDirection::None, 3, adsWithOrders({{1, pic}}), QString()},
    };
    // A direction of None yields an empty row, which prints as an empty string.
    for (const auto& c : cases)
        EXPECT_EQ(text(rowOrder(c.direction, c.newsCount, c.ads)), c.expected) << c.name;
}

// Only the first adCount ads take part, capped at the list's length.
TEST(RowOrder, onlyTheCountedAdsTakePart) {
    AdList ads = adsWithOrders({{1, u"a.gif"_s}, {1, u"b.gif"_s}});
    // With a count of 1, the second ad is ignored although it is still in the list.
    ads.adCount = 1; // a list kept from an earlier feed
    EXPECT_EQ(text(rowOrder(RowDirection::RightToLeft, 1, ads)), u"E L0 A0 B"_s);
    ads.adCount = 7; // more than the list holds
    EXPECT_EQ(text(rowOrder(RowDirection::RightToLeft, 1, ads)), u"E L0 A0 A1 B"_s);
}

// The demo row places ads of orders 1 to newsCount as usual. Higher orders then trail in list
// order (9 before 8), with no frames, and no headlines means an empty row.
TEST(RowOrder, demoRowKeepsArrayOrderForTrailingAdsAndHasNoFrames) {
    const AdList ads = adsWithOrders({{9, u"a.gif"_s}, {1, u"b.gif"_s}, {7, u"no"_s}, {8, u"c.gif"_s}});
    EXPECT_EQ(text(demoRowOrder(2, ads)), u"L0 A1 L1 A0 A3"_s);
    EXPECT_EQ(text(demoRowOrder(0, ads)), QString());
}

// The trailing gap goes only for a real direction whose row does not end on the begin frame.
TEST(RowOrder, trailingGapGoesWhenTheRowDoesNotCloseWithTheBeginFrame) {
    EXPECT_TRUE(removeTrailingGap(RowDirection::RightToLeft, false));
    EXPECT_TRUE(removeTrailingGap(RowDirection::LeftToRight, false));
    EXPECT_FALSE(removeTrailingGap(RowDirection::RightToLeft, true));
    EXPECT_FALSE(removeTrailingGap(RowDirection::LeftToRight, true));
    EXPECT_FALSE(removeTrailingGap(RowDirection::None, false));
}

// The top is (row − picture) / 2 truncated toward zero. For 21 that is 7 / 2 = 3, and for 29 it is
// −1 / 2 = 0, and pictures taller than the row get a negative top.
TEST(RowOrder, picturesAreCentredRoundingTowardZero) {
    const struct {
        int picture;
        int top;
    } cases[] = {{28, 0}, {27, 0}, {29, 0}, {20, 4}, {21, 3}, {30, -1}, {40, -6}, {0, 14}};
    for (const auto& c : cases)
        EXPECT_EQ(centredTop(28, c.picture), c.top) << c.picture;
}

// Right to left, the before flag sets the left logo and the after flag the right; left to right
// swaps them. "yes" matches in any case, but not with padding or shortened, and None shows no
// logos.
TEST(RowOrder, logoSidesFollowTheDirection) {
    const auto sides = [](RowDirection d, const char* before, const char* after) {
        const LogoSides s = logoSides(d, QString::fromLatin1(before), QString::fromLatin1(after));
        return std::pair{s.left, s.right};
    };
    EXPECT_EQ(sides(RowDirection::RightToLeft, "YES", "no"), std::pair(true, false));
    EXPECT_EQ(sides(RowDirection::LeftToRight, "yes", "no"), std::pair(false, true));
    EXPECT_EQ(sides(RowDirection::LeftToRight, "no", "Yes"), std::pair(true, false));
    EXPECT_EQ(sides(RowDirection::None, "yes", "yes"), std::pair(false, false));
    EXPECT_EQ(sides(RowDirection::RightToLeft, " yes", "y"), std::pair(false, false));
}

// The picture extensions are checked before the movie one, so "a.gif.swf" counts as a picture.
// Matching is case-sensitive and anywhere in the name, so ".GIF" and ".png" give None.
TEST(RowOrder, adFilesAreRecognisedByCaseSensitiveSubstring) {
    const struct {
        const char16_t* name;
        AdFileKind kind;
    } cases[] = {
        {u"a.gif", AdFileKind::Picture},     {u"a.jpeg", AdFileKind::Picture},    {u"a.bmp", AdFileKind::Picture},
        {u"a.gif.swf", AdFileKind::Picture}, {u"a.jpg?v=2", AdFileKind::Picture}, {u"a.swf", AdFileKind::Movie},
        {u"a.GIF", AdFileKind::None},        {u"a.png", AdFileKind::None},        {u"", AdFileKind::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(adFileKind(QString::fromUtf16(c.name)), c.kind) << QString::fromUtf16(c.name).toStdString();
}
