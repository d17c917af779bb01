/*
 * Runs the sample service over HTTP and checks its answers against the sample tree on disk. Each
 * fixture starts a SampleService on the tree with the build's credentials, a port of 0 and a
 * request log in a temporary folder. test::fetch then requests paths relative to baseUrl, and the
 * answers are compared with published(), which repeats the service's rewrite of XML files to name
 * its own address. The tests cover authentication, byte-exact files, refusal of paths and links
 * that leave the tree, dated archive days served from the template day, page routes, methods, the
 * log, the ticker's own download worker, a bad root and configuration rewrites.
 */
#include "SampleService.h"
#include "ServiceClient.h"

#include "BuildConfig.h"
#include "net/DownloadThread.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace zavnews {
namespace {

using test::fetch;

// Root of the sample tree, fixed at build time.
const QString kTree = QStringLiteral(ZAVNEWS_SAMPLE_TREE);

// The user:password pair fetch expects for Basic authentication.
QByteArray credentials() { return QByteArray(build::kAuthUser) + ':' + build::kAuthPassword; }

QByteArray readFile(const QString& path) {
    QFile file(path);
    // An unopenable file reads as empty, so a missing tree file compares equal only to an empty
    // body.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SampleServiceTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(startOn(kTree)); }

    bool startOn(const QString& root) {
        ServiceOptions options;
        options.root = root;
        // With port 0 the service's real address is known only through baseUrl, which every
        // request below is built from.
        options.port = 0;
        options.logPath = m_logDir.filePath(u"requests.log"_s);
        options.user = build::kAuthUser;
        options.password = build::kAuthPassword;
        m_service = std::make_unique<SampleService>(options);
        return m_service->start();
    }

    // baseUrl ends with a slash, so the path's own leading slash is skipped:
    // "/quarranews/live/config.xml" becomes base + "quarranews/live/config.xml".
    QByteArray url(const char* path) const { return m_service->baseUrl().toUtf8() + (path + 1); }

    // A file of the tree as the service sends it: XML names the service's own address.
    QByteArray published(const QString& relative) const {
        QByteArray body = readFile(kTree + u'/' + relative);
        // Only XML is rewritten: the published base in the tree becomes this run's address, while
        // pictures and sounds stay byte for byte.
        if (relative.endsWith(u".xml"_s))
            body.replace(SampleService::kPublishedBase, m_service->baseUrl().toUtf8());
        return body;
    }

    QTemporaryDir m_logDir;
    std::unique_ptr<SampleService> m_service;
};

TEST_F(SampleServiceTest, answersOnlyWithTheTickersCredentials) {
    const struct {
        QByteArray userPassword;
        // No credentials, a wrong password and another user are all refused; only the build's own
        // pair gets 200.
        long status;
    } cases[] = {
        {{}, 401},
        {QByteArray(build::kAuthUser) + ":wrong!", 401},
        {"someoneelse1:" + QByteArray(build::kAuthPassword), 401},
        {credentials(), 200},
    };
    for (const auto& c : cases) {
        const auto answer = fetch(url("/quarranews/live/config.xml"), c.userPassword);
        EXPECT_EQ(answer.status, c.status) << c.userPassword.constData();
        if (c.status == 401) {
            // Headers are lowered first because header names may come in any case.
            EXPECT_TRUE(answer.headers.toLower().contains("www-authenticate: basic")) << answer.headers.constData();
            // A refusal must not leak the configuration's content in its body.
            EXPECT_FALSE(answer.body.contains("<sections>"));
        }
    }
}

TEST_F(SampleServiceTest, servesTheTreesFilesAsTheyAre) {
    const struct {
        const char* path;
        QByteArray magic;
    } cases[] = {
        {"/quarranews/live/config.xml", "<?xml"},
        {"/quarranews/live/categories/titles-ar.xml", "<?xml"},
        {"/quarranews/live/feeds/en-world.xml", "<?xml"},
        {"/quarranews/live/ads/ar-world.xml", "<?xml"},
        {"/quarranews/live/pictures/ad-lanterns.gif", "GIF89a"},
        {"/quarranews/live/pictures/welcome-image.jpg", "\xFF\xD8\xFF"},
        {"/quarranews/live/sounds/startup.wav", "RIFF"},
    };
    for (const auto& c : cases) {
        const auto answer = fetch(url(c.path), credentials());
        EXPECT_EQ(answer.status, 200) << c.path;
        // Each file must begin with the leading bytes of its format and equal the published copy
        // as a whole.
        EXPECT_TRUE(answer.body.startsWith(c.magic)) << c.path;
        EXPECT_EQ(answer.body, published(QString::fromUtf8(c.path + 1))) << c.path;
    }
}

TEST_F(SampleServiceTest, namesItsOwnAddressInTheConfiguration) {
    const auto answer = fetch(url("/quarranews/live/config.xml"), credentials());
    ASSERT_EQ(answer.status, 200);
    // The configuration's primary server is this run's address, and no trace of the published
    // placeholder is left.
    EXPECT_TRUE(answer.body.contains("<primary>" + m_service->baseUrl().toUtf8() + "</primary>"));
    EXPECT_FALSE(answer.body.contains(SampleService::kPublishedBase));
    // Pictures are sent byte for byte, whatever they hold.
    EXPECT_EQ(fetch(url("/quarranews/live/pictures/about.jpg"), credentials()).body,
              readFile(kTree + u"/quarranews/live/pictures/about.jpg"_s));
}

TEST_F(SampleServiceTest, neverServesAnythingOutsideTheTree) {
    // Dot segments raw and percent-encoded, encoded slashes, doubled slashes, a folder, a missing
    // file and the template day asked for by name. Each must give 404 or 400 and none of a system
    // file's content.
    const char* paths[] = {
        "/../../../../etc/passwd",
        "/quarranews/live/../../../../../etc/passwd",
        "/quarranews/%2e%2e/%2e%2e/%2e%2e/%2e%2e/etc/passwd",
        "/quarranews/live/feeds/..%2f..%2f..%2f..%2f..%2fetc%2fpasswd",
        "/%2fetc/passwd",
        "//etc/passwd",
        "/quarranews/backup/2010-03-14/live/../../../../../etc/passwd",
        "/quarranews/live/",
        "/quarranews/live/missing.xml",
        "/quarranews/backup/template-day/live/config.xml",
    };
    for (const char* path : paths) {
        const auto answer = fetch(url(path), credentials());
        EXPECT_TRUE(answer.status == 404 || answer.status == 400) << path << " " << answer.status;
        EXPECT_FALSE(answer.body.contains("root:")) << path;
    }
}

TEST_F(SampleServiceTest, refusesSymbolicLinksThatLeaveTheTree) {
    // The tree is a fresh folder holding a real file, a link to a file outside, a link to a folder
    // outside and a link to the inside file.
    QTemporaryDir outside;
    QTemporaryDir root;
    ASSERT_TRUE(outside.isValid() && root.isValid());
    const QByteArray secret("secret outside the tree");
    QFile outsideFile(outside.filePath(u"secret.xml"_s));
    ASSERT_TRUE(outsideFile.open(QIODevice::WriteOnly) && outsideFile.write(secret) == secret.size());
    outsideFile.close();
    QFile inside(root.filePath(u"inside.xml"_s));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly) && inside.write("inside") == 6);
    inside.close();
    ASSERT_TRUE(QFile::link(outside.filePath(u"secret.xml"_s), root.filePath(u"out.xml"_s)));
    ASSERT_TRUE(QFile::link(outside.path(), root.filePath(u"outdir"_s)));
    ASSERT_TRUE(QFile::link(root.filePath(u"inside.xml"_s), root.filePath(u"alias.xml"_s)));

    // The old service is dropped before a new one starts on the temporary root.
    m_service.reset();
    ASSERT_TRUE(startOn(root.path()));
    const struct {
        const char* path;
        long status;
    } cases[] = {{"/out.xml", 404}, {"/outdir/secret.xml", 404}, {"/inside.xml", 200}, {"/alias.xml", 200}};
    for (const auto& c : cases) {
        const auto answer = fetch(url(c.path), credentials());
        EXPECT_EQ(answer.status, c.status) << c.path;
        EXPECT_FALSE(answer.body.contains(secret)) << c.path;
    }
}

