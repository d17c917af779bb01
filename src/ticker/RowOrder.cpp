/*
 * Turns feed directions, headline counts and ad orders into the slots the row is built from, and
 * keeps small layout rules for pictures, logos and ad files. An ad of order n follows the n-th
 * headline, and orders past the last headline trail after all headlines. An ad whose link is "no"
 * in any case is never placed.
 */
#include "RowOrder.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

bool placeable(const AdItem& ad) { return ad.link.compare(u"no"_s, Qt::CaseInsensitive) != 0; }

// The clamp makes a negative adCount count no ads, and stops one above the list's size from
// indexing past its end.
int countedAds(const AdList& ads) { return std::clamp(ads.adCount, 0, int(ads.adItems.size())); }

RowSlot label(int i) { return {RowSlot::Kind::Label, i}; }
RowSlot ad(int j) { return {RowSlot::Kind::Ad, j}; }

// The distinct trailing orders, ascending; each is visited once so an ad is never placed twice.
QList<int> trailingOrders(int newsCount, const AdList& ads) {
    QList<int> orders;
    for (int j = 0; j < countedAds(ads); ++j) {
        if (ads.adItems[j].order > newsCount && ads.adItems[j].order > 0)
            orders << ads.adItems[j].order;
    }
    std::sort(orders.begin(), orders.end());
    orders.erase(std::unique(orders.begin(), orders.end()), orders.end());
    return orders;
}

void appendAdsWithOrder(QList<RowSlot>& row, const AdList& ads, int order, bool highestFirst) {
    const int n = countedAds(ads);
    for (int k = 0; k < n; ++k) {
        // Going from the end puts ads of the same order in reverse array order.
        const int j = highestFirst ? n - 1 - k : k;
        if (ads.adItems[j].order == order && placeable(ads.adItems[j]))
            row << ad(j);
    }
}

} // namespace

RowDirection rowDirectionOfCategory(const QString& categoryDirection) {
    if (categoryDirection == u"rtol"_s)
        return RowDirection::RightToLeft;
    if (categoryDirection == u"ltor"_s)
        return RowDirection::LeftToRight;
    return RowDirection::None;
}

RowDirection rowDirectionOfScroll(const QString& direction) {
    if (direction == u"R to L"_s)
        return RowDirection::RightToLeft;
    if (direction == u"L to R"_s)
        return RowDirection::LeftToRight;
    return RowDirection::None;
}

QList<RowSlot> rowOrder(RowDirection direction, int newsCount, const AdList& ads) {
    QList<RowSlot> row;
    if (direction == RowDirection::None)
        return row;
    const QList<int> trailing = trailingOrders(newsCount, ads);
    // Example: with two headlines and ads 0, 1 and 2 of orders 1, 1 and 5, right to left gives
    // EndFrame, label 0, ad 0, ad 1, label 1, ad 2, BeginFrame. Left to right gives EndFrame, ad
    // 2, label 1, ad 1, ad 0, label 0, BeginFrame.
    row << RowSlot{RowSlot::Kind::EndFrame, -1};
    if (direction == RowDirection::RightToLeft) {
        for (int i = 0; i < newsCount; ++i) {
            row << label(i);
            appendAdsWithOrder(row, ads, i + 1, false);
        }
        for (int order : trailing)
            appendAdsWithOrder(row, ads, order, false);
    } else {
        for (auto it = trailing.crbegin(); it != trailing.crend(); ++it)
            appendAdsWithOrder(row, ads, *it, false);
        for (int i = newsCount - 1; i >= 0; --i) {
            appendAdsWithOrder(row, ads, i + 1, true);
            row << label(i);
        }
    }
    row << RowSlot{RowSlot::Kind::BeginFrame, -1};
    return row;
}

QList<RowSlot> demoRowOrder(int newsCount, const AdList& ads) {
    QList<RowSlot> row;
    if (newsCount <= 0)
        return row;
    for (int i = 0; i < newsCount; ++i) {
        row << label(i);
        appendAdsWithOrder(row, ads, i + 1, false);
    }
    for (int j = 0; j < countedAds(ads); ++j) {
        // Trailing ads follow in array order here, rather than grouped by ascending order as in
        // rowOrder.
        if (ads.adItems[j].order > newsCount && placeable(ads.adItems[j]))
            row << ad(j);
    }
    return row;
}

bool removeTrailingGap(RowDirection direction, bool beginFramePlaced) {
    return direction != RowDirection::None && !beginFramePlaced;
}

int centredTop(int panelHeight, int pictureHeight) {
    const int d = panelHeight - pictureHeight;
    // Example: with a 30-high panel, a picture 29 or 30 high sits at 0, a 20-high one at 10 / 2 =
    // 5, and a 33-high one at -3 / 2 = -1.
    if (d == 0 || d == 1)
        return 0;
    return d / 2; // C++ division rounds toward zero, as wanted for pictures taller than the panel
}

LogoSides logoSides(RowDirection direction, const QString& logoBefore, const QString& logoAfter) {
    const bool before = logoBefore.toLower() == u"yes"_s;
    const bool after = logoAfter.toLower() == u"yes"_s;
    switch (direction) {
    case RowDirection::RightToLeft: return {before, after};
    // A left-to-right row is mirrored, so the before and after flags swap sides.
    case RowDirection::LeftToRight: return {after, before};
    case RowDirection::None: break;
    }
    return {};
}

AdFileKind adFileKind(const QString& fileName) {
    // The check uses contains, not a suffix test: ".jpg" anywhere in the name counts, and a name
    // holding both a picture extension and ".swf" is taken as a picture.
    for (const QString& ext : {u".gif"_s, u".jpg"_s, u".jpeg"_s, u".bmp"_s}) {
        if (fileName.contains(ext))
            return AdFileKind::Picture;
    }
    if (fileName.contains(u".swf"_s))
        return AdFileKind::Movie;
    return AdFileKind::None;
}

} // namespace zavnews
