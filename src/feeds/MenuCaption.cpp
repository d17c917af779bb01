/*
 * Turns plain text into a menu caption: tabs and line breaks become blanks first, and then every
 * ampersand is doubled.
 */
#include "feeds/MenuCaption.h"

using namespace Qt::StringLiterals;

namespace zavnews {

QString plainMenuCaption(const QString& plain) {
    QString text = plain;
    for (QChar& c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    }
    text.replace(u"&"_s, u"&&"_s);
    return text;
}

} // namespace zavnews
