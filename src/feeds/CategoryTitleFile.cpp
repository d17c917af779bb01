/*
 * Parses downloaded category title files and finds a category's entry in them. read collects at
 * most kMostTitleEntries entries and passes them to fromEntries. fromEntries builds a hash from
 * each lower-cased trimmed link to the index of the first entry holding it. lookup turns a
 * label-file text into a 1-based file number, picks that file and asks findEntry for the tag.
 * hintText formats the hint that CategoryMenu attaches to clickable categories.
 */
#include "feeds/CategoryTitleFile.h"

#include "core/BoundedNumber.h"
#include "feeds/FeedLimits.h"
#include "feeds/FeedText.h"
#include "platform/Log.h"

#include <climits>

namespace zavnews {

using namespace Qt::StringLiterals;

namespace {

// "lang" is not checked: only the number after the fourth character counts.
constexpr qsizetype kNumberStart = 4;

} // namespace

CategoryTitleFile CategoryTitleFile::read(const XmlDocument& document) {
    CategoryTitleFile file;
    // Returns a default file: not loaded, so lookup finds nothing in it.
    if (!document.isLoaded())
        return file;
    const XmlNode list = document.documentElement().firstChild();
    QList<CategoryTitleEntry> entries;
    // Cuts from every field of every entry are counted through capped's out parameter and reported
    // once after the loop.
    int cuts = 0;
    for (XmlNode node = list.firstChild(); !node.isNull(); node = node.nextSibling()) {
        // Checked before appending, so at most kMostTitleEntries entries are kept.
        if (entries.size() == FeedLimits::kMostTitleEntries) {
            qCWarning(lcFeeds) << "category title file holds more than" << FeedLimits::kMostTitleEntries
                               << "entries: the rest are dropped";
            break;
        }
        const auto value = [&](const char* name) {
            return FeedText::capped(FeedText::trimBlanks(node.childText(name)), FeedLimits::kLongestLine, &cuts);
        };
        entries.append(CategoryTitleEntry{value("link"), value("last-modified-date"), value("last-modified-time"),
                                          value("title")});
    }
    if (cuts > 0)
        qCWarning(lcFeeds) << "category title file:" << cuts << "texts were longer than their bound and were cut";
    return fromEntries(std::move(entries));
}

CategoryTitleFile CategoryTitleFile::fromEntries(QList<CategoryTitleEntry> entries) {
    CategoryTitleFile file;
    file.entries = std::move(entries);
    file.entryCount = int(file.entries.size());
    // A file without entries counts as not loaded, and lookup then returns null without searching.
    file.loaded = file.entryCount > 0;
    file.m_index.reserve(file.entries.size());
    for (qsizetype i = 0; i < file.entries.size(); ++i) {
        // Keyed as a look-up keys its tag: a link cut to its bound may end in a blank.
        const QString key = FeedText::trimBlanks(file.entries[i].link).toLower();
        // On a duplicate key the first entry wins, which keeps findEntry's "first entry" promise.
        if (!file.m_index.contains(key))
            file.m_index.insert(key, i);
    }
    return file;
}

const CategoryTitleEntry* CategoryTitleFile::findEntry(const QString& tag) const {
    const auto found = m_index.constFind(FeedText::trimBlanks(tag).toLower());
    return found == m_index.cend() ? nullptr : &entries[*found];
}

std::optional<int> CategoryTitleFile::fileNumber(const QString& labelFile) {
    const QString trimmed = FeedText::trimBlanks(labelFile);
    // Four characters or fewer leave no number, so "lang" alone gives nothing. Example: "lang3" is
    // sliced to "3", which gives 3.
    if (FeedText::isNoAnyCase(trimmed) || trimmed.size() <= kNumberStart)
        return std::nullopt;
    const NumberReading number = readBoundedNumber(trimmed.sliced(kNumberStart), INT_MIN, INT_MAX);
    return number.kind == NumberReading::Kind::InRange ? std::optional<int>(int(number.value)) : std::nullopt;
}

const CategoryTitleEntry* CategoryTitleFile::lookup(const QList<CategoryTitleFile>& files, const QString& labelFile,
                                                    const QString& tag) {
    const std::optional<int> number = fileNumber(labelFile);
    // Only 1 to files.size() is valid; 0, negatives or larger numbers give null.
    if (!number || *number < 1 || *number > files.size())
        return nullptr;
    const CategoryTitleFile& file = files[*number - 1];
    return file.loaded ? file.findEntry(tag) : nullptr;
}

QString CategoryTitleFile::hintText(const CategoryTitleEntry& entry, int number) {
    // Example: date "d", time "t" and number 7 give "d t  7", with two blanks before the number.
    return entry.lastModifiedDate + u' ' + entry.lastModifiedTime + u"  "_s + QString::number(number);
}

} // namespace zavnews
