#pragma once

#include "feeds/XmlDocument.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace zavnews {

// One entry of a category title file: the caption of the category whose tag equals `link`.
struct CategoryTitleEntry {
    QString link;
    QString lastModifiedDate;
    QString lastModifiedTime;
    QString title;
};

// One downloaded category title file. Files are numbered from 1 ("lang1" in the configuration).
struct CategoryTitleFile {
    bool loaded = false; // read, with at least one entry
    int entryCount = 0;
    QList<CategoryTitleEntry> entries;

    // Document element, its first child, then every child of that is one entry with `link`,
    // `title`, `last-modified-date` and `last-modified-time`, all trimmed and cut to a line. Only
    // the first FeedLimits::kMostTitleEntries entries are taken. An unloaded document or one
    // without entries gives a file that is not loaded.
    static CategoryTitleFile read(const XmlDocument& document);
    // A file of these entries, indexed; loaded when it has any.
    static CategoryTitleFile fromEntries(QList<CategoryTitleEntry> entries);

    // The first entry whose lower-cased link equals the lower-cased trimmed tag. One look-up in
    // the index, however many entries the file holds.
    const CategoryTitleEntry* findEntry(const QString& tag) const;

    // The file number a label-file names: its value from the fifth character on ("lang3" → 3);
    // nothing for "no" (any case) or a value that is not a number there.
    static std::optional<int> fileNumber(const QString& labelFile);

    // The entry giving the caption of a category: title file `labelFile` names, when it exists
    // among `files` (number 1 is files[0]) and is loaded, then its entry for `tag`.
    static const CategoryTitleEntry* lookup(const QList<CategoryTitleFile>& files, const QString& labelFile,
                                            const QString& tag);

    // The hint of a category entry found in a title file: "date time  n".
    static QString hintText(const CategoryTitleEntry& entry, int number);

private:
    QHash<QString, qsizetype> m_index; // lower-cased link -> first entry with it
};

} // namespace zavnews
