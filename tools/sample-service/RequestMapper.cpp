/*
 * Decides from a request path alone whether to serve a file, a touch page, a story page or
 * nothing. route first refuses paths that lack a leading slash or fail isSafeRelativePath. It
 * treats anything outside the quarranews tree as a plain file, and rewrites archive paths so every
 * valid day maps to one template folder.
 */
#include "RequestMapper.h"

#include <QDate>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

const QString kRoot = u"quarranews"_s;

ServiceRoute fileRoute(const QString& relative) { return {ServiceRoute::Kind::File, relative}; }

} // namespace

bool RequestMapper::isSafeRelativePath(const QString& relative) {
    if (relative.isEmpty())
        return false;
    for (const QChar c : relative) {
        if (c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    const QStringList segments = relative.split(u'/');
    for (const QString& segment : segments) {
        // Splitting on slashes turns a leading, trailing or doubled slash into an empty segment,
        // so "a//b" and "a/" are refused just like "..".
        if (segment.isEmpty() || segment == u"."_s || segment == u".."_s)
            return false;
    }
    return true;
}

bool RequestMapper::isArchiveDay(const QString& text) {
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        // isDigit also accepts non-ASCII digits, so the code-point bound keeps only 0 to 9. QDate
        // then refuses impossible days, such as a thirtieth of February.
        if (!text[i].isDigit() || text[i].unicode() > u'9')
            return false;
    }
    return QDate::fromString(text, u"yyyy-MM-dd"_s).isValid();
}

ServiceRoute RequestMapper::route(const QString& path) {
    if (!path.startsWith(u'/'))
        return {};
    const QString relative = path.mid(1);
    if (!isSafeRelativePath(relative))
        return {};
    const QStringList segments = relative.split(u'/');
    // Paths with one or two segments, or outside the quarranews root, are served as files with no
    // further checks.
    if (segments.size() < 3 || segments[0] != kRoot)
        return fileRoute(relative);

    const QString& area = segments[1];
    if (area == u"touch"_s)
        return segments.size() == 3 ? ServiceRoute{ServiceRoute::Kind::TouchPage, {}} : ServiceRoute{};
    if (area == u"redirect"_s)
        return {ServiceRoute::Kind::StoryPage, {}};
    // quarranews/backup/<day>/live/<file...> and quarranews/backup-redirect/<day>/redirect/<file...>
    if (area == u"backup"_s || area == u"backup-redirect"_s) {
        const QString inner = area == u"backup"_s ? u"live"_s : u"redirect"_s;
        // At least five segments are required, so a file name follows the inner folder. In the
        // backup area only the day is replaced: quarranews/backup/<day>/live/news.xml becomes
        // quarranews/backup/template-day/live/news.xml.
        if (segments.size() < 5 || !isArchiveDay(segments[2]) || segments[3] != inner)
            return {};
        if (area == u"backup-redirect"_s)
            return {ServiceRoute::Kind::StoryPage, {}};
        QStringList mapped = segments;
        mapped[2] = kTemplateDay;
        return fileRoute(mapped.join(u'/'));
    }
    return fileRoute(relative);
}

} // namespace zavnews
