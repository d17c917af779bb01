/*
 * Checks an address in a fixed order and stops at the first refusal: blanks at the ends dropped,
 * then emptiness, length, inner blanks or control characters, parsing, scheme and host. Each
 * refusal carries an empty URL, so a Verdict's url is set exactly when accepted() holds.
 */
#include "ServerAddress.h"

using namespace Qt::StringLiterals;

namespace zavnews::ServerAddress {

namespace {
Verdict refused(const QString& why) { return {QUrl(), why}; }
} // namespace

Verdict check(const QString& address) {
    const QString text = address.trimmed();
    if (text.isEmpty())
        return refused(u"empty"_s);
    // The length is measured after trimming, so blanks around an address do not count against
    // kLongest.
    if (text.size() > kLongest)
        return refused(u"longer than %1 characters"_s.arg(kLongest));
    for (const QChar c : text) {
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return refused(u"holds a blank or a control character"_s);
    }
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid())
        return refused(u"not an address (%1)"_s.arg(url.errorString()));
    const QString scheme = url.scheme();
    if (scheme.isEmpty())
        return refused(u"not an absolute address"_s);
    if (scheme.compare(u"http"_s, Qt::CaseInsensitive) != 0 && scheme.compare(u"https"_s, Qt::CaseInsensitive) != 0)
        return refused(u"the scheme is not http or https"_s);
    if (url.host().isEmpty())
        return refused(u"names no host"_s);
    return {url, QString()};
}

} // namespace zavnews::ServerAddress
