/*
 * Checks how raw feed bytes in many character encodings become UTF-8 text. Each fixture is parsed
 * into an XmlDocument and read by NewsReader, and the headline must match the expected string
 * while the raw bytes are kept unchanged. Bytes that cannot be converted must be refused with an
 * error, not guessed at. The encoding name reported by XmlEncoding::toUtf8 and the reading of the
 * XML declaration are also pinned down.
 */
#include "feeds/XmlEncoding.h"
#include "feeds/NewsReader.h"
#include "feeds/XmlDocument.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

// Reads a fixture from the encodings folder. A missing file fails the test through EXPECT_TRUE but
// still returns an empty array, so the calling test goes on and fails at its own checks.
QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(ZAVNEWS_FEEDS_FIXTURES) + u"/encodings/"_s + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// Expected headlines, shared by fixtures that store the same text in different encodings.
const QString kArabic = u"انخفاض أسعار الخبز في الأسواق المحلية"_s;
const QString kFrench = u"Fête à Montréal: l'été déjà là"_s;
const QString kRussian = u"Новости: цены на хлеб снизились"_s;
const QString kChinese = u"面包价格在本地市场下跌"_s;
const QString kJapanese = u"地元市場でパンの価格が下落"_s;

TEST(XmlEncoding, EveryEncodingReadsTheHeadlineAsWritten) {
    // Each fixture holds one item with the paired title and the same link. BOM, BOM-less and
    // declaration-less forms of UTF-8, UTF-16 and UTF-32 sit next to the single- and double-byte
    // legacy encodings.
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
        {"koi8-r.xml", kRussian},
        {"windows-1251.xml", kRussian},
        {"windows-1250.xml", u"Zprávy: ceny chleba klesly, říká úřad"_s},
        {"iso-8859-7.xml", u"Ειδήσεις: οι τιμές του ψωμιού έπεσαν"_s},
        {"big5.xml", u"麵包價格在本地市場下跌"_s},
        {"gb2312.xml", kChinese},
        {"gb18030.xml", kChinese + u" €"_s},
        {"euc-kr.xml", u"지역 시장에서 빵 가격 하락"_s},
        {"euc-jp.xml", kJapanese},
        {"shift_jis.xml", kJapanese},
        {"utf32le-bom.xml", u"Новости: 麵包 😀"_s},
        {"utf32be-no-bom.xml", u"Новости: 麵包 😀"_s},
    };
    for (const auto& [file, title] : cases) {
        // Tags every failure inside the loop with the fixture's file name.
        SCOPED_TRACE(file);
        const QByteArray bytes = fixture(QString::fromLatin1(file));
        const XmlDocument document = XmlDocument::parse(bytes);
        ASSERT_TRUE(document.isLoaded()) << document.errorText().toStdString();
        // A name is reported even for the fixture with no declaration, so an encoding is always
        // settled on for an accepted document.
        EXPECT_FALSE(document.encoding().isEmpty());
        // What is cached is what came, not the conversion.
        EXPECT_EQ(document.sourceBytes(), bytes);
        NewsList list;
        // An empty second argument is passed, and exactly one item must come back.
        ASSERT_EQ(NewsReader::readLiveNewsFeed(document, {}, list), FeedStatus::Items);
        ASSERT_EQ(list.newsCount, 1);
        EXPECT_EQ(list.newsItems[0].title, title);
        EXPECT_EQ(list.newsItems[0].link, u"http://news.example/a/1"_s);
    }
}

// Unknown names, unsupported suffixes and byte sequences that are invalid in their declared
// encoding must all fail the load and leave a non-empty error text.
TEST(XmlEncoding, RefusesWhatItCannotConvertInsteadOfGuessing) {
    for (const char* name : {"unknown-encoding.xml", "iconv-suffix.xml", "invalid-utf8.xml",
                             "iso-8859-6-undefined-byte.xml", "utf16le-lone-surrogate.xml", "shift_jis-invalid.xml"}) {
        const XmlDocument document = XmlDocument::parse(fixture(QString::fromLatin1(name)));
        EXPECT_FALSE(document.isLoaded()) << name;
        EXPECT_FALSE(document.errorText().isEmpty()) << name;
    }
}

