#include "feeds/XmlDocument.h"

#include <gtest/gtest.h>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

TEST(XmlDocument, ChildrenAreElementsOnlyByIndexAndByCaseSensitiveName) {
    const XmlDocument document =
        XmlDocument::parse("<root>\n  <!-- a comment -->\n  <A>one</A> stray text <a>two</a><?pi x?>\n  <b/>\n</root>");
    ASSERT_TRUE(document.isLoaded());
    const XmlNode root = document.documentElement();
    EXPECT_EQ(root.childCount(), 3);
    EXPECT_EQ(root.child(0).name(), "A");
    EXPECT_EQ(root.child(1).name(), "a");
    EXPECT_EQ(root.child(2).name(), "b");
    EXPECT_TRUE(root.child(3).isNull());
    EXPECT_TRUE(root.child(-1).isNull());
    EXPECT_EQ(root.childText("a"), u"two"_s);
    EXPECT_EQ(root.indexOf("b"), 2);
    EXPECT_EQ(root.indexOf("B"), -1);
    EXPECT_EQ(root.childText("missing"), QString());
}

TEST(XmlDocument, TextIncludesCdataEntitiesAndNestedText) {
    const XmlDocument document = XmlDocument::parse(
        "<r><t><![CDATA[<b>bold</b> & more]]></t><m>a &amp; <![CDATA[b]]><i>c</i> d</m><ws>  x  </ws></r>");
    const XmlNode root = document.documentElement();
    EXPECT_EQ(root.childText("t"), u"<b>bold</b> & more"_s);
    EXPECT_EQ(root.childText("m"), u"a & bc d"_s);
    EXPECT_EQ(root.childText("ws"), u"  x  "_s);
}

TEST(XmlDocument, MalformedOrEmptyDocumentsDoNotLoad) {
    for (const char* bytes : {"", "   ", "<r><unclosed></r>", "<!-- only a comment -->", "not xml at all"}) {
        const XmlDocument document = XmlDocument::parse(bytes);
        EXPECT_FALSE(document.isLoaded()) << bytes;
        EXPECT_TRUE(document.documentElement().isNull());
        EXPECT_TRUE(document.documentElement().firstChild().child("item").isNull());
    }
    // Copies share the parsed tree and keep the source bytes.
    const XmlDocument original = XmlDocument::parse("<r><c/></r>");
    const XmlDocument copy = original;
    EXPECT_EQ(copy.documentElement().child(0).name(), "c");
    EXPECT_EQ(copy.sourceBytes(), QByteArray("<r><c/></r>"));
}

QByteArray nested(int levels, const QByteArray& inner = "x") {
    return QByteArray("<a>").repeated(levels) + inner + QByteArray("</a>").repeated(levels);
}

TEST(XmlDocument, NestingPastTheBoundIsRefusedLikeAMalformedDocument) {
    // A title nested a million levels deep once overflowed the stack when its text was read.
    for (int levels : {XmlDocument::kDeepestNesting + 1, 1'000'000}) {
        const XmlDocument document =
            XmlDocument::parse("<rss><channel><item><title>" + nested(levels) + "</title></item></channel></rss>");
        EXPECT_FALSE(document.isLoaded()) << levels;
        EXPECT_TRUE(document.errorText().contains(u"nested deeper"_s)) << document.errorText().toStdString();
        EXPECT_TRUE(document.documentElement().isNull());
    }
    // Exactly at the bound (<c/> is the deepest element; text below an element is no level) it loads,
    // and the text is gathered in document order.
    const XmlDocument deepest = XmlDocument::parse(nested(XmlDocument::kDeepestNesting - 2, "<b>x<c/>y</b>z"));
    ASSERT_TRUE(deepest.isLoaded()) << deepest.errorText().toStdString();
    EXPECT_EQ(deepest.documentElement().text(), u"xyz"_s);
    // Siblings of deep elements are still reached after climbing back out.
    const XmlDocument climb = XmlDocument::parse("<r>" + nested(200, "1") + "2" + nested(3, "3") + "</r>");
    EXPECT_EQ(climb.documentElement().text(), u"123"_s);
}

} // namespace
