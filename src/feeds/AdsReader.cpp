/*
 * Reads an ads feed document into AdItem values and the window's AdList, with one set of rules per
 * source. Each item is read by readFull for live and cached feeds, or by readDemo for the demo
 * feed. Both go through AdText, which trims and caps each text and counts how many were cut.
 * readItems gathers the items up to the feed's item limit, and readAdsDocument adds the background
 * and the count and logs the ads that will not be placed.
 */
#include "feeds/AdsReader.h"

#include "feeds/FeedLimits.h"
#include "feeds/FeedText.h"
#include "platform/Log.h"

namespace zavnews::AdsReader {

using namespace Qt::StringLiterals;
using FeedText::trimBlanks;

namespace {

// One text of an ad, trimmed or as it stands, cut to its bound as it is read.
class AdText {
public:
    // The node is held by reference, so an AdText must not outlive the node it reads; each reader
    // here uses it only within one call.
    explicit AdText(const XmlNode& node) : m_node(node) {}
    QString line(const char* name) {
        return FeedText::capped(trimBlanks(m_node.childText(name)), FeedLimits::kLongestLine, &cuts);
    }
    QString address(const char* name) {
        return FeedText::capped(trimBlanks(m_node.childText(name)), FeedLimits::kLongestAddress, &cuts);
    }
    QString untrimmedLine(const char* name) {
        return FeedText::capped(m_node.childText(name), FeedLimits::kLongestLine, &cuts);
    }
    QString untrimmedAddress(const char* name) {
        return FeedText::capped(m_node.childText(name), FeedLimits::kLongestAddress, &cuts);
    }
    // cuts is passed by address to FeedText::capped for each text. The readers add it to a running
    // total so that one warning covers the whole feed.
    int cuts = 0;

private:
    const XmlNode& m_node;
};

AdItem readFull(const XmlNode& node, FeedSource source, const QString& liveBase, int& cuts) {
    AdText text(node);
    AdItem ad;
    ad.description = text.address("description");
    ad.redirectAd = text.address("redirect-ad");
    ad.link = text.address("link");
    ad.subexp = text.address("subexp");
    ad.subexpText = text.line("subexp-text");
    ad.subexpWidth = text.line("subexp-width");
    ad.subexpHeight = text.line("subexp-height");
    ad.subexpLink = text.address("subexp-link");
    ad.redirectSubexp = text.address("redirect-subexp");
    // order is read trimmed even in the demo reader, so blanks around the number do not affect it.
    ad.order = FeedText::orderValue(text.line("order"));
    ad.logoBefore = text.untrimmedLine("quarranews-logo-before");
    ad.logoAfter = text.untrimmedLine("quarranews-logo-after");
    // Only live feeds resolve link and subexp against liveBase; cached feeds keep the addresses as
    // read.
    if (source == FeedSource::Live) {
        ad.link = FeedText::absoluteAdAddress(ad.link, liveBase);
        ad.subexp = FeedText::absoluteAdAddress(ad.subexp, liveBase);
    }
    cuts += text.cuts;
    return ad;
}

AdItem readDemo(const XmlNode& node, int& cuts) {
    AdText text(node);
    AdItem ad;
    ad.description = text.untrimmedAddress("description");
    ad.link = text.untrimmedAddress("link");
    ad.order = FeedText::orderValue(text.line("order"));
    ad.logoBefore = text.untrimmedLine("quarranews-logo-before");
    ad.logoAfter = text.untrimmedLine("quarranews-logo-after");
    cuts += text.cuts;
    return ad;
}

} // namespace

std::optional<QList<AdItem>> readItems(const XmlDocument& document, FeedSource source, const QString& liveBase) {
    const XmlNode channel = document.documentElement().firstChild();
    // A channel with no item gives no result at all, which readAdsDocument reports as NoItems
    // rather than as an empty list.
    XmlNode node = channel.child("item");
    if (node.isNull())
        return std::nullopt;
    QList<AdItem> items;
    int cuts = 0;
    for (; !node.isNull(); node = node.nextSibling()) {
        // The check runs before each append, so at most kMostItems items are kept and the warning
        // is logged once.
        if (items.size() == FeedLimits::kMostItems) {
            qCWarning(lcFeeds) << "ads feed holds more than" << FeedLimits::kMostItems << "items: the rest are dropped";
            break;
        }
        items.append(source == FeedSource::Demo ? readDemo(node, cuts) : readFull(node, source, liveBase, cuts));
    }
    if (cuts > 0)
        qCWarning(lcFeeds) << "ads feed:" << cuts << "texts were longer than their bound and were cut";
    return items;
}

FeedStatus readAdsDocument(const XmlDocument& document, FeedSource source, const QString& liveBase,
                           const QString& imagesDir, AdList& list) {
    if (!document.isLoaded()) {
        qCWarning(lcFeeds) << "ads feed unreadable:" << document.errorText();
        // Only the count is reset here; the old adItems stay in the list.
        list.adCount = 0;
        return FeedStatus::Unreadable;
    }
    const XmlNode channel = document.documentElement().firstChild();
    // The background is read before the items, so even a feed without items updates adBackground
    // or cachedBackgroundPath. imagesDir is joined to the file name with no separator added.
    const QString background =
        FeedText::capped(trimBlanks(channel.childText("background")), FeedLimits::kLongestAddress);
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
    // Ads with an order of 0 or less, or a link of "no", stay in the list and in the count; they
    // are only logged here.
    for (const AdItem& ad : std::as_const(list.adItems))
        if (ad.order <= 0 || FeedText::isNoAnyCase(ad.link))
            qCInfo(lcFeeds) << "ad not placed (order" << ad.order << "link" << ad.link << ")";
    qCInfo(lcFeeds) << "ads feed read:" << list.adCount << "items";
    return FeedStatus::Items;
}

} // namespace zavnews::AdsReader
