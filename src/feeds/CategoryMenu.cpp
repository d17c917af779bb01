/*
 * Turns the flat pre-order CategoryTable into nested menu entries, then appends the fixed command
 * tail. build groups child numbers under their parent in one pass and builds each root's subtree
 * recursively, taking captions and hints from the title files. rebuildFixedTail cuts that tail off
 * and lays it again. findCategory searches category entries only. The static_assert keeps every
 * category number below the smallest command tag (kCloseTag), so a tag alone tells a category from
 * a command.
 */
#include "feeds/CategoryMenu.h"

#include "feeds/FeedLimits.h"
#include "feeds/FeedText.h"

namespace zavnews {

// A category numbered like a command would run the command.
static_assert(FeedLimits::kMostCategories <= CategoryMenu::kCloseTag);

using namespace Qt::StringLiterals;

namespace {

CategoryMenuEntry categoryEntry(const CategoryTable& table, const QList<CategoryTitleFile>& titleFiles, int n) {
    const Category& category = table.categories[n];
    CategoryMenuEntry entry;
    entry.kind = CategoryMenuEntry::Kind::Category;
    entry.caption = category.caption;
    entry.tag = n;
    entry.clickable = !FeedText::trimBlanks(category.urlnews).isEmpty();
    // The title file's caption replaces the configuration's only when it is non-empty. Only
    // clickable entries get a hint, e.g. "date time  7" for category 7.
    if (const CategoryTitleEntry* found = CategoryTitleFile::lookup(titleFiles, category.labelFile, category.tag)) {
        if (!found->title.isEmpty())
            entry.caption = found->title;
        if (entry.clickable)
            entry.hint = CategoryTitleFile::hintText(*found, n);
    }
    return entry;
}

CategoryMenuEntry separator() {
    CategoryMenuEntry entry;
    entry.kind = CategoryMenuEntry::Kind::Separator;
    return entry;
}

// Commands carry no caption. The label comes from labelKey, and they are always clickable.
CategoryMenuEntry command(const char* labelKey, int tag) {
    CategoryMenuEntry entry;
    entry.kind = CategoryMenuEntry::Kind::Command;
    entry.labelKey = QString::fromLatin1(labelKey);
    entry.tag = tag;
    entry.clickable = true;
    return entry;
}

// Only category entries are matched and descended into, so a command's tag is never found here.
const CategoryMenuEntry* find(const QList<CategoryMenuEntry>& entries, int tag) {
    for (const CategoryMenuEntry& entry : entries) {
        if (entry.kind != CategoryMenuEntry::Kind::Category)
            continue;
        if (entry.tag == tag)
            return &entry;
        if (const CategoryMenuEntry* below = find(entry.children, tag))
            return below;
    }
    return nullptr;
}

} // namespace

CategoryMenu CategoryMenu::build(const CategoryTable& table, const QList<CategoryTitleFile>& titleFiles,
                                 Source source) {
    CategoryMenu menu;
    // Pre-order numbering puts every parent before its children, so one pass places them all.
    QList<QList<int>> childNumbers(table.categoryCount());
    QList<int> roots;
    for (int n = 0; n < table.categoryCount(); ++n) {
        const int parent = table.parents.value(n, -1);
        // A parent that is missing (value gives -1) or not earlier than n makes the category a
        // root. Example: parents [-1, 0, 1, 0] give roots [0], children of 0 [1, 3], and children
        // of 1 [2]. Because every parent is earlier than its child, there are no cycles and the
        // recursion ends.
        if (parent >= 0 && parent < n)
            childNumbers[parent].append(n);
        else
            roots.append(n);
    }
    // The lambda receives itself as `self` because a lambda cannot name itself.
    const auto make = [&](const auto& self, int n) -> CategoryMenuEntry {
        CategoryMenuEntry entry = categoryEntry(table, titleFiles, n);
        for (int child : std::as_const(childNumbers[n]))
            entry.children.append(self(self, child));
        return entry;
    };
    for (int n : std::as_const(roots))
        menu.entries.append(make(make, n));

    // This separator sets the commands apart, and rebuildFixedTail keeps it.
    menu.entries.append(separator());
    if (source == Source::Archive)
        menu.entries.append(command("back-to-live", kBackToLiveTag));
    menu.entries.append(command("archives", kArchivesTag));
    menu.entries.append(command("morefeatures", kMoreFeaturesTag));
    menu.entries.append(separator());
    menu.entries.append(command("close", kCloseTag));
    return menu;
}

void CategoryMenu::rebuildFixedTail(bool archiveMode) {
    // Walks back over every trailing non-category entry. Example: [cat, cat, sep, archives,
    // morefeatures, sep, close] gives fixedStart 2; entries[2] is a separator, so 3 entries
    // remain. With no categories it walks back to 0.
    qsizetype fixedStart = entries.size();
    while (fixedStart > 0 && entries[fixedStart - 1].kind != CategoryMenuEntry::Kind::Category)
        --fixedStart;
    // The separator that sets the commands apart from the categories stays.
    const bool leadingSeparator =
        fixedStart < entries.size() && entries[fixedStart].kind == CategoryMenuEntry::Kind::Separator;
    // Shrinking drops the old commands, including a "back-to-live" that is no longer wanted.
    entries.resize(fixedStart + (leadingSeparator ? 1 : 0));
    if (archiveMode)
        entries.append(command("back-to-live", kBackToLiveTag));
    entries.append(command("archives", kArchivesTag));
    entries.append(command("morefeatures", kMoreFeaturesTag));
    entries.append(separator());
    entries.append(command("close", kCloseTag));
}

const CategoryMenuEntry* CategoryMenu::findCategory(int tag) const { return find(entries, tag); }

// Fewer than one category means the live menu holds only commands.
QString CategoryMenu::displayStateFor(int categoryCount) {
    return categoryCount < 1 ? u"Net_Present_Config_Read_And_No_Menu_Present"_s
                             : u"Net_Present_Config_Read_And_Menu_Created_Properly"_s;
}

} // namespace zavnews
