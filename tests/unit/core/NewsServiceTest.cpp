// Whether the server slots set up a news service, or the ticker runs on the user's feeds alone.
#include "core/NewsService.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zavnews {
namespace {

TEST(NewsService, anyServerSlotThatNamesAServerSetsUpTheService) {
    const struct {
        const char* what;
        std::array<QString, 5> servers;
        bool configured;
    } cases[] = {
        {"all empty, as a start without a site file", {}, false},
        {"the slots a fresh settings file gets", {u""_s, u""_s, u"no"_s, u"no"_s, u"no"_s}, false},
        {"'no' in any case, blanks around", {u" NO "_s, u"No"_s, u"\t"_s, u"nO"_s, u""_s}, false},
        {"a primary server", {u"https://news.example.org/"_s, u""_s, u"no"_s, u"no"_s, u"no"_s}, true},
        {"only the fifth slot", {u""_s, u"no"_s, u"no"_s, u"no"_s, u"http://127.0.0.1:9/"_s}, true},
        // A value that is no address still names a server: its failure is the service's to show.
        {"a broken value", {u"news"_s, u""_s, u""_s, u""_s, u""_s}, true},
        {"a word that only begins with no", {u"nothing.example/"_s, u""_s, u""_s, u""_s, u""_s}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewsService::configured(c.servers), c.configured) << c.what;
}

} // namespace
} // namespace zavnews