TEST_F(SampleServiceTest, servesEveryPastDayFromTheTemplateDay) {
    // Any real past day works, including a leap day in a leap year. Each answer equals the
    // template day's published file.
    const char* days[] = {"2010-03-14", "1999-12-31", "2024-02-29"};
    const char* files[] = {"config.xml", "categories/titles-en.xml", "feeds/archive-ar.xml", "pictures/ad-dates.jpg"};
    for (const char* day : days) {
        for (const char* file : files) {
            const QByteArray path = "/quarranews/backup/" + QByteArray(day) + "/live/" + file;
            const auto answer = fetch(url(path.constData()), credentials());
            EXPECT_EQ(answer.status, 200) << path.constData();
            EXPECT_EQ(answer.body, published(u"quarranews/backup/template-day/live/"_s + QString::fromUtf8(file)))
                << path.constData();
        }
    }
    // An impossible calendar day, a leap day in a year without one, an unpadded month, day-first
    // order and a word are all refused.
    const char* notDays[] = {"2010-02-30", "2023-02-29", "2010-3-14", "14-03-2010", "yesterday"};
    for (const char* day : notDays) {
        const QByteArray path = "/quarranews/backup/" + QByteArray(day) + "/live/config.xml";
        EXPECT_EQ(fetch(url(path.constData()), credentials()).status, 404) << day;
    }
}

