#pragma once

#include "webfeeds/SubscriptionList.h"

#include <QByteArray>
#include <QString>

namespace zavnews::OpmlReader {

// Bytes of an OPML file read at most; subscription lists are a few kilobytes.
inline constexpr qsizetype kLargestOpmlBytes = 4 * 1024 * 1024;
// Outline elements looked at in one file, feeds or not.
inline constexpr int kMostOutlines = 20000;

struct Reading {
    bool readable = false; // false: not OPML at all (error says why), nothing taken
    QString error;
    SubscriptionList feeds; // in file order, duplicates by address dropped
    int skipped = 0;        // outlines with a feed address that was refused or a duplicate
};

// An OPML 1.0 or 2.0 subscription list, as other readers export them: every outline with an
// xmlUrl (the attribute's name in any case) is a feed, named by its title, else its text; an
// outline without one that holds outlines is a folder. Nested folders become one folder named by
// their path ("News / Tech"), since the list has one level. Any encoding the XML reader accepts;
// bounded in size (kLargestOpmlBytes), nesting (the XML reader's) and count (kMostOutlines,
// SubscriptionList::kMostFeeds).
Reading read(const QByteArray& bytes);

} // namespace zavnews::OpmlReader
