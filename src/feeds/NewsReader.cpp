/*
 * Reads a parsed news document into NewsItem values under the live, cache or demo rules. readItems
 * walks the run of items, capping each text at its FeedLimits bound and counting the cuts.
 * readNewsDocument turns that result into a FeedStatus and decides whether the window's list or
 * only its count changes. Cache and demo reads reach readNewsDocument through StoredFeedReader;
 * live reads reach it through readLiveNewsFeed.
 */
#include "feeds/NewsReader.h"

#include "feeds/FeedLimits.h"
#include "feeds/FeedText.h"
#include "platform/Log.h"

namespace zavnews::NewsReader {

using namespace Qt::StringLiterals;

std::optional<QList<NewsItem>> readItems(const XmlDocument& document, FeedSource source, const QString& redirectBase) {
    // The first child is taken as the channel whatever its name, so a comment or other node placed
    // first becomes the channel and is searched for items.
    const XmlNode channel = document.documentElement().firstChild();
    XmlNode node = channel.child("item");
    if (node.isNull())
        return std::nullopt;
    // The run starts at the first `item` and takes every later sibling, whatever its name.
    QList<NewsItem> items;
    int cuts = 0;
    for (; !node.isNull(); node = node.nextSibling()) {
        // The limit is checked before a node is read, so exactly kMostItems are kept: a feed of
        // 5001 items keeps the first 5000 and logs once.
        if (items.size() == FeedLimits::kMostItems) {
            qCWarning(lcFeeds) << "news feed holds more than" << FeedLimits::kMostItems
                               << "items: the rest are dropped";
            break;
        }
        // Every text is cut to its bound as it is read: one long headline must not become a label
        // picture of gigabytes.
        const auto text = [&](const char* name, qsizetype most) {
            return FeedText::capped(node.childText(name), most, &cuts);
        };
        NewsItem item;
        item.title = text("title", FeedLimits::kLongestLine);
        item.description = text("description", FeedLimits::kLongestDescription);
        item.link = text("link", FeedLimits::kLongestAddress);
        // Only live reads trim the link; cache and demo reads keep it exactly as stored.
        if (source == FeedSource::Live)
            item.link = FeedText::trimBlanks(item.link);
        item.pubDate = text("pubDate", FeedLimits::kLongestLine);
        item.redirect = text("redirect", FeedLimits::kLongestAddress);
        // Live and cache reads put redirectBase in front of a relative redirect: base B and
        // "r?id=7" give B + "r?id=7". Demo redirects stay as read.
        if (source != FeedSource::Demo)
            item.redirect = FeedText::absoluteRedirect(item.redirect, redirectBase);
        // This is tested after absoluteRedirect, which keeps an empty redirect empty, so only
        // items with no redirect at all get a creator.
        if (item.redirect.isEmpty()) {
            const XmlNode creator = node.child("dc:creator");
            // An undeclared prefix makes the element unreadable as dc:creator: left empty.
            if (!creator.isNull() && creator.declaresPrefix("dc"))
                item.creator = FeedText::capped(creator.text(), FeedLimits::kLongestLine, &cuts);
        }
        items.append(std::move(item));
    }
    // All cuts of one feed are reported in one summary line rather than one line per text.
    if (cuts > 0)
        qCWarning(lcFeeds) << "news feed:" << cuts << "texts were longer than their bound and were cut";
    return items;
}

FeedStatus readNewsDocument(const XmlDocument& document, FeedSource source, const QString& redirectBase,
                            NewsList& list) {
    // An unloaded document clears the count whatever the source, unlike the no-item case below.
    if (!document.isLoaded()) {
        qCWarning(lcFeeds) << "news feed unreadable:" << document.errorText();
        list.newsCount = 0;
        return FeedStatus::Unreadable;
    }
    std::optional<QList<NewsItem>> items = readItems(document, source, redirectBase);
    if (!items) {
        qCInfo(lcFeeds) << "news feed has no item";
        // Cache and demo reads without items leave both the held list and its count as they were.
        if (source == FeedSource::Live)
            list.newsCount = 0;
        return FeedStatus::NoItems;
    }
    list.newsItems = std::move(*items);
    // The cast cannot overflow, because readItems stops at kMostItems.
    list.newsCount = static_cast<int>(list.newsItems.size());
    qCInfo(lcFeeds) << "news feed read:" << list.newsCount << "items";
    return FeedStatus::Items;
}

} // namespace zavnews::NewsReader
