#pragma once

#include "webfeeds/WebFeed.h"

#include <QUrl>

#include <pugixml.hpp>

namespace zavnews::AtomReader {

// Atom 1.0 (and the 0.3 names it grew from): root `feed`, items its `entry` children, in document
// order, at most WebFeedLimits::kMostItemsRead, not yet told apart or ordered. Text constructs are
// read by their type (text, html, xhtml); `published`, else `updated`, is the date; an entry without
// an author takes the feed's. Cut texts are counted in *cuts.
WebFeed read(pugi::xml_node root, const QUrl& feedAddress, int* cuts);

} // namespace zavnews::AtomReader
