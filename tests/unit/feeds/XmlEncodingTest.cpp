#include "feeds/NewsReader.h"
#include "feeds/XmlDocument.h"
#include "feeds/XmlEncoding.h"

#include <QFile>

#include <gtest/gtest.h>


using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(ZAVNEWS_FEEDS_FIXTURES) + u"/encodings/"_s + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

const QString kArabic = u"انخفاض أسعار الخبز في الأسواق المحلية"_s;
const QString kFrench = u"Fête à Montréal: l'été déjà là"_s;

TEST(XmlEncoding, EveryEncodingReadsTheHeadlineAsWritten) {
    const std::pair<const char*, QString> cases[] = {
        {"utf8.xml", kArabic},
        {"utf8-no-declaration.xml", kArabic},
        {"utf8-bom.xml", kArabic},
        {"utf16le-bom.xml", kArabic},
        {"utf16be-bom.xml", kArabic},
        {"utf16le-no-bom.xml", kArabic},
        {"windows-1256.xml", kArabic},
        {"iso-8859-6.xml", kArabic},
        {"iso-8859-1.xml", kFrench},
        {"windows-1252.xml", u"“Quoted” — dash €"_s},
    };
    for (const auto& [file, title] : cases) {
        SCOPED_TRACE(file);
        const XmlDocument document = XmlDocument::parse(fixture(QString::fromLatin1(file)));
        ASSERT_TRUE(document.isLoaded()) << document.errorText().toStdString();
        NewsList list;
        ASSERT_EQ(NewsReader::readLiveNewsFeed(document, {}, list), FeedStatus::Items);
        ASSERT_EQ(list.newsCount, 1);
        EXPECT_EQ(list.newsItems[0].title, title);
        EXPECT_EQ(list.newsItems[0].link, u"http://news.example/a/1"_s);
    }
}

TEST(XmlEncoding, RefusesWhatItCannotConvertInsteadOfGuessing) {
    for (const char* name : {"unsupported-koi8r.xml", "invalid-utf8.xml", "iso-8859-6-undefined-byte.xml",
                             "utf16le-lone-surrogate.xml"}) {
        const XmlDocument document = XmlDocument::parse(fixture(QString::fromLatin1(name)));
        EXPECT_FALSE(document.isLoaded()) << name;
        EXPECT_FALSE(document.errorText().isEmpty()) << name;
    }
}

TEST(XmlEncoding, RefusesMalformedInputAtTheEdges) {
    const QByteArray cases[] = {
        QByteArray("\x00\x00\xFE\xFF", 4),                      // UTF-32 mark
        QByteArray("\xFF\xFE<\x00r", 5),                        // odd UTF-16 length
        "<?xml version=\"1.0\" encoding=\"utf-16\"?><r/>",       // UTF-16 claimed, bytes are not
        "<r>\xE2\x82</r>",                                       // truncated sequence
        "<r>\xC0\xAF</r>",                                       // overlong "/"
        "<r>\xED\xA0\x80</r>",                                   // encoded surrogate
        "<r>\xF4\x90\x80\x80</r>",                               // above U+10FFFF
    };
    for (const QByteArray& bytes : cases)
        EXPECT_FALSE(XmlEncoding::toUtf8(bytes).has_value()) << bytes.toHex().toStdString();
}

TEST(XmlEncoding, DeclarationIsReadWithEitherQuoteAndAnyCase) {
    EXPECT_EQ(XmlEncoding::declaredEncoding("<?xml version='1.0' encoding = 'Windows-1256' ?><r/>"), "windows-1256");
    EXPECT_EQ(XmlEncoding::declaredEncoding("<?xml version=\"1.0\"?><r encoding=\"x\"/>"), "");
    EXPECT_EQ(XmlEncoding::declaredEncoding("<r/>"), "");
    // Four-byte characters survive the UTF-16 conversion.
    const QByteArray utf16 = QByteArray("\xFF\xFE", 2) + QByteArray("<\0r\0>\0\x3D\xD8\x00\xDE<\0/\0r\0>\0", 18);
    EXPECT_EQ(XmlEncoding::toUtf8(utf16).value(), QByteArray("<r>\xF0\x9F\x98\x80</r>"));
}

} // namespace
