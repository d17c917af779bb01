/*
 * Produces a JSON description of what the ticker would take from one feed, ads, language,
 * configuration or title file, with warnings about what it would drop or show empty. reportFile
 * opens the file, deciphers it in memory when it starts with the enciphered mark, and hands plain
 * bytes to reportPlain, which reportBytes calls directly. reportPlain parses the XML and picks the
 * kind (given, or guessed by guessKind) and the reader source. It then calls one per-kind helper,
 * which fills the shared output object and warnings array. The exit code is set to 1 when the
 * bytes cannot be opened, deciphered or parsed, or give the ticker nothing; otherwise it stays 0.
 */
#include "FeedReport.h"

#include "ConfigReport.h"

#include "core/BoundedNumber.h"
#include "feeds/AdsReader.h"
#include "feeds/FeedLimits.h"
#include "feeds/FeedText.h"
#include "feeds/NewsReader.h"
#include "feeds/XmlEncoding.h"
#include "lang/LabelDefinitions.h"
#include "net/EncipheredFile.h"
#include "net/OneCrypt.h"

#include <QFile>
#include <QJsonArray>

#include <climits>
#include <string>

namespace zavnews {

using namespace Qt::StringLiterals;

namespace {

// Deciphered in memory: nothing is written beside the original, and read-only folders work.
std::optional<QByteArray> decipher(const QString& path) {
    // Reads the file again from its path rather than using the bytes already read. An empty
    // optional means deciphering failed, which reportFile turns into an "unreadable" report.
    const OneCrypt crypt;
    return EncipheredFile::read(crypt, path);
}

// The tests run in this order and the first match wins. A root that has both totallanguages and a
// first child with a background element therefore counts as languages. Anything unmatched falls
// back to news, and "titles" is never guessed, only chosen through Options::as.
QString guessKind(const XmlDocument& document) {
    const XmlNode root = document.documentElement();
    if (!root.child("totallanguages").isNull())
        return u"languages"_s;
    if (!root.child("settings").isNull() && !root.child("closing").isNull())
        return u"languages"_s;
    if (!root.firstChild().child("background").isNull())
        return u"ads"_s;
    if (ConfigReport::looksLikeConfig(document))
        return u"config"_s;
    return u"news"_s;
}

// What the item run looks like: the children skipped before it, oddly named items in it, and
// items past the reader's bound.
void describeRun(const XmlNode& channel, QJsonObject& out, QJsonArray& warnings) {
    out[u"channel"_s] = channel.nameText();
    const int first = channel.indexOf("item");
    if (first < 0) {
        warnings.append(u"no <item> in the channel: the ticker shows nothing from this feed"_s);
        return;
    }
    int index = 0;
    // Only children after the first item and fewer than kMostItems places past it are checked,
    // since the reader takes those as items. After the loop, index holds the total child count.
    for (XmlNode c = channel.firstChild(); !c.isNull(); c = c.nextSibling(), ++index)
        if (index > first && index - first < FeedLimits::kMostItems && c.name() != "item")
            warnings.append(
                u"child %1 <%2> follows the first <item> and is read as an item"_s.arg(index).arg(c.nameText()));
    // index - first is the length of the run from the first item to the last child. For example, a
    // first item at 2 among 5 children gives 3, and the warning appears only when that exceeds
    // kMostItems.
    if (index - first > FeedLimits::kMostItems)
        warnings.append(u"%1 items: the ticker reads the first %2 and drops the rest"_s.arg(index - first)
                            .arg(FeedLimits::kMostItems));
}

// Any reader name other than cache or demo reads as Live, including an unexpected one. reportPlain
// has already replaced an empty name by live or cache.
FeedSource sourceOf(const QString& reader) {
    if (reader == u"cache"_s)
        return FeedSource::Cache;
    if (reader == u"demo"_s)
        return FeedSource::Demo;
    return FeedSource::Live;
}

void reportNews(const XmlDocument& document, FeedSource source, const QString& base, QJsonObject& out,
                QJsonArray& warnings) {
    // The root's first child is taken as the channel, and describeRun's warnings come before any
    // from the items.
    describeRun(document.documentElement().firstChild(), out, warnings);
    NewsList list;
    NewsReader::readNewsDocument(document, source, base, list);
    QJsonArray items;
    // The JSON lists exactly newsCount entries from newsItems. An entry whose title is blank after
    // trimming also gets a warning.
    for (int i = 0; i < list.newsCount; ++i) {
        const NewsItem& item = list.newsItems[i];
        items.append(QJsonObject{{u"title"_s, item.title},
                                 {u"description"_s, item.description},
                                 {u"link"_s, item.link},
                                 {u"redirect"_s, item.redirect},
                                 {u"creator"_s, item.creator},
                                 {u"pubDate"_s, item.pubDate}});
        if (FeedText::trimBlanks(item.title).isEmpty())
            warnings.append(u"item %1 has no title: an empty headline"_s.arg(i));
    }
    out[u"newsCount"_s] = list.newsCount;
    out[u"items"_s] = items;
}

void reportAds(const XmlDocument& document, FeedSource source, const QString& base, QJsonObject& out,
               QJsonArray& warnings) {
    describeRun(document.documentElement().firstChild(), out, warnings);
    AdList list;
    AdsReader::readAdsDocument(document, source, base, u"<imagesDir>/"_s, list);
    // Only the background field that matches the source is reported: the address for Live, the
    // stored path for Cache, and neither for Demo.
    if (source == FeedSource::Live)
        out[u"adBackground"_s] = list.adBackground;
    else if (source == FeedSource::Cache)
        out[u"cachedBackgroundPath"_s] = list.cachedBackgroundPath;
    QJsonArray items;
    for (int i = 0; i < list.adCount; ++i) {
        const AdItem& ad = list.adItems[i];
        items.append(QJsonObject{{u"link"_s, ad.link},
                                 {u"description"_s, ad.description},
                                 {u"redirectAd"_s, ad.redirectAd},
                                 {u"order"_s, ad.order},
                                 {u"logoBefore"_s, ad.logoBefore},
                                 {u"logoAfter"_s, ad.logoAfter},
                                 {u"subexp"_s, ad.subexp},
                                 {u"subexpText"_s, ad.subexpText},
                                 {u"subexpLink"_s, ad.subexpLink},
                                 {u"subexpWidth"_s, ad.subexpWidth},
                                 {u"subexpHeight"_s, ad.subexpHeight},
                                 {u"redirectSubexp"_s, ad.redirectSubexp},
                                 {u"fileName"_s, FeedText::fileNameOfAddress(ad.link)}});
        // The checks form an else-if chain, so each ad gets at most one warning, the first that
        // applies. They are tried in this order: a non-positive order, then a link of "no" in any
        // case, then a link with no file name.
        if (ad.order <= 0)
            warnings.append(u"ad %1 has order %2: never placed"_s.arg(i).arg(ad.order));
        else if (FeedText::isNoAnyCase(ad.link))
            warnings.append(u"ad %1 has link \"no\": never placed"_s.arg(i));
        else if (FeedText::fileNameOfAddress(ad.link).isEmpty())
            warnings.append(u"ad %1: link has no file name after a \"/\"; the picture cannot be stored"_s.arg(i));
    }
    out[u"adCount"_s] = list.adCount;
    out[u"items"_s] = items;
}

void reportLanguages(const XmlDocument& document, QJsonObject& out, QJsonArray& warnings) {
    const XmlNode root = document.documentElement();
    // There are two layouts: a language list headed by totallanguages, or a label file with one
    // element per known label.
    if (!root.child("totallanguages").isNull()) {
        const QString countText = FeedText::trimBlanks(root.childText("totallanguages"));
        // Read as the ticker reads it.
        const NumberReading reading = readBoundedNumber(countText, 0, INT_MAX);
        // Text that is not a number, or lies outside 0..INT_MAX, leaves ok false. The loop below
        // then never runs, so languages stays empty.
        const bool ok = reading.kind == NumberReading::Kind::InRange;
        const int count = int(reading.value);
        out[u"totallanguages"_s] = countText;
        if (!ok)
            warnings.append(u"totallanguages is not a number: the language list is skipped"_s);
        QJsonArray languages;
        // Entries are read from the root's child at index 1 onward, one sibling per step. If
        // totallanguages says 3 but only two entries follow, the third step finds a null node and
        // the warning reports 3 and i - 1 = 2.
        XmlNode entry = root.child(1);
        for (int i = 1; ok && i <= count; ++i, entry = entry.nextSibling()) {
            if (entry.isNull()) {
                warnings.append(u"totallanguages says %1 but only %2 entries follow"_s.arg(count).arg(i - 1));
                break;
            }
            languages.append(QJsonObject{{u"caption"_s, FeedText::trimBlanks(entry.childText("caption"))},
                                         {u"file"_s, FeedText::trimBlanks(entry.childText("file"))}});
        }
        out[u"languages"_s] = languages;
        return;
    }
    QJsonObject labels;
    // Every known label is looked up. A missing one still gets its key in labels beside its
    // warning, so the output carries the full set of keys.
    for (const LabelDefinition& label : kLabelDefinitions) {
        const std::string key(label.key);
        const XmlNode node = root.child(key.c_str());
        if (node.isNull())
            warnings.append(u"label %1 missing: shown empty"_s.arg(QString::fromStdString(key)));
        labels[QString::fromStdString(key)] = FeedText::trimBlanks(node.text());
    }
    if (root.child("starting-quarranews-in").isNull())
        warnings.append(u"starting-quarranews-in missing: the splash caption is empty"_s);
    out[u"labels"_s] = labels;
    out[u"startingQuarranewsIn"_s] = FeedText::trimBlanks(root.childText("starting-quarranews-in"));
}

} // namespace

FeedReport::Report FeedReport::reportFile(const QString& path, const Options& options) {
    Report report;
    QJsonObject& out = report.json;
    out[u"file"_s] = path;

    QFile file(path);
    // An unopenable file stops here with exit code 1, before any encoding or kind fields are
    // written.
    if (!file.open(QIODevice::ReadOnly)) {
        out[u"status"_s] = u"unreadable"_s;
        out[u"error"_s] = file.errorString();
        report.exitCode = 1;
        return report;
    }
    QByteArray bytes = file.readAll();
    bool enciphered = false;
    // Our enciphered files begin with this mark; anything else is read as plain XML.
    const bool marked = bytes.startsWith("ZVNC");
    // decipher runs only for marked files. A marked file that cannot be deciphered is refused
    // outright rather than parsed as XML, and the report records enciphered as true.
    if (std::optional<QByteArray> plain = marked ? decipher(path) : std::nullopt) {
        bytes = *plain;
        enciphered = true;
    } else if (marked) {
        out[u"enciphered"_s] = true;
        out[u"status"_s] = u"unreadable"_s;
        out[u"error"_s] = u"cannot decipher: truncated, altered or made with another key"_s;
        report.exitCode = 1;
        return report;
    }
    // On success the deciphered bytes replace the read ones. enciphered is passed on, which makes
    // cache the default reader.
    reportPlain(bytes, enciphered, options, report);
    return report;
}

FeedReport::Report FeedReport::reportBytes(const QByteArray& bytes, const Options& options) {
    Report report;
    // Bytes in hand are treated as plain: there is no mark check and no deciphering, and the
    // report has no file field.
    reportPlain(bytes, false, options, report);
    return report;
}

void FeedReport::reportPlain(const QByteArray& bytes, bool enciphered, const Options& options, Report& report) {
    QJsonObject& out = report.json;
    QJsonArray warnings;
    out[u"enciphered"_s] = enciphered;
    // The declared encoding and the one the parser used are reported separately, so a mismatch is
    // visible. "(none)" marks a missing declaration, and null marks an encoding the parser did not
    // report.
    const QByteArray declared = XmlEncoding::declaredEncoding(bytes);
    out[u"declaredEncoding"_s] = QString::fromLatin1(declared.isEmpty() ? QByteArray("(none)") : declared);

    const XmlDocument document = XmlDocument::parse(bytes);
    const QByteArray used = document.encoding();
    out[u"encoding"_s] = used.isEmpty() ? QJsonValue() : QJsonValue(QString::fromLatin1(used));
    // A parse failure ends here with the parser's error text and exit code 1, before any kind or
    // warnings are written.
    if (!document.isLoaded()) {
        out[u"status"_s] = u"unreadable"_s;
        out[u"error"_s] = document.errorText();
        report.exitCode = 1;
        return;
    }
    // An explicit kind is used as given, without checking it against the document.
    const QString kind = options.as.isEmpty() ? guessKind(document) : options.as;
    const QString reader = options.reader.isEmpty() ? (enciphered ? u"cache"_s : u"live"_s) : options.reader;
    out[u"as"_s] = kind;
    out[u"documentElement"_s] = document.documentElement().nameText();
    out[u"status"_s] = u"readable"_s;

    // A kind that matches none of these branches yields only the common fields and an empty
    // warnings array. Only news and ads record the reader. Config or titles that give the ticker
    // nothing set exit code 1, each with its own status text.
    if (kind == u"news"_s || kind == u"ads"_s) {
        out[u"reader"_s] = reader;
        out[u"base"_s] = options.base;
        if (kind == u"news"_s)
            reportNews(document, sourceOf(reader), options.base, out, warnings);
        else
            reportAds(document, sourceOf(reader), options.base, out, warnings);
    } else if (kind == u"languages"_s) {
        reportLanguages(document, out, warnings);
    } else if (kind == u"config"_s) {
        out[u"base"_s] = options.base;
        if (!ConfigReport::reportConfig(document, options.base, out, warnings)) {
            out[u"status"_s] = u"unreadable"_s;
            report.exitCode = 1;
        }
    } else if (kind == u"titles"_s) {
        if (!ConfigReport::reportTitles(document, out, warnings)) {
            out[u"status"_s] = u"no titles"_s;
            report.exitCode = 1;
        }
    }
    // This is written last so it collects the warnings of whichever branch ran.
    out[u"warnings"_s] = warnings;
}

} // namespace zavnews
