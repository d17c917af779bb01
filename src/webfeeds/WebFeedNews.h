#pragma once

#include "feeds/NewsItem.h"
#include "webfeeds/WebFeed.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace zavnews::WebFeedNews {

// A date as the service's feeds write theirs: "Tue, 03 Jun 2025 14:49:00 GMT" (English names, UTC).
QString dateText(const QDateTime& time);

// The strip's headlines from one of the user's feeds, in the feed's order: title (the summary's
// first line when the item has no title; items with neither are left out), summary as the
// description, the link (http/https only, else empty), no redirect, the feed's name as the source
// shown in the popup (the feed's own title when the user gave no name), the date as dateText().
QList<NewsItem> toNewsItems(const WebFeed& feed, const QString& feedName);

} // namespace zavnews::WebFeedNews
