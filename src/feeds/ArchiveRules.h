#pragma once

#include <QDate>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>

namespace zavnews::ArchiveRules {

// The day as the user sees it: dd-mm-yyyy.
QString dayText(const QDate& day);
// dd-mm-yyyy back to a date; invalid when the text is not such a day.
QDate parseDay(const QString& text);

// The server folders of one archived day.
QString livePath(const QDate& day);     // "quarranews/backup/yyyy-mm-dd/live/"
QString redirectPath(const QDate& day); // "quarranews/backup-redirect/yyyy-mm-dd/redirect/"

// What the calendar offers: from ArchiveMinDate (none when it is not a day) to yesterday, opening
// on yesterday. Today is never offered. A minimum past yesterday is pulled back to yesterday, so
// the calendar always offers at least one day.
struct CalendarRange {
    QDate minimum; // invalid: no lower bound
    QDate maximum;
    QDate initial;
};
CalendarRange calendarRange(const QDate& today, const QString& archiveMinDate);

// The server asked after server `current` failed: the very next one, when it is configured.
// A server set to "no" (or not set) ends the search, and so does server 5. Empty: no more.
QString nextServer(const QString& current, const std::array<QString, 5>& servers);

// Where the archive dialog opens: by the menu button, below it at the top edge, above it at the
// bottom edge; elsewhere at designPosition.
QPoint dialogPosition(const QString& dockedEdge, const QRect& menuButton, int dialogHeight,
                      const QPoint& designPosition);

} // namespace zavnews::ArchiveRules
