/*
 * Turns HTML, or text escaped once, into plain text in a single pass. appendText walks the input,
 * skipping tags, comments and the content of script and style, decoding references through
 * readReference and characterReference, and handing every remaining character to a PlainWriter.
 * The PlainWriter collapses blanks, drops control characters and writes breaks only between
 * visible characters. toPlainText, decodeReferences and collapseBlanks share that writer and
 * differ in whether markup is recognised and whether references are read. The entity table is
 * built once, on first use, as a function-local static.
 */
#include "webfeeds/HtmlText.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace zavnews::HtmlText {

using namespace Qt::StringLiterals;

namespace {

// A named reference as a UTF-16 literal, with the code point it stands for.
struct Entity {
    const char16_t* name;
    char32_t code;
};

// The HTML references feeds use: the markup characters, Latin-1 and the common typography.
constexpr Entity kEntities[] = {
    {u"amp", 0x26},      {u"lt", 0x3C},       {u"gt", 0x3E},       {u"quot", 0x22},     {u"apos", 0x27},
    {u"nbsp", 0xA0},     {u"iexcl", 0xA1},    {u"cent", 0xA2},     {u"pound", 0xA3},    {u"curren", 0xA4},
    {u"yen", 0xA5},      {u"brvbar", 0xA6},   {u"sect", 0xA7},     {u"uml", 0xA8},      {u"copy", 0xA9},
    {u"ordf", 0xAA},     {u"laquo", 0xAB},    {u"not", 0xAC},      {u"shy", 0xAD},      {u"reg", 0xAE},
    {u"macr", 0xAF},     {u"deg", 0xB0},      {u"plusmn", 0xB1},   {u"sup2", 0xB2},     {u"sup3", 0xB3},
    {u"acute", 0xB4},    {u"micro", 0xB5},    {u"para", 0xB6},     {u"middot", 0xB7},   {u"cedil", 0xB8},
    {u"sup1", 0xB9},     {u"ordm", 0xBA},     {u"raquo", 0xBB},    {u"frac14", 0xBC},   {u"frac12", 0xBD},
    {u"frac34", 0xBE},   {u"iquest", 0xBF},   {u"Agrave", 0xC0},   {u"Aacute", 0xC1},   {u"Acirc", 0xC2},
    {u"Atilde", 0xC3},   {u"Auml", 0xC4},     {u"Aring", 0xC5},    {u"AElig", 0xC6},    {u"Ccedil", 0xC7},
    {u"Egrave", 0xC8},   {u"Eacute", 0xC9},   {u"Ecirc", 0xCA},    {u"Euml", 0xCB},     {u"Igrave", 0xCC},
    {u"Iacute", 0xCD},   {u"Icirc", 0xCE},    {u"Iuml", 0xCF},     {u"ETH", 0xD0},      {u"Ntilde", 0xD1},
    {u"Ograve", 0xD2},   {u"Oacute", 0xD3},   {u"Ocirc", 0xD4},    {u"Otilde", 0xD5},   {u"Ouml", 0xD6},
    {u"times", 0xD7},    {u"Oslash", 0xD8},   {u"Ugrave", 0xD9},   {u"Uacute", 0xDA},   {u"Ucirc", 0xDB},
    {u"Uuml", 0xDC},     {u"Yacute", 0xDD},   {u"THORN", 0xDE},    {u"szlig", 0xDF},    {u"agrave", 0xE0},
    {u"aacute", 0xE1},   {u"acirc", 0xE2},    {u"atilde", 0xE3},   {u"auml", 0xE4},     {u"aring", 0xE5},
    {u"aelig", 0xE6},    {u"ccedil", 0xE7},   {u"egrave", 0xE8},   {u"eacute", 0xE9},   {u"ecirc", 0xEA},
    {u"euml", 0xEB},     {u"igrave", 0xEC},   {u"iacute", 0xED},   {u"icirc", 0xEE},    {u"iuml", 0xEF},
    {u"eth", 0xF0},      {u"ntilde", 0xF1},   {u"ograve", 0xF2},   {u"oacute", 0xF3},   {u"ocirc", 0xF4},
    {u"otilde", 0xF5},   {u"ouml", 0xF6},     {u"divide", 0xF7},   {u"oslash", 0xF8},   {u"ugrave", 0xF9},
    {u"uacute", 0xFA},   {u"ucirc", 0xFB},    {u"uuml", 0xFC},     {u"yacute", 0xFD},   {u"thorn", 0xFE},
    {u"yuml", 0xFF},     {u"OElig", 0x152},   {u"oelig", 0x153},   {u"Scaron", 0x160},  {u"scaron", 0x161},
    {u"Yuml", 0x178},    {u"fnof", 0x192},    {u"circ", 0x2C6},    {u"tilde", 0x2DC},   {u"ensp", 0x2002},
    {u"emsp", 0x2003},   {u"thinsp", 0x2009}, {u"zwnj", 0x200C},   {u"zwj", 0x200D},    {u"lrm", 0x200E},
    {u"rlm", 0x200F},    {u"ndash", 0x2013},  {u"mdash", 0x2014},  {u"lsquo", 0x2018},  {u"rsquo", 0x2019},
    {u"sbquo", 0x201A},  {u"ldquo", 0x201C},  {u"rdquo", 0x201D},  {u"bdquo", 0x201E},  {u"dagger", 0x2020},
    {u"Dagger", 0x2021}, {u"bull", 0x2022},   {u"hellip", 0x2026}, {u"permil", 0x2030}, {u"prime", 0x2032},
    {u"Prime", 0x2033},  {u"lsaquo", 0x2039}, {u"rsaquo", 0x203A}, {u"euro", 0x20AC},   {u"trade", 0x2122},
    {u"larr", 0x2190},   {u"rarr", 0x2192},   {u"minus", 0x2212},
};

// The keys are views of the literals in kEntities, which last for the whole program, so the views
// stay valid. Lookup is case-sensitive: "Auml" and "auml" are separate entries.
const QHash<QStringView, char32_t>& entityTable() {
    static const QHash<QStringView, char32_t> table = [] {
        QHash<QStringView, char32_t> t;
        for (const Entity& e : kEntities)
            t.insert(QStringView(e.name), e.code);
        return t;
    }();
    return table;
}

// The comparison ignores case, so "<BR>" breaks a line as "<br>" does.
bool isBlockTag(QStringView name) {
    static constexpr std::array<const char16_t*, 27> kBlocks{
        u"br",    u"p",          u"div", u"li", u"ul",      u"ol",      u"dl",     u"dt",     u"dd",
        u"h1",    u"h2",         u"h3",  u"h4", u"h5",      u"h6",      u"tr",     u"td",     u"th",
        u"table", u"blockquote", u"pre", u"hr", u"section", u"article", u"header", u"footer", u"figure"};
    for (const char16_t* block : kBlocks)
        if (name.compare(QStringView(block), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Only ASCII counts, so no other letter can start a tag name or a reference name.
bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiAlnum(QChar c) { return isAsciiLetter(c) || (c >= u'0' && c <= u'9'); }

// Collects characters with blanks collapsed: a pending break is written only before the next
// visible character, so the result is trimmed too.
class PlainWriter {
public:
    explicit PlainWriter(Breaks breaks, qsizetype sizeHint) : m_breaks(breaks) { m_out.reserve(sizeHint); }

    // A blank never lowers a pending line break to a space.
    void blank() { m_pending = std::max(m_pending, 1); }
    // In Lines mode a block boundary replaces any pending space with a line break. In Spaces mode
    // it is only one more blank.
    void lineBreak() { m_pending = m_breaks == Breaks::Lines ? 2 : std::max(m_pending, 1); }
    void character(char32_t c) {
        // Every one of these blank characters collapses into a single pending blank, so "a \n\t b"
        // becomes "a b".
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == u' ' || c == 0xA0 || c == 0x2028 || c == 0x2029 ||
            c == 0x2002 || c == 0x2003 || c == 0x2009) {
            blank();
            return;
        }
        // The other C0 and C1 controls are dropped without leaving a blank, so "a", U+0001, "b"
        // gives "ab".
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            return;
        // A break pending before the first visible character is discarded here, which trims the
        // start; one still pending at the end is never written.
        if (!m_out.isEmpty() && m_pending > 0)
            m_out.append(m_pending == 2 ? u'\n' : u' ');
        m_pending = 0;
        // Code points above U+FFFF are written as a surrogate pair, e.g. U+1F600 becomes D83D
        // DE00.
        if (c > 0xFFFF) {
            const char16_t pair[2] = {QChar::highSurrogate(c), QChar::lowSurrogate(c)};
            m_out.append(QStringView(pair, 2));
        } else {
            m_out.append(QChar(static_cast<char16_t>(c)));
        }
    }
    // Moves the text out; the callers call it once, after the last character.
    QString take() { return std::move(m_out); }

private:
    Breaks m_breaks;
    int m_pending = 0; // 0 none, 1 a space, 2 a line break
    QString m_out;
};

// Past the end of the tag that starts at `at` ("<"), quotes respected; -1 when it never closes.
qsizetype tagEnd(QStringView html, qsizetype at) {
    // A ">" inside a quoted attribute value does not end the tag, so <a title="x>y"> ends after
    // its last ">". A quote that never closes gives -1.
    QChar quote;
    for (qsizetype i = at + 1; i < html.size(); ++i) {
        const QChar c = html[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return i + 1;
        }
    }
    return -1;
}

// Reads "&...;" at `at`; on success writes the character and returns the index after it.
qsizetype readReference(QStringView text, qsizetype at, PlainWriter& out) {
    // The name takes letters and digits, plus a "#" only right after the "&", and is at most 32
    // characters long.
    qsizetype end = at + 1;
    while (end < text.size() && end - at <= 32 && (isAsciiAlnum(text[end]) || (end == at + 1 && text[end] == u'#')))
        ++end;
    const QStringView name = text.mid(at + 1, end - at - 1);
    // e.g. "&#233 x" has no ";": é is written and the index of the space is returned.
    const bool numeric = name.startsWith(u'#');
    const bool terminated = end < text.size() && text[end] == u';';
    // Named references need their ";" (so "AT&T" stays); numeric ones are read without it.
    if (!terminated && !numeric)
        return -1;
    const char32_t c = characterReference(name);
    // Zero means an unknown or disallowed reference. The caller then writes the "&" as an ordinary
    // character, so "&foo;" stays as written.
    if (c == 0)
        return -1;
    out.character(c);
    return terminated ? end + 1 : end;
}

// With markup false only references are decoded; a "<" is kept as text.
void appendText(QStringView text, PlainWriter& out, bool markup) {
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c == u'&') {
            const qsizetype next = readReference(text, i, out);
            if (next > 0) {
                i = next;
                continue;
            }
        } else if (markup && c == u'<' && i + 1 < text.size()) {
            const QChar n = text[i + 1];
            // This is checked before the tag test, since "<!" would also open a tag. A comment
            // that never closes drops the rest of the text.
            if (text.mid(i, 4) == u"<!--") {
                const qsizetype close = text.indexOf(u"-->", i + 4);
                i = close < 0 ? text.size() : close + 3;
                continue;
            }
            // Only a letter, "/", "!" or "?" after "<" opens a tag, so "a < b" and "a <3" keep
            // their "<".
            if (isAsciiLetter(n) || n == u'/' || n == u'!' || n == u'?') {
                const qsizetype end = tagEnd(text, i);
                if (end < 0)
                    break; // an unfinished tag: the rest is markup
                // For "<!" and "<?" the name is empty, so a declaration or a processing
                // instruction never breaks a line.
                qsizetype nameStart = i + (n == u'/' ? 2 : 1);
                qsizetype nameEnd = nameStart;
                while (nameEnd < end && isAsciiAlnum(text[nameEnd]))
                    ++nameEnd;
                const QStringView name = text.mid(nameStart, nameEnd - nameStart);
                // Opening and closing block tags both break, so "<p>a</p><p>b</p>" gives "a\nb"
                // with Breaks::Lines.
                if (isBlockTag(name))
                    out.lineBreak();
                i = end;
                // The content of script and style is skipped up to the matching closing tag, found
                // regardless of case. If there is none, the rest of the text is dropped.
                if (n != u'/' && (name.compare(u"script", Qt::CaseInsensitive) == 0 ||
                                  name.compare(u"style", Qt::CaseInsensitive) == 0)) {
                    const QString closing = u"</"_s + name.toString();
                    const qsizetype close = text.indexOf(closing, i, Qt::CaseInsensitive);
                    const qsizetype closeEnd = close < 0 ? -1 : tagEnd(text, close);
                    i = closeEnd < 0 ? text.size() : closeEnd;
                }
                continue;
            }
        }
        // A surrogate pair becomes one code point. A lone surrogate is dropped in the step below.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.character(QChar::surrogateToUcs4(c, text[i + 1]));
            i += 2;
            continue;
        }
        if (!c.isSurrogate())
            out.character(c.unicode());
        ++i;
    }
}

} // namespace

