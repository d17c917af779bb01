#pragma once

#include "webfeeds/WebFeed.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace zavnews::JsonFeedReader {

// Whether the bytes nest arrays and objects deeper than `most` (strings are skipped); a linear scan
// that runs before the parser, so no document can make the parser go deep.
bool nestsDeeperThan(const QByteArray& bytes, int most);

// JSON Feed 1.0 and 1.1: an object with an `items` array. Items in document order, at most
// WebFeedLimits::kMostItemsRead, not yet told apart or ordered. No result (and the reason in
// *error) for anything else. Cut texts are counted in *cuts.
std::optional<WebFeed> read(const QByteArray& bytes, const QUrl& feedAddress, QString* error, int* cuts);

} // namespace zavnews::JsonFeedReader
