#include "app/root/SiteDefaults.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// The site file beside the executable: a section header left open costs only that section.
TEST(SiteDefaults, aSectionHeaderLeftOpenCostsOnlyItsOwnValues) {
    struct Case {
        const char* name;
        QByteArray file;
        QString primary; // what the site file gives, or the built-in server
    };
    const QString builtIn = SiteDefaults::builtIn().primaryServer;
    const Case cases[] = {
        {"whole", "[Site]\nPrimaryServer=http://127.0.0.1:5/one/\n", u"http://127.0.0.1:5/one/"_s},
        {"open header before", "[Notes\nx=1\n[Site]\nPrimaryServer=http://127.0.0.1:5/one/\n",
         u"http://127.0.0.1:5/one/"_s},
        {"the site's own header open", "[Site\nPrimaryServer=http://127.0.0.1:5/one/\n", builtIn},
    };
    // The test home names its own site file.
    const QString path = qEnvironmentVariable("ZAVNEWS_SITE");
    ASSERT_FALSE(path.isEmpty());
    for (const Case& c : cases) {
        QFile site(path);
        ASSERT_TRUE(site.open(QIODevice::WriteOnly | QIODevice::Truncate));
        site.write(c.file);
        site.close();
        EXPECT_EQ(SiteDefaults::load(QString()).primaryServer, c.primary) << c.name;
    }
}

// Installed from the package with no publisher's site file, the ticker asks no placeholder server.
TEST(SiteDefaults, withoutASiteFileNoServerIsNamed) {
    const QString path = qEnvironmentVariable("ZAVNEWS_SITE");
    ASSERT_FALSE(path.isEmpty());
    QFile::remove(path);
    const SiteDefaults site = SiteDefaults::load(QString());
    EXPECT_TRUE(site.primaryServer.isEmpty());
    EXPECT_TRUE(site.secondaryServer.isEmpty());
    // The connectivity probe still has public sites to ask.
    EXPECT_FALSE(site.probeTarget1.isEmpty());
}

} // namespace
