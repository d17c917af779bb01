#include "feeds/AdsReader.h"

#include "feeds/FeedLimits.h"
#include "feeds/FeedText.h"
#include "platform/Log.h"

namespace zavnews::AdsReader {

using namespace Qt::StringLiterals;
using FeedText::trimBlanks;

namespace {

AdItem readFull(const XmlNode& node, FeedSource source, const QString& liveBase) {
    AdItem ad;
    ad.description = trimBlanks(node.childText("description"));
    ad.redirectAd = trimBlanks(node.childText("redirect-ad"));
    ad.link = trimBlanks(node.childText("link"));
    ad.subexp = trimBlanks(node.childText("subexp"));
    ad.subexpText = trimBlanks(node.childText("subexp-text"));
    ad.subexpWidth = trimBlanks(node.childText("subexp-width"));
    ad.subexpHeight = trimBlanks(node.childText("subexp-height"));
    ad.subexpLink = trimBlanks(node.childText("subexp-link"));
    ad.redirectSubexp = trimBlanks(node.childText("redirect-subexp"));
    ad.order = FeedText::orderValue(trimBlanks(node.childText("order")));
    ad.logoBefore = node.childText("quarranews-logo-before");
    ad.logoAfter = node.childText("quarranews-logo-after");
    if (source == FeedSource::Live) {
        ad.link = FeedText::absoluteAdAddress(ad.link, liveBase);
        ad.subexp = FeedText::absoluteAdAddress(ad.subexp, liveBase);
    }
    return ad;
}

AdItem readDemo(const XmlNode& node) {
    AdItem ad;
    ad.description = node.childText("description");
    ad.link = node.childText("link");
    ad.order = FeedText::orderValue(trimBlanks(node.childText("order")));
    ad.logoBefore = node.childText("quarranews-logo-before");
    ad.logoAfter = node.childText("quarranews-logo-after");
    return ad;
}

} // namespace

std::optional<QList<AdItem>> readItems(const XmlDocument& document, FeedSource source, const QString& liveBase) {
    const XmlNode channel = document.documentElement().firstChild();
    XmlNode node = channel.child("item");
    if (node.isNull())
        return std::nullopt;
    QList<AdItem> items;
    for (; !node.isNull(); node = node.nextSibling()) {
        if (items.size() == FeedLimits::kMostItems) {
            qCWarning(lcFeeds) << "ads feed holds more than" << FeedLimits::kMostItems << "items: the rest are dropped";
            break;
        }
        items.append(source == FeedSource::Demo ? readDemo(node) : readFull(node, source, liveBase));
    }
    return items;
}

FeedStatus readAdsDocument(const XmlDocument& document, FeedSource source, const QString& liveBase,
                           const QString& imagesDir, AdList& list) {
    if (!document.isLoaded()) {
        qCWarning(lcFeeds) << "ads feed unreadable:" << document.errorText();
        list.adCount = 0;
        return FeedStatus::Unreadable;
    }
    const XmlNode channel = document.documentElement().firstChild();
    const QString background = trimBlanks(channel.childText("background"));
    if (source == FeedSource::Live)
        list.adBackground = FeedText::absoluteAdAddress(background, liveBase);
    else if (source == FeedSource::Cache)
        list.cachedBackgroundPath = imagesDir + FeedText::fileNameOfAddress(background);

    std::optional<QList<AdItem>> items = readItems(document, source, liveBase);
    if (!items) {
        qCInfo(lcFeeds) << "ads feed has no item";
        list.adCount = 0;
        return FeedStatus::NoItems;
    }
    list.adItems = std::move(*items);
    list.adCount = static_cast<int>(list.adItems.size());
    for (const AdItem& ad : std::as_const(list.adItems))
        if (ad.order <= 0 || FeedText::isNoAnyCase(ad.link))
            qCInfo(lcFeeds) << "ad not placed (order" << ad.order << "link" << ad.link << ")";
    qCInfo(lcFeeds) << "ads feed read:" << list.adCount << "items";
    return FeedStatus::Items;
}

} // namespace zavnews::AdsReader