// Cuts and out-of-range values at the byte level, checked straight on toUtf8: an empty optional is
// the refusal.
TEST(XmlEncoding, RefusesMalformedInputAtTheEdges) {
    const QByteArray cases[] = {
        QByteArray("\x00\x00\xFE\xFF<\x00\x00", 7),             // UTF-32 cut short
        QByteArray("\x00\x00\xFE\xFF\x00\x11\x00\x00", 8),      // UTF-32 above U+10FFFF
        "<?xml version=\"1.0\" encoding=\"utf-32\"?><r/>",      // UTF-32 claimed, bytes are not
        "<?xml version=\"1.0\" encoding=\"ibm037\"?><r/>",      // EBCDIC claimed in ASCII
        "<?xml version=\"1.0\" encoding=\"big5\"?><r>\xA4</r>", // double-byte cut short
        QByteArray("\xFF\xFE<\x00r", 5),                        // odd UTF-16 length
        "<?xml version=\"1.0\" encoding=\"utf-16\"?><r/>",      // UTF-16 claimed, bytes are not
        "<r>\xE2\x82</r>",                                      // truncated sequence
        "<r>\xC0\xAF</r>",                                      // overlong "/"
        "<r>\xED\xA0\x80</r>",                                  // encoded surrogate
        "<r>\xF4\x90\x80\x80</r>",                              // above U+10FFFF
    };
    // The hex dump in the message names the case that failed.
    for (const QByteArray& bytes : cases)
        EXPECT_FALSE(XmlEncoding::toUtf8(bytes).has_value()) << bytes.toHex().toStdString();
}

// The reported name is lower-cased and given as declared: KOI8-R becomes koi8-r, and x-cp1256 is
// not renamed. With no declaration and no BOM the name is utf-8, and a BOM gives the byte order,
// as in utf-16le.
TEST(XmlEncoding, SaysWhichEncodingItRead) {
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"<r/>", "utf-8"},
        {"<?xml version=\"1.0\" encoding=\"KOI8-R\"?><r/>", "koi8-r"},
        {"<?xml version=\"1.0\" encoding=\"x-cp1256\"?><r>\xC7</r>", "x-cp1256"},
        {QByteArray("\xFF\xFE<\x00r\x00/\x00>\x00", 10), "utf-16le"},
        {"<?xml version=\"1.0\" encoding=\"no-such\"?><r/>", ""},
    };
    for (const auto& [bytes, name] : cases) {
        QByteArray used = "unset";
        // The out-name starts as "unset", so the empty name for an unknown encoding shows that
        // toUtf8 wrote it, not that the value was left alone.
        XmlEncoding::toUtf8(bytes, nullptr, &used);
        EXPECT_EQ(used, name) << bytes.toStdString();
    }
    // The declaration is copied through as is, while the single byte C7 becomes the two UTF-8
    // bytes D8 A7.
    EXPECT_EQ(XmlEncoding::toUtf8("<?xml version=\"1.0\" encoding=\"x-cp1256\"?><r>\xC7</r>").value(),
              QByteArray("<?xml version=\"1.0\" encoding=\"x-cp1256\"?><r>\xD8\xA7</r>"));
}

TEST(XmlEncoding, DeclarationIsReadWithEitherQuoteAndAnyCase) {
    EXPECT_EQ(XmlEncoding::declaredEncoding("<?xml version='1.0' encoding = 'Windows-1256' ?><r/>"), "windows-1256");
    // Only the XML declaration counts: an encoding attribute on an element is ignored.
    EXPECT_EQ(XmlEncoding::declaredEncoding("<?xml version=\"1.0\"?><r encoding=\"x\"/>"), "");
    EXPECT_EQ(XmlEncoding::declaredEncoding("<r/>"), "");
    // Four-byte characters survive the UTF-16 conversion.
    const QByteArray utf16 = QByteArray("\xFF\xFE", 2) + QByteArray("<\0r\0>\0\x3D\xD8\x00\xDE<\0/\0r\0>\0", 18);
    // The UTF-16LE pair 3D D8 00 DE is joined into one character, written as the four UTF-8 bytes
    // F0 9F 98 80, and the BOM is dropped.
    EXPECT_EQ(XmlEncoding::toUtf8(utf16).value(), QByteArray("<r>\xF0\x9F\x98\x80</r>"));
}

} // namespace
