/*
 * Tests HtmlText's conversion of feed markup to plain text, once with breaks as single spaces and
 * once with Breaks::Lines, and collapseBlanks on text that is already plain.
 */
#include "webfeeds/HtmlText.h"

#include <gtest/gtest.h>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

TEST(HtmlText, MarkupBecomesPlainText) {
    struct Case {
        QString html;
        QString spaces;
        QString lines;
    };
    // A lone < or > is text, and a quoted > does not end a tag. Style and script bodies vanish in
    // any letter case, and an unfinished tag drops the rest. Entities decode once, so &amp;amp;
    // gives &amp;, even without a semicolon. Invalid, control-character or unknown references stay
    // as written.
    const Case cases[] = {
        {u"a < b and c > d"_s, u"a < b and c > d"_s, u"a < b and c > d"_s},
        {u"<p>one</p>\n\n<p>two<br>three</p>"_s, u"one two three"_s, u"one\ntwo\nthree"_s},
        {u"<a href=\"x>y\" title='>'>link</a> text"_s, u"link text"_s, u"link text"_s},
        {u"<style>p{color:red}</style><SCRIPT>var a = '</b>';</SCRIPT>kept"_s, u"kept"_s, u"kept"_s},
        {u"before <b unfinished"_s, u"before"_s, u"before"_s},
        {u"x<!-- a > b -->y"_s, u"xy"_s, u"xy"_s},
        {u"&lt;i&gt; &amp;amp; &#65;&#x42;&#67 &copy;&nbsp;&euro;"_s, u"<i> &amp; ABC © €"_s, u"<i> &amp; ABC © €"_s},
        {u"&#xD800; &#1114112; &#x85; &unknown; AT&T &"_s, u"&#xD800; &#1114112; &#x85; &unknown; AT&T &"_s,
         u"&#xD800; &#1114112; &#x85; &unknown; AT&T &"_s},
        {u"ctl\u0001\u0007 \u00A0 nbsp"_s, u"ctl nbsp"_s, u"ctl nbsp"_s},
        {u"<br><br>"_s, QString(), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HtmlText::toPlainText(c.html), c.spaces) << c.html.toStdString();
        EXPECT_EQ(HtmlText::toPlainText(c.html, HtmlText::Breaks::Lines), c.lines) << c.html.toStdString();
    }
    // Plain text keeps what looks like markup.
    EXPECT_EQ(HtmlText::collapseBlanks(u"  <b>x</b>\t&amp; \n"_s), u"<b>x</b> &amp;"_s);
}

} // namespace
