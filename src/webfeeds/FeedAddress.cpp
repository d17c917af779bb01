/*
 * Turns an address text from a feed into an absolute URL worth opening. resolved trims the text,
 * refuses empty, overlong or control-bearing text, and applies the base. openable then checks the
 * encoded length again and lets ServerAddress decide what is kept. withXmlBase uses resolved to
 * move a base along.
 */
#include "webfeeds/FeedAddress.h"

#include "feeds/FeedLimits.h"
#include "feeds/FeedText.h"
#include "platform/ServerAddress.h"

namespace zavnews::FeedAddress {

namespace {

// C0 control characters and DEL.
bool holdsControl(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

QUrl resolved(const QString& text, const QUrl& base) {
    const QString trimmed = FeedText::trimBlanks(text);
    if (trimmed.isEmpty() || trimmed.size() > FeedLimits::kLongestAddress || holdsControl(trimmed))
        return {};
    const QUrl url(trimmed, QUrl::TolerantMode);
    if (!url.isValid())
        return {};
    return base.isValid() && !base.isEmpty() ? base.resolved(url) : url;
}

} // namespace

QString openable(const QString& text, const QUrl& base) {
    const QUrl url = resolved(text, base);
    if (url.isEmpty())
        return {};
    const QString encoded = url.toString(QUrl::FullyEncoded);
    // Encoding can make the text longer, with a space becoming %20, so the length limit is checked
    // again.
    if (encoded.size() > FeedLimits::kLongestAddress)
        return {};
    const ServerAddress::Verdict verdict = ServerAddress::check(encoded);
    return verdict.accepted() ? verdict.url.toString(QUrl::FullyEncoded) : QString();
}

QUrl withXmlBase(const QUrl& base, const QString& xmlBase) {
    const QUrl url = resolved(xmlBase, base);
    return url.isEmpty() ? base : url;
}

} // namespace zavnews::FeedAddress
