#include "feeds/NewsReader.h"

#include "feeds/FeedLimits.h"
#include "feeds/FeedText.h"
#include "platform/Log.h"

namespace zavnews::NewsReader {

using namespace Qt::StringLiterals;

std::optional<QList<NewsItem>> readItems(const XmlDocument& document, FeedSource source, const QString& redirectBase) {
    const XmlNode channel = document.documentElement().firstChild();
    XmlNode node = channel.child("item");
    if (node.isNull())
        return std::nullopt;
    // The run starts at the first `item` and takes every later sibling, whatever its name.
    QList<NewsItem> items;
    for (; !node.isNull(); node = node.nextSibling()) {
        if (items.size() == FeedLimits::kMostItems) {
            qCWarning(lcFeeds) << "news feed holds more than" << FeedLimits::kMostItems << "items: the rest are dropped";
            break;
        }
        NewsItem item;
        item.title = node.childText("title");
        item.description = node.childText("description");
        item.link = node.childText("link");
        if (source == FeedSource::Live)
            item.link = FeedText::trimBlanks(item.link);
        item.pubDate = node.childText("pubDate");
        item.redirect = node.childText("redirect");
        if (source != FeedSource::Demo)
            item.redirect = FeedText::absoluteRedirect(item.redirect, redirectBase);
        if (item.redirect.isEmpty()) {
            const XmlNode creator = node.child("dc:creator");
            // An undeclared prefix makes the element unreadable as dc:creator: left empty.
            if (!creator.isNull() && creator.declaresPrefix("dc"))
                item.creator = creator.text();
        }
        items.append(std::move(item));
    }
    return items;
}

FeedStatus readNewsDocument(const XmlDocument& document, FeedSource source, const QString& redirectBase, NewsList& list) {
    if (!document.isLoaded()) {
        qCWarning(lcFeeds) << "news feed unreadable:" << document.errorText();
        list.newsCount = 0;
        return FeedStatus::Unreadable;
    }
    std::optional<QList<NewsItem>> items = readItems(document, source, redirectBase);
    if (!items) {
        qCInfo(lcFeeds) << "news feed has no item";
        if (source == FeedSource::Live)
            list.newsCount = 0;
        return FeedStatus::NoItems;
    }
    list.newsItems = std::move(*items);
    list.newsCount = static_cast<int>(list.newsItems.size());
    qCInfo(lcFeeds) << "news feed read:" << list.newsCount << "items";
    return FeedStatus::Items;
}

} // namespace zavnews::NewsReader
