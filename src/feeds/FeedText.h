#pragma once

#include <QString>
#include <QStringView>

namespace zavnews::FeedText {

// Removes leading and trailing blanks and control characters (every code unit up to U+0020).
QString trimBlanks(const QString& text);

// At most `most` characters of text, never ending inside a surrogate pair. A cut text is a copy of
// its own size: it does not keep the long text's memory. Counts a cut in *cuts when given.
QString capped(const QString& text, qsizetype most, int* cuts = nullptr);

// The text after the last "/" of an address; empty when the address holds no "/".
QString fileNameOfAddress(const QString& address);

// Equal to "no" in any letter case.
bool isNoAnyCase(QStringView text);

// A news `redirect`: neither empty nor "no" and not beginning with "http" (case-sensitive:
// "HTTP://..." counts as relative) means relative; base is put in front, nothing else changes.
QString absoluteRedirect(const QString& redirect, const QString& base);

// An ad `link`, `subexp` or `background`: neither empty nor "no" in any case, and not beginning
// with "http" in any case, means relative; base is put in front.
QString absoluteAdAddress(const QString& address, const QString& base);

// The integer of an ad's trimmed `order` text; 0 when it is empty or not a decimal number.
int orderValue(const QString& trimmedOrder);

} // namespace zavnews::FeedText
