// Names from a server, a feed or the user as menu entries: never a shortcut, never a second column.
#include "feeds/MenuCaption.h"

#include <QAction>
#include <QKeySequence>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

TEST(MenuCaption, AmpersandsStayVisibleAndTabsAndLineBreaksBecomeBlanks) {
    const struct {
        QString plain, caption;
    } cases[] = {
        {u"Sports & Weather"_s, u"Sports && Weather"_s},
        {u"Sports\tWeather"_s, u"Sports Weather"_s},
        {u"&Sports\t&Weather&"_s, u"&&Sports &&Weather&&"_s},
        {u"R&&D"_s, u"R&&&&D"_s},
        {u"one\nline\r\n"_s, u"one line  "_s},
        {u"محلي & عالمي"_s, u"محلي && عالمي"_s},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plainMenuCaption(c.plain), c.caption) << c.plain.toStdString();
        // What a menu makes of it: no shortcut letter, no accelerator column.
        QAction action(plainMenuCaption(c.plain));
        EXPECT_TRUE(QKeySequence::mnemonic(action.text()).isEmpty()) << c.plain.toStdString();
        EXPECT_FALSE(action.text().contains(u'\t')) << c.plain.toStdString();
    }
}

} // namespace
