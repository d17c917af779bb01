#pragma once

#include "webfeeds/WebFeed.h"

#include <QUrl>

#include <pugixml.hpp>

namespace zavnews::RssReader {

// RSS 0.9x and 2.0 (root `rss`, items in its `channel`) and RSS 1.0 / 0.90 (root `rdf:RDF`, items
// beside the channel). Items come in document order, at most WebFeedLimits::kMostItemsRead, not yet
// told apart or ordered. Cut texts are counted in *cuts.
WebFeed readRss(pugi::xml_node root, const QUrl& feedAddress, int* cuts);
WebFeed readRdf(pugi::xml_node root, const QUrl& feedAddress, int* cuts);

} // namespace zavnews::RssReader
