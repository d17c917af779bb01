/*
 * Reads the category tree of a configuration document into the flat table and holds the rules for
 * its field texts. read finds the container and hands it to readLevel. readLevel appends each node
 * and reads its sub-categories before the next sibling, so numbers come out in pre-order and every
 * parent's number is below its children's. Each text is trimmed and capped. feedAddress,
 * refreshMinsValue, refreshesEveryCycle and hasFeed are public so other code applies the same
 * rules.
 */
#include "feeds/CategoryTable.h"

#include "core/BoundedNumber.h"
#include "feeds/FeedLimits.h"
#include "feeds/FeedText.h"
#include "platform/Log.h"

#include <climits>

namespace zavnews {

using namespace Qt::StringLiterals;

namespace {

// Items below level 3 are never read: the recursion stops there.
constexpr int kDeepestLevel = 3;
// The refresh clock counts seconds in an int and its timer runs in milliseconds.
constexpr int kLongestRefreshMins = INT_MAX / 60000;

// Every value is cut to a line; the feed addresses to an address.
QString value(const XmlNode& node, const char* name, qsizetype most = FeedLimits::kLongestLine) {
    // Trimming before capping keeps leading blanks from using up the bound.
    return FeedText::capped(FeedText::trimBlanks(node.childText(name)), most);
}

Category readCategory(const XmlNode& node, const QString& baseUrl) {
    Category c;
    c.caption = value(node, "caption");
    c.labelFile = value(node, "label-file");
    c.tag = value(node, "tag");
    // The address is capped before baseUrl is prepended, so a joined address can be longer than
    // kLongestAddress by baseUrl's length.
    c.urlnews = CategoryTable::feedAddress(value(node, "urlnews", FeedLimits::kLongestAddress), baseUrl);
    c.refreshEveryCycle = value(node, "refresh-every-cycle");
    c.refreshMins = CategoryTable::refreshMinsValue(value(node, "refresh-mins"));
    c.scrollDirection = value(node, "scroll-direction");
    // Only an empty direction gets the default. Any other text is kept as given.
    if (c.scrollDirection.isEmpty())
        c.scrollDirection = u"ltor"_s;
    c.urladvt = CategoryTable::feedAddress(value(node, "urladvt", FeedLimits::kLongestAddress), baseUrl);
    return c;
}

void readLevel(const XmlNode& parentNode, int parent, int level, const QString& baseUrl, CategoryTable& table) {
    // Children before the first `item` are skipped. From it on, every sibling is taken whatever
    // its name.
    const int first = parentNode.indexOf("item");
    if (first < 0)
        return;
    for (XmlNode node = parentNode.child(first); !node.isNull(); node = node.nextSibling()) {
        // Checked before appending, so the table never exceeds kMostCategories. The flag keeps the
        // warning to one. After the return, each enclosing loop meets the same check on its next
        // node and returns too.
        if (table.categoryCount() == FeedLimits::kMostCategories) {
            if (!table.truncated)
                qCWarning(lcFeeds) << "configuration holds more than" << FeedLimits::kMostCategories
                                   << "categories: the rest are dropped";
            table.truncated = true;
            return;
        }
        // The new category's index, taken before the append, is passed as the parent of its
        // sub-categories.
        const int number = table.categoryCount();
        table.categories.append(readCategory(node, baseUrl));
        table.parents.append(parent);
        table.levels.append(level);
        if (level < kDeepestLevel)
            readLevel(node, number, level + 1, baseUrl, table);
    }
}

} // namespace

XmlNode CategoryTable::categoriesContainer(const XmlDocument& configuration) {
    if (!configuration.isLoaded())
        return {};
    return configuration.documentElement().firstChild().child(1);
}

CategoryTable CategoryTable::read(const XmlDocument& configuration, const QString& baseUrl) {
    CategoryTable table;
    const XmlNode container = categoriesContainer(configuration);
    if (!container.isNull())
        readLevel(container, -1, 1, baseUrl, table);
    qCInfo(lcFeeds) << "categories read:" << table.categoryCount();
    return table;
}

QString CategoryTable::feedAddress(const QString& text, const QString& baseUrl) {
    // The case-sensitive "http" prefix also keeps "https" addresses. Example: "news.xml" with
    // baseUrl ".../live/" gives ".../live/news.xml".
    if (text.isEmpty() || text.startsWith(u"http"_s))
        return text;
    if (FeedText::isNoAnyCase(text))
        return u"no"_s;
    return baseUrl + text;
}

int CategoryTable::refreshMinsValue(const QString& text) {
    // Zero or less would make the clock due at once, or never; -1 and 0 are the feed's own "never".
    const int minutes =
        boundedInt(FeedText::trimBlanks(text), {"refresh-mins", -1, kLongestRefreshMins, -1}, lcFeeds());
    // Example: "15" gives 15; "0" and "-1" both give -1.
    return minutes > 0 ? minutes : -1;
}

bool CategoryTable::refreshesEveryCycle(const QString& refreshEveryCycle) {
    // Example: " ON " gives true; "yes" gives false.
    return FeedText::trimBlanks(refreshEveryCycle).toLower() == u"on"_s;
}

bool CategoryTable::hasFeed(const QString& address) {
    const QString trimmed = FeedText::trimBlanks(address);
    // Example: " NO " and "   " give false; "feed.xml" gives true.
    return !trimmed.isEmpty() && !FeedText::isNoAnyCase(trimmed);
}

} // namespace zavnews
