/*
 * Small text helpers shared by the feed readers and the cache. They trim blanks and control
 * characters, cut a text to a bound without splitting a surrogate pair, take the last part of an
 * address, and put a base in front of relative redirect and ad addresses. None of them keeps state
 * between calls.
 */
#include "feeds/FeedText.h"

#include "core/BoundedNumber.h"
#include "platform/Log.h"

#include <algorithm>
#include <climits>

namespace zavnews::FeedText {

using namespace Qt::StringLiterals;

QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Code units are compared, so tabs, line breaks and every other unit up to U+0020 count as
    // blanks, while a non-breaking space (U+00A0) stays.
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    if (begin == 0 && end == text.size())
        return text;
    return text.sliced(begin, end - begin);
}

QString capped(const QString& text, qsizetype most, int* cuts) {
    if (text.size() <= most)
        return text;
    if (cuts)
        ++*cuts;
    // A negative bound keeps nothing: with most -3, a text of any length comes back empty and is
    // counted as cut.
    qsizetype keep = std::max<qsizetype>(most, 0);
    // The high half of a pair split by the bound is dropped too: with most 5 and a pair at index 4
    // and 5, keep becomes 4.
    if (keep > 0 && text[keep - 1].isHighSurrogate())
        --keep;
    return QStringView(text).first(keep).toString();
}

QString fileNameOfAddress(const QString& address) {
    const qsizetype slash = address.lastIndexOf(u'/');
    // For example, "a/feeds/sport.xml" gives "sport.xml", and an address ending in "/" gives an
    // empty text.
    return slash < 0 ? QString() : address.sliced(slash + 1);
}

bool isNoAnyCase(QStringView text) { return text.compare(u"no", Qt::CaseInsensitive) == 0; }

QString absoluteRedirect(const QString& redirect, const QString& base) {
    // Only lowercase "no" is left alone here, so "No" with base B becomes B + "No".
    if (redirect.isEmpty() || redirect == u"no"_s || redirect.startsWith(u"http"_s))
        return redirect;
    return base + redirect;
}

QString absoluteAdAddress(const QString& address, const QString& base) {
    if (address.isEmpty() || isNoAnyCase(address) || address.startsWith(u"http"_s, Qt::CaseInsensitive))
        return address;
    return base + address;
}

int orderValue(const QString& trimmedOrder) {
    return boundedInt(trimmedOrder, {"order", INT_MIN, INT_MAX, 0}, lcFeeds());
}

} // namespace zavnews::FeedText
