#pragma once

#include "feeds/Category.h"
#include "feeds/CategoryMenu.h"
#include "platform/SettingsStore.h"

#include <QString>

namespace zavnews {

// Which category the strip shows, as decisions over the menu data and the stored values.
namespace CategoryChoice {

// What the start choice needs besides the menu.
struct StartInputs {
    QString lastViewedCategoryNo; // user value LastViewedCategoryNo
    QString lastViewedTotalItems; // user value LastViewedTotalItems
    QString forceCategory;        // the configuration's force-category
    QString forceCatNumber;       // the configuration's force-cat-number
};

// The category to open after a configuration was read: the forced one ("yes" in any case) or
// the last one viewed, when the stored total still equals categoryCount and the number names a
// category that can be shown; otherwise the first category. -1 when there is none to show.
int chooseStartCategory(const CategoryMenu& menu, int categoryCount, const StartInputs& inputs);

// The first entry of the menu followed down through its sub-entries. When that one has no news
// feed, the first category in menu order that has one. -1 when no category has a feed.
int chooseFirstCategory(const CategoryMenu& menu);

enum class SelectAction {
    Nothing,          // too early to show anything, or the entry is already the shown one
    ShowMenuDemo,     // no configuration yet on a machine that never had news
    DownloadNews,     // fetch the category's news feed
    CategoryNotFound, // no feed for this category; news were received before
    ShowDemo,         // no feed for this category on a machine that never had news
};

// What choosing a category entry does. connectionEstablished is the machine value of that name
// ("No" until news were first received).
SelectAction decideSelect(bool configReadThisRun, const QString& connectionEstablished, bool alreadyChecked,
                          const Category& category);

// After a live strip: LastViewedTotalItems ← categoryCount; LastViewedCategoryNo ← the current
// category only when DefaultLanguage is "Last Seen".
void rememberCategory(SettingsStore& settings, int categoryCount, int currentCategory);

} // namespace CategoryChoice

} // namespace zavnews
