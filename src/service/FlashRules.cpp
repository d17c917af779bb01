#include "FlashRules.h"

#include "core/BoundedNumber.h"
#include "platform/Log.h"

#include <algorithm>
#include <climits>

using namespace Qt::StringLiterals;

namespace zavnews::FlashRules {

bool playsSound(bool firstShowing, const QString& soundPath, bool soundFileExists, const QString& soundSetting) {
    if (soundPath.isEmpty() || soundPath == u"no"_s || !soundFileExists)
        return false;
    return firstShowing || soundSetting.toLower() == u"on"_s;
}

QStringList splitLinks(const QString& linkText, qsizetype* dropped) {
    QStringList links;
    qsizetype more = 0;
    if (!linkText.isEmpty() && linkText.compare(u"no"_s, Qt::CaseInsensitive) != 0) {
        // Piece by piece, so a text of a million "$" never becomes a million strings.
        for (const QStringView piece : QStringView(linkText).tokenize(u'$', Qt::SkipEmptyParts)) {
            if (links.size() < kMostLinks)
                links << piece.toString();
            else
                ++more;
        }
    }
    if (dropped)
        *dropped = more;
    return links;
}

int intervalMs(const QString& intervalMinutes) {
    // Past this a QTimer interval would overflow.
    constexpr int kMaxMinutes = INT_MAX / 60000;
    return boundedInt(intervalMinutes, {"f-interval-minutes", 1, kMaxMinutes, 1}, lcService()) * 60000;
}

int displaySeconds(const QString& displaySecondsText) {
    // The popup counts seconds in an int; it has its own close button for anything long.
    return boundedInt(displaySecondsText, {"f-display-seconds", 0, INT_MAX / 1000, 0}, lcService());
}

QPoint popupPosition(const QString& dockedEdge, const QRect& workArea, const QRect& ticker, const QSize& popup) {
    const int left = workArea.x() + workArea.width() - popup.width() - 2;
    if (dockedEdge == u"Up"_s)
        return {left, ticker.y() + ticker.height() + 2};
    if (dockedEdge == u"Down"_s)
        return {left, workArea.y() + workArea.height() - popup.height()};
    return kDefaultPosition;
}

} // namespace zavnews::FlashRules
