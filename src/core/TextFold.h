#pragma once

#include <QString>
#include <QStringList>

namespace zavnews::TextFold {

// One spelling for the many ways a word is written, so a user's word finds a headline however
// either is written: case folded (ß -> ss), compatibility forms and accents dropped (é -> e,
// ﬁ -> fi), and in Arabic the vowel marks and tatweel dropped, the alef forms (أ إ آ ٱ) made one ا,
// ى made ي and ة made ه (informal spelling writes them so), the Persian ی and ک read as ي and ك,
// and the digits of every script as 0-9.
QString fold(const QString& text);

// The folded words of a text: its runs of letters and digits, in order. Anything else (blanks,
// punctuation, symbols) only separates them.
QStringList words(const QString& text);

} // namespace zavnews::TextFold