TEST_F(SampleServiceTest, answersTouchAndStoryPagesByAnyName) {
    const struct {
        const char* path;
        bool withCredentials;
        long status;
    } cases[] = {
        {"/quarranews/touch/tch-000-00-00-in.html", true, 200},
        {"/quarranews/touch/tch-001-01-45.html", true, 200},
        {"/quarranews/touch/tch-000-00-00-out.html", false, 401},
        {"/quarranews/touch/deeper/tch-000-00-15.html", true, 404},
        // Tracking addresses are opened by the user's browser, which has no credentials.
        {"/quarranews/redirect/en-world-01.html", false, 200},
        {"/quarranews/backup-redirect/2010-03-14/redirect/archive-en-01.html", false, 200},
    };
    for (const auto& c : cases) {
        const auto answer = fetch(url(c.path), c.withCredentials ? credentials() : QByteArray());
        EXPECT_EQ(answer.status, c.status) << c.path;
        if (c.status == 200) {
            EXPECT_TRUE(answer.body.contains("<html>")) << c.path;
        }
    }
}

// Only GET is answered; a POST with valid credentials still gets 405.
TEST_F(SampleServiceTest, refusesMethodsOtherThanGet) {
    const auto answer = fetch(url("/quarranews/live/config.xml"), credentials(), "zavnews-test/1.0", "POST");
    EXPECT_EQ(answer.status, 405);
}

