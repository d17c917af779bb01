/*
 * Turns archive days into text, server paths and calendar bounds, picks the next archive server,
 * and places the archive dialog next to the menu button. Days are shown and parsed as dd-MM-yyyy
 * but appear in server paths as yyyy-MM-dd.
 */
#include "ArchiveRules.h"

using namespace Qt::StringLiterals;

namespace zavnews::ArchiveRules {

QString dayText(const QDate& day) { return day.toString(u"dd-MM-yyyy"_s); }

QDate parseDay(const QString& text) { return QDate::fromString(text.trimmed(), u"dd-MM-yyyy"_s); }

QString livePath(const QDate& day) { return u"quarranews/backup/"_s + day.toString(u"yyyy-MM-dd"_s) + u"/live/"_s; }

QString redirectPath(const QDate& day) {
    return u"quarranews/backup-redirect/"_s + day.toString(u"yyyy-MM-dd"_s) + u"/redirect/"_s;
}

CalendarRange calendarRange(const QDate& today, const QString& archiveMinDate) {
    CalendarRange range;
    range.maximum = today.addDays(-1);
    range.initial = range.maximum;
    range.minimum = parseDay(archiveMinDate);
    // An unreadable minimum stays invalid; a minimum later than yesterday is pulled back to
    // yesterday.
    if (range.minimum.isValid() && range.minimum > range.maximum)
        range.minimum = range.maximum;
    return range;
}

QString nextServer(const QString& current, const std::array<QString, 5>& servers) {
    bool ok = false;
    const int n = current.toInt(&ok);
    // current must be "1" to "4": servers[n] is then the slot after server n in the zero-based
    // array, so "2" checks servers[2] and gives "3" when that slot holds a name other than "no".
    // Any other input gives an empty text, meaning there is no further server.
    if (!ok || n < 1 || n >= 5)
        return {};
    const QString& next = servers[std::size_t(n)];
    if (next.isEmpty() || next == u"no"_s)
        return {};
    return QString::number(n + 1);
}

QPoint dialogPosition(const QString& dockedEdge, const QRect& menuButton, int dialogHeight,
                      const QPoint& designPosition) {
    // Docked at the top, the dialog opens 30 pixels below the button's top; docked at the bottom,
    // it ends at the button's top.
    if (dockedEdge == u"Up"_s)
        return {menuButton.left(), menuButton.top() + 30};
    if (dockedEdge == u"Down"_s)
        return {menuButton.left(), menuButton.top() - dialogHeight};
    return designPosition;
}

} // namespace zavnews::ArchiveRules
