/*
 * Picks the category the strip opens on and what choosing a menu entry does, using only the menu
 * data and stored setting strings. chooseStartCategory trusts the stored or forced number only
 * while the stored total still matches the table; otherwise it falls back to chooseFirstCategory.
 * That function follows the first entry's first children and, failing that, searches the whole
 * tree. rememberCategory writes the values that chooseStartCategory reads on a later start.
 */
#include "feeds/CategoryChoice.h"

#include "core/BoundedNumber.h"
#include "feeds/CategoryTable.h"
#include "feeds/FeedText.h"
#include "platform/Log.h"

#include <climits>

namespace zavnews::CategoryChoice {

using namespace Qt::StringLiterals;

namespace {

// Levels count from 1, so the descent in chooseFirstCategory steps down at most twice.
constexpr int kDeepestLevel = 3;

// Only a leaf with a feed can be shown. Null, an entry with sub-entries, or one that is not
// clickable all fail.
bool canShow(const CategoryMenuEntry* entry) { return entry && !entry->hasChildren() && entry->clickable; }

// Depth-first in menu order: a parent that cannot be shown is searched below before its next
// sibling. Separators and commands are skipped, so a command tag is never returned.
const CategoryMenuEntry* firstShowable(const QList<CategoryMenuEntry>& entries) {
    for (const CategoryMenuEntry& entry : entries) {
        if (entry.kind != CategoryMenuEntry::Kind::Category)
            continue;
        if (canShow(&entry))
            return &entry;
        if (const CategoryMenuEntry* below = firstShowable(entry.children))
            return below;
    }
    return nullptr;
}

} // namespace

int chooseStartCategory(const CategoryMenu& menu, int categoryCount, const StartInputs& inputs) {
    // Both stored values are needed. With either one empty there is nothing to compare, so the
    // first category is taken.
    if (inputs.lastViewedCategoryNo.isEmpty() || inputs.lastViewedTotalItems.isEmpty())
        return chooseFirstCategory(menu);
    const bool forced = FeedText::trimBlanks(inputs.forceCategory).toLower() == u"yes"_s;
    // Forcing needs both "yes" and a number. "yes" with an empty force-cat-number still uses the
    // last viewed category.
    const QString target =
        forced && !inputs.forceCatNumber.isEmpty() ? inputs.forceCatNumber : inputs.lastViewedCategoryNo;
    // A -1 from either reading, whatever its cause, fails the test below.
    const int t = boundedInt(FeedText::trimBlanks(target), {"category number", -1, INT_MAX, -1}, lcFeeds());
    const int m = boundedInt(FeedText::trimBlanks(inputs.lastViewedTotalItems),
                             {"LastViewedTotalItems", -1, INT_MAX, -1}, lcFeeds());
    // A changed total means the stored number may now name a different category. Example: stored
    // total 12 but 14 read now gives the first category, even when the number is 3.
    if (m >= 0 && categoryCount == m && t >= 0 && t < categoryCount && canShow(menu.findCategory(t)))
        return t;
    return chooseFirstCategory(menu);
}

int chooseFirstCategory(const CategoryMenu& menu) {
    if (menu.entries.isEmpty() || menu.entries.first().kind != CategoryMenuEntry::Kind::Category)
        return -1;
    const CategoryMenuEntry* entry = &menu.entries.first();
    // Example: the first entry has children, so take its first child (level 2). If that has
    // children too, take its first (level 3), and stop there.
    for (int level = 1; level < kDeepestLevel && entry->hasChildren(); ++level)
        entry = &entry->children.first();
    // A category entry's tag is its number in the table.
    if (canShow(entry))
        return entry->tag;
    // A first category without a feed would only fetch nothing; take the first that has one.
    const CategoryMenuEntry* showable = firstShowable(menu.entries);
    return showable ? showable->tag : -1;
}

SelectAction decideSelect(bool configReadThisRun, const QString& connectionEstablished, bool alreadyChecked,
                          const Category& category) {
    // Before a configuration is read in this run, only the stored connection flag decides. This is
    // checked ahead of alreadyChecked.
    if (!configReadThisRun && !connectionEstablished.isEmpty())
        return connectionEstablished == u"No"_s ? SelectAction::ShowMenuDemo : SelectAction::Nothing;
    if (alreadyChecked)
        return SelectAction::Nothing;
    if (CategoryTable::hasFeed(category.urlnews))
        return SelectAction::DownloadNews;
    // An empty connection flag with no feed is treated as "not found" rather than a demo.
    if (connectionEstablished.isEmpty())
        return SelectAction::CategoryNotFound;
    return connectionEstablished == u"No"_s ? SelectAction::ShowDemo : SelectAction::Nothing;
}

void rememberCategory(SettingsStore& settings, int categoryCount, int currentCategory) {
    // The total is always written, so the next start can tell whether the category table changed
    // size.
    settings.write(Hive::User, u"LastViewedTotalItems"_s, QString::number(categoryCount));
    // In any other mode LastViewedCategoryNo keeps its earlier value, such as one
    // DefaultNewsChoices::store wrote.
    if (settings.read(Hive::User, u"DefaultLanguage"_s) == u"Last Seen"_s)
        settings.write(Hive::User, u"LastViewedCategoryNo"_s, QString::number(currentCategory));
}

} // namespace zavnews::CategoryChoice
