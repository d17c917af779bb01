#pragma once

#include "feeds/Category.h"
#include "feeds/XmlDocument.h"

#include <QList>
#include <QString>

namespace zavnews {

// The category tree of a configuration document, flattened in pre-order (a category, its
// sub-categories, then its next sibling). A category's number is its index.
struct CategoryTable {
    QList<Category> categories;
    QList<int> parents;     // number of the parent category, -1 on level 1
    QList<int> levels;      // 1, 2 or 3
    bool truncated = false; // the tree held more than FeedLimits::kMostCategories nodes

    int categoryCount() const { return int(categories.size()); }

    // The categories container is the document element's first child's second child. Its
    // children before the first `item` (such as `newsupdated`) are ignored; from the first
    // `item` on, every child is a level-1 category whatever its name, and likewise inside
    // categories of levels 1 and 2 for their sub-categories. Relative feed addresses are joined
    // to baseUrl (the live directory, or the archive's).
    static CategoryTable read(const XmlDocument& configuration, const QString& baseUrl);
    static XmlNode categoriesContainer(const XmlDocument& configuration);

    // urlnews / urladvt: kept when it begins with "http" (exact case), "no" when it is "no" in
    // any case, empty when empty, else baseUrl followed by it.
    static QString feedAddress(const QString& text, const QString& baseUrl);
    // refresh-mins: a positive number of minutes, else -1.
    static int refreshMinsValue(const QString& text);
    // Whether refresh-every-cycle asks for a refresh after every pass.
    static bool refreshesEveryCycle(const QString& refreshEveryCycle);
    // Whether a feed address names something to fetch (neither empty nor "no").
    static bool hasFeed(const QString& address);
};

} // namespace zavnews