TEST_F(SampleServiceTest, logsOneLinePerRequest) {
    fetch(url("/quarranews/live/config.xml"), credentials(), "zavnews/1.0 test");
    fetch(url("/quarranews/live/config.xml"), {}, "curious browser");
    fetch(url("/quarranews/live/nothing%0aGET%20/forged%20200.xml"), credentials(), "zavnews/1.0 test");
    fetch(url("/quarranews/backup/2010-03-14/live/config.xml"), credentials(), "zavnews/1.0 test");
    // The log is read only after stop, once every line has been written.
    m_service->stop(); // every line is written once the server has stopped

    const QList<QByteArray> lines = readFile(m_logDir.filePath(u"requests.log"_s)).split('\n');
    // Each line holds method, path, status and the quoted user agent. The encoded newline in the
    // third path is logged as "?" and the encoded spaces as spaces, so the request stays on one
    // line. The final empty element comes from the log's closing newline.
    const QList<QByteArray> expected = {
        R"(GET /quarranews/live/config.xml 200 "zavnews/1.0 test")",
        R"(GET /quarranews/live/config.xml 401 "curious browser")",
        R"(GET /quarranews/live/nothing?GET /forged 200.xml 404 "zavnews/1.0 test")",
        R"(GET /quarranews/backup/2010-03-14/live/config.xml 200 "zavnews/1.0 test")",
        "",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(SampleServiceTest, feedsTheTickersOwnDownloadWorker) {
    DownloadThread worker(u"zavnews-test/1.0"_s, u"no"_s, u"stream"_s, u"config"_s, u"stream"_s, u"no"_s, {},
                          m_service->baseUrl() + u"quarranews/live/config.xml"_s);
    // The sample service is the ticker's service: its server gets the credentials.
    DownloadSettings settings;
    // The credentials are scoped to the service's base address, so the worker sends them only
    // there.
    settings.credentials = CredentialScope::of(QStringList{m_service->baseUrl()});
    worker.setSettings(settings);
    worker.start();
    // Waits up to 30 s. An empty failed() and a body equal to the published configuration show the
    // ticker's own worker reads the service.
    ASSERT_TRUE(worker.wait(QDeadlineTimer(30000)));
    EXPECT_EQ(worker.failed(), QString());
    EXPECT_EQ(worker.body(), published(u"quarranews/live/config.xml"_s));
}

TEST(SampleServiceStart, reportsARootThatIsNoFolder) {
    ServiceOptions options;
    options.root = u"/nonexistent/zavnews-sample"_s;
    options.port = 0;
    SampleService service(options);
    EXPECT_FALSE(service.start());
    // A root that is no folder makes start fail and leaves a message.
    EXPECT_FALSE(service.errorString().isEmpty());
}

TEST_F(SampleServiceTest, AnnouncesAnUpdateWithItsOwnInstallerAndAnotherFlashVersion) {
    ServiceOptions options;
    options.root = kTree;
    options.port = 0;
    options.user = build::kAuthUser;
    options.password = build::kAuthPassword;
    // The rewrites set the update type to major, a new flash version and a one-minute flash
    // interval, as the strings checked below show.
    options.rewrites = ConfigRewrites{u"major"_s, u"sample-flash-2"_s, u"1"_s, {}};
    m_service = std::make_unique<SampleService>(options);
    ASSERT_TRUE(m_service->start());
    const test::ServiceAnswer config = fetch(url("/quarranews/live/config.xml"), credentials());
    ASSERT_EQ(config.status, 200);
    for (const char* expected :
         {"<version>quarranews-final-1.1</version>", "<update-type>major</update-type>",
          "<new-ver-exe>installer/zavnews-sample-installer.deb</new-ver-exe>",
          "<flash-version>sample-flash-2</flash-version>", "<f-interval-minutes>1</f-interval-minutes>"})
        EXPECT_TRUE(config.body.contains(expected)) << expected;
    const test::ServiceAnswer installer =
        fetch(url("/quarranews/live/installer/zavnews-sample-installer.deb"), credentials());
    EXPECT_EQ(installer.status, 200);
    EXPECT_TRUE(installer.body.startsWith("zavnews sample installer"));
    // The announced checksum must be the SHA-256 of the installer body actually served, in hex.
    EXPECT_TRUE(config.body.contains("<new-ver-sha256>" +
                                     QCryptographicHash::hash(installer.body, QCryptographicHash::Sha256).toHex() +
                                     "</new-ver-sha256>"));
    // The archived days keep their own configuration.
    const test::ServiceAnswer day = fetch(url("/quarranews/backup/2025-01-02/live/config.xml"), credentials());
    EXPECT_TRUE(day.body.contains("<new-ver-exe>no</new-ver-exe>"));
}

} // namespace
} // namespace zavnews
