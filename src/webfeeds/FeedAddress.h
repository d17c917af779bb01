#pragma once

#include <QString>
#include <QUrl>

namespace zavnews::FeedAddress {

// The address a feed gives, resolved against base (QUrl::resolved, so "../a", "/a", "//host/a" and
// "?q" work as in a browser), kept only when the result is an absolute http or https address with
// a host (platform/ServerAddress) of at most FeedLimits::kLongestAddress characters. Anything else
// (javascript:, file:, mailto:, a relative address without a base, control characters) gives "".
QString openable(const QString& text, const QUrl& base);

// base with one xml:base value applied; an unusable value leaves base as it was.
QUrl withXmlBase(const QUrl& base, const QString& xmlBase);

} // namespace zavnews::FeedAddress
