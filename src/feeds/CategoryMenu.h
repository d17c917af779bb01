#pragma once

#include "feeds/CategoryMenuEntry.h"
#include "feeds/CategoryTable.h"
#include "feeds/CategoryTitleFile.h"

#include <QList>
#include <QString>

namespace zavnews {

// The strip's category menu as data: the category entries (three levels at most) followed by
// the fixed command entries.
struct CategoryMenu {
    enum class Source { Live, Archive };

    // Tags of the fixed commands.
    static constexpr int kCloseTag = 1000;
    static constexpr int kArchivesTag = 3000;
    static constexpr int kBackToLiveTag = 4000;
    static constexpr int kMoreFeaturesTag = 5000;

    QList<CategoryMenuEntry> entries;

    // Captions come from the title files when a category names one holding its tag; a clickable
    // category found there gets the hint "date time  n". The fixed entries follow: for the live
    // menu archives, morefeatures, close; for an archive menu back-to-live first.
    static CategoryMenu build(const CategoryTable& table, const QList<CategoryTitleFile>& titleFiles, Source source);

    // After a language switch: the fixed entries at the end are laid anew, with "back-to-live"
    // first while an archive day is shown. Category entries are never removed.
    void rebuildFixedTail(bool archiveMode);

    // The category entry with this tag on any level; null when there is none.
    const CategoryMenuEntry* findCategory(int tag) const;

    // The progress word after building the live menu.
    static QString displayStateFor(int categoryCount);
};

} // namespace zavnews
