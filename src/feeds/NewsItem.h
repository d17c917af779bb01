#pragma once

#include <QList>
#include <QString>

namespace zavnews {

// One headline of a news feed. Addresses, dates and the creator are plain texts as read.
struct NewsItem {
    QString title;       // shown in the strip, untrimmed
    QString description; // shown in the description popup, untrimmed
    QString link;        // article address, opened when redirect is empty
    QString redirect;    // the service's tracking address, absolute after a live or cache read
    QString creator;     // source of the item; read only when redirect is empty
    QString pubDate;     // stored unchanged
    // The source the description popup names; set only for the user's own feeds (the feed's name).
    // Empty: the popup names the site of the creator's or the link's address.
    QString source = {};

    friend bool operator==(const NewsItem&, const NewsItem&) = default;
};

// The current category's headlines as the window keeps them. newsCount may be 0 while the
// previous list is still held (a live feed without items); consumers go by newsCount.
struct NewsList {
    QList<NewsItem> newsItems;
    int newsCount = 0;
};

} // namespace zavnews
