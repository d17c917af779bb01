#include "feeds/CategoryTitleFile.h"

#include "core/BoundedNumber.h"
#include "feeds/FeedText.h"

#include <climits>

namespace zavnews {

using namespace Qt::StringLiterals;

namespace {

// "lang" is not checked: only the number after the fourth character counts.
constexpr qsizetype kNumberStart = 4;

} // namespace

CategoryTitleFile CategoryTitleFile::read(const XmlDocument& document) {
    CategoryTitleFile file;
    if (!document.isLoaded())
        return file;
    const XmlNode list = document.documentElement().firstChild();
    for (XmlNode node = list.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const auto value = [&](const char* name) { return FeedText::trimBlanks(node.childText(name)); };
        file.entries.append(CategoryTitleEntry{value("link"), value("last-modified-date"),
                                               value("last-modified-time"), value("title")});
    }
    file.entryCount = int(file.entries.size());
    file.loaded = file.entryCount > 0;
    return file;
}

const CategoryTitleEntry* CategoryTitleFile::findEntry(const QString& tag) const {
    const QString key = FeedText::trimBlanks(tag).toLower();
    for (const CategoryTitleEntry& entry : entries)
        if (entry.link.toLower() == key)
            return &entry;
    return nullptr;
}

std::optional<int> CategoryTitleFile::fileNumber(const QString& labelFile) {
    const QString trimmed = FeedText::trimBlanks(labelFile);
    if (FeedText::isNoAnyCase(trimmed) || trimmed.size() <= kNumberStart)
        return std::nullopt;
    const NumberReading number = readBoundedNumber(trimmed.sliced(kNumberStart), INT_MIN, INT_MAX);
    return number.kind == NumberReading::Kind::InRange ? std::optional<int>(int(number.value)) : std::nullopt;
}

const CategoryTitleEntry* CategoryTitleFile::lookup(const QList<CategoryTitleFile>& files, const QString& labelFile,
                                                    const QString& tag) {
    const std::optional<int> number = fileNumber(labelFile);
    if (!number || *number < 1 || *number > files.size())
        return nullptr;
    const CategoryTitleFile& file = files[*number - 1];
    return file.loaded ? file.findEntry(tag) : nullptr;
}

QString CategoryTitleFile::hintText(const CategoryTitleEntry& entry, int number) {
    return entry.lastModifiedDate + u' ' + entry.lastModifiedTime + u"  "_s + QString::number(number);
}

} // namespace zavnews
