/*
 * Checks the pure text helpers of FeedText against tables of inputs and expected results. The
 * helpers cover capping a text by code units while counting cuts, taking the last path segment of
 * an address, trimming control characters, making redirect and ad addresses absolute, and parsing
 * an order number. Each row is streamed with its input, so a failing row names itself.
 */
#include "feeds/FeedText.h"

#include <gtest/gtest.h>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

// The bound counts UTF-16 code units. With "ab" plus the two-unit clef and a bound of 3, the bound
// falls between the clef's two units, so the cut backs off to "ab". With a bound of 4 the pair
// fits and only "c" is dropped. The cut count is 1 only when something was removed; an exact fit
// counts 0.
TEST(FeedText, CappedCutsAtTheBoundButNeverInsideASurrogatePair) {
    const QString clef = u"\U0001D11E"_s; // one character, two code units
    const struct {
        QString text;
        qsizetype most;
        QString kept;
        int cuts;
    } cases[] = {
        {u"short"_s, 10, u"short"_s, 0},
        {u"exactly"_s, 7, u"exactly"_s, 0},
        {u"longer text"_s, 6, u"longer"_s, 1},
        {u"ab"_s + clef, 3, u"ab"_s, 1},
        {u"ab"_s + clef + u"c"_s, 4, u"ab"_s + clef, 1},
        {QString(), 0, QString(), 0},
    };
    for (const auto& c : cases) {
        int cuts = 0;
        EXPECT_EQ(FeedText::capped(c.text, c.most, &cuts), c.kept) << qPrintable(c.text);
        EXPECT_EQ(cuts, c.cuts) << qPrintable(c.text);
    }
}

// The name is the text after the last slash. A trailing slash or no slash at all gives empty. A
// query is not special, so "a/b?x=1/2" yields "2".
TEST(FeedText, FileNameOfAddress) {
    const std::pair<QString, QString> cases[] = {
        {u"http://s.example/quarranews/live/sport.xml"_s, u"sport.xml"_s},
        {u"pics/ad1.gif"_s, u"ad1.gif"_s},
        {u"http://s.example/dir/"_s, QString()},
        {u"no-slash.gif"_s, QString()},
        {QString(), QString()},
        {u"a/b?x=1/2"_s, u"2"_s},
    };
    for (const auto& [address, name] : cases)
        EXPECT_EQ(FeedText::fileNameOfAddress(address), name) << address.toStdString();
}

// Tab, CR, LF, plain space, 0x01 and 0x1f are stripped from both ends, while a no-break space is
// kept. An all-blank text ends empty.
TEST(FeedText, TrimBlanksRemovesControlCharactersButNotOtherSpaces) {
    EXPECT_EQ(FeedText::trimBlanks(u"\t\r\n \x01 http://a \x1f\n"_s), u"http://a"_s);
    EXPECT_EQ(FeedText::trimBlanks(u"\u00a0x\u00a0"_s), u"\u00a0x\u00a0"_s);
    EXPECT_EQ(FeedText::trimBlanks(u" \n "_s), QString());
}

// Redirects keep only a value that starts with lower-case "http" (which covers "https") or is
// exactly "no". Ad addresses accept either one in any case. Anything else is appended to the base
// as it stands, and empty stays empty.
TEST(FeedText, AbsoluteAddressRules) {
    const QString base = u"http://s.example/quarranews/"_s;
    struct Case {
        QString value;
        QString redirect; // news: case-sensitive "http"
        QString ad;       // ads: any case, "no" in any case
    };
    const Case cases[] = {
        {u"r/1.html"_s, base + u"r/1.html"_s, base + u"r/1.html"_s},
        {u"http://x/1"_s, u"http://x/1"_s, u"http://x/1"_s},
        {u"https://x/1"_s, u"https://x/1"_s, u"https://x/1"_s},
        {u"HTTP://x/1"_s, base + u"HTTP://x/1"_s, u"HTTP://x/1"_s},
        {u"Https://x"_s, base + u"Https://x"_s, u"Https://x"_s},
        {u"no"_s, u"no"_s, u"no"_s},
        {u"No"_s, base + u"No"_s, u"No"_s},
        {QString(), QString(), QString()},
        {u"/abs"_s, base + u"/abs"_s, base + u"/abs"_s}, // plain concatenation, no slash handling
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FeedText::absoluteRedirect(c.value, base), c.redirect) << c.value.toStdString();
        EXPECT_EQ(FeedText::absoluteAdAddress(c.value, base), c.ad) << c.value.toStdString();
    }
}

// Only a whole signed decimal that fits in an int is read, with "+3" accepted. Letters, fractions,
// hex and an overflow such as 99999999999 all give 0.
TEST(FeedText, OrderValue) {
    const std::pair<QString, int> cases[] = {
        {u"7"_s, 7},  {u"-2"_s, -2}, {u"+3"_s, 3},          {QString(), 0}, {u"seven"_s, 0},
        {u"3a"_s, 0}, {u"1.5"_s, 0}, {u"99999999999"_s, 0}, {u"0x10"_s, 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(FeedText::orderValue(text), value) << text.toStdString();
}

} // namespace
