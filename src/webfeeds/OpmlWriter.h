#pragma once

#include "webfeeds/SubscriptionList.h"

#include <QByteArray>
#include <QDateTime>

namespace zavnews::OpmlWriter {

// The list as an OPML 2.0 document in UTF-8: top-level feeds and folders in the order of their
// first feed, each feed an outline with type="rss", text and title (its name, or its address when
// it has none), xmlUrl and, when known, htmlUrl; every value escaped. `created` goes into
// <dateCreated>.
QByteArray write(const SubscriptionList& list, const QDateTime& created);

} // namespace zavnews::OpmlWriter
