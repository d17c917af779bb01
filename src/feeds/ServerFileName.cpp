/*
 * Checks a file name taken from a server before the ticker saves a file under it. problem returns
 * the first rule the name breaks, as a phrase that follows "because it". accepted turns that into
 * either the name itself or an empty text with one warning.
 */
#include "feeds/ServerFileName.h"

#include "platform/Log.h"

#include <QFile>

namespace zavnews::ServerFileName {

using namespace Qt::StringLiterals;

namespace {

// The names the ticker gives files itself, in the pictures folder and the cache folders.
const QString kReserved[] = {u"welcome-image.jpg"_s, u"about.jpg"_s,  u"clock.swf"_s,   u"stream"_s,
                             u"defaultnews"_s,       u"defaultexp"_s, u"settings.ini"_s};
const QString kShippedPrefix = u"zavnews-"_s;
constexpr qsizetype kMaxBytes = 255;

} // namespace

QString problem(const QString& name) {
    if (name.isEmpty())
        return u"is empty"_s;
    // The leading-dot rule also refuses "." and "..", so they need no check of their own.
    if (name.startsWith(u'.'))
        return u"starts with a dot"_s;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return u"holds a slash, backslash or control character"_s;
    // The bound counts bytes in the encoding QFile::encodeName gives, not characters, so a name of
    // many multi-byte characters can be refused with fewer than 255 characters.
    if (QFile::encodeName(name).size() > kMaxBytes)
        return u"is too long"_s;
    for (const QString& reserved : kReserved)
        if (name.compare(reserved, Qt::CaseInsensitive) == 0)
            return u"is the name of a file of the ticker's own"_s;
    if (name.startsWith(kShippedPrefix, Qt::CaseInsensitive))
        return u"has the prefix of the shipped files"_s;
    return {};
}

QString accepted(const QString& what, const QString& name) {
    const QString why = problem(name);
    if (why.isEmpty())
        return name;
    // At most 300 characters of the name are logged, so a huge name cannot flood the log.
    qCWarning(lcFeeds).noquote() << "refusing the server's file name" << name.left(300) << "for" << what << "because it"
                                 << why;
    return {};
}

} // namespace zavnews::ServerFileName
