// Any bytes through the encoding layer, the parser, the configuration reader (both passes), the
// category tree and the category menu built from it.
#include "feeds/CategoryMenu.h"
#include "feeds/FeedLimits.h"
#include "service/ServerConfigReader.h"

#include "QuietLog.h"

#include <cstddef>
#include <cstdint>

using namespace zavnews;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const XmlDocument document =
        XmlDocument::parse(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    ServerConfig config = ServerConfigReader::read(document, QStringLiteral("http://one/live/"));
    // The second pass runs over the first pass's result with another server address, as after a
    // server switch. The label-file bound must still hold after it.
    ServerConfigReader::resolveAfterServerChange(config, document, QStringLiteral("http://two/live/"));
    if (config.configLabelFiles && config.configLabelFiles->addresses.size() > ServerConfigReader::kMostLabelFiles)
        __builtin_trap();

    const CategoryTable table = CategoryTable::read(document, QStringLiteral("http://one/live/"));
    const int count = table.categoryCount();
    // The category table keeps one parent and one level per category and never exceeds its bound.
    if (count > FeedLimits::kMostCategories || table.parents.size() != count || table.levels.size() != count)
        __builtin_trap();
    for (int n = 0; n < count; ++n)
        if (table.parents[n] >= n || table.levels[n] < 1 || table.levels[n] > 3)
            __builtin_trap();
    const CategoryMenu menu = CategoryMenu::build(table, {}, CategoryMenu::Source::Live);
    // A menu built from a non-empty table must find its first category.
    if (count > 0 && menu.findCategory(0) == nullptr)
        __builtin_trap();
    return 0;
}