char32_t characterReference(QStringView name) {
    char32_t code = 0;
    if (name.startsWith(u'#')) {
        const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
        const QStringView digits = name.mid(hex ? 2 : 1);
        // At most 8 digits keeps the value within an unsigned int, whether hex or decimal. "#"
        // alone or "#x" alone gives no digits and so 0.
        if (digits.isEmpty() || digits.size() > 8)
            return 0;
        bool ok = false;
        code = static_cast<char32_t>(digits.toUInt(&ok, hex ? 16 : 10));
        if (!ok)
            return 0;
    } else {
        code = entityTable().value(name, 0);
    }
    // Anything past U+10FFFF, and any surrogate code point, names no character.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    // Controls other than tab, newline and carriage return are refused, so "&#7;" is left as
    // written.
    if ((code < 0x20 && code != u'\t' && code != u'\n' && code != u'\r') || (code >= 0x7F && code < 0xA0))
        return 0;
    return code;
}

QString toPlainText(QStringView html, Breaks breaks) {
    PlainWriter out(breaks, html.size());
    appendText(html, out, true);
    return out.take();
}

QString decodeReferences(QStringView text) {
    // Always one line: attribute values have no blocks to break at.
    PlainWriter out(Breaks::Spaces, text.size());
    appendText(text, out, false);
    return out.take();
}

// Neither markup nor references are read here; surrogate pairs are recombined as in appendText.
QString collapseBlanks(QStringView text, Breaks breaks) {
    PlainWriter out(breaks, text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.character(QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else if (!c.isSurrogate()) {
            out.character(c.unicode());
        }
    }
    return out.take();
}

} // namespace zavnews::HtmlText
