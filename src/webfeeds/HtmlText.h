#pragma once

#include <QString>
#include <QStringView>

// Feed titles and summaries are often HTML, escaped once or twice. The ticker shows only plain text.
namespace zavnews::HtmlText {

enum class Breaks {
    Spaces, // one line: every run of blanks and every block boundary becomes one space
    Lines,  // block boundaries (<p>, <br>, <li>, ...) become line breaks, other blanks one space
};

// The text with its markup removed: tags and comments dropped, the content of script and style
// dropped, character references (named, decimal, hex) decoded, blanks collapsed and trimmed. A "<"
// that opens no tag ("a < b") stays; an unknown "&name;" stays as written. Control characters go.
QString toPlainText(QStringView html, Breaks breaks = Breaks::Spaces);

// Text that is already plain (an Atom text construct): only blanks collapsed and controls dropped.
QString collapseBlanks(QStringView text, Breaks breaks = Breaks::Spaces);

// Text with character references decoded but nothing taken for markup (an HTML attribute value):
// blanks collapsed and controls dropped as above.
QString decodeReferences(QStringView text);

// The character a reference names ("amp", "#233", "#x1F600"), or 0 when it names none; never a
// control character, a surrogate or a noncharacter outside Unicode.
char32_t characterReference(QStringView name);

} // namespace zavnews::HtmlText
