#pragma once

#include "FeedReport.h"

#include <QByteArray>
#include <QString>

namespace zavnews {

// What the ticker reads from one of the user's own feeds (RSS, RDF, Atom, JSON Feed): format, title,
// link and the items, each with title, link, id, summary, published (ISO 8601 UTC or null) and
// author, in the order the strip shows them.
class WebFeedReport {
public:
    static FeedReport::Report reportFile(const QString& path, const QString& base);
    static FeedReport::Report reportBytes(const QByteArray& bytes, const QString& base);
};

} // namespace zavnews
