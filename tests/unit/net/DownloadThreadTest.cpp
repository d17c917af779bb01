#include "DownloadTestSupport.h"
#include "FileSizeLimit.h"
#include "FixtureServer.h"
#include "TestCertificate.h"

#include "BuildConfig.h"
#include "net/ThreadList.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace zavnews;
using namespace zavnews::test;

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class DownloadThreadTest : public testing::Test {
protected:
    void SetUp() override {
        m_server.requireBasicAuth(build::kAuthUser, build::kAuthPassword);
        ASSERT_TRUE(m_server.start());
    }
    QString target(const QString& name) const { return m_dir.filePath(name); }

    FixtureServer m_server;
    QTemporaryDir m_dir;
};

TEST_F(DownloadThreadTest, SendsTheRequestHeadersAndCredentialsAndReportsOnTheMainThread) {
    m_server.serve(u"/quarranews/config.xml"_s, "<config/>"_ba);
    auto rec = startDownload(m_server.url(u"/quarranews/config.xml"_s));
    ASSERT_TRUE(rec->waitForEnd());
    EXPECT_EQ(rec->callbacks, 1);
    EXPECT_TRUE(rec->onMainThread);
    EXPECT_TRUE(rec->worker->failed().isEmpty());
    EXPECT_EQ(rec->worker->body(), "<config/>"_ba);

    const QList<RecordedRequest> requests = m_server.requests();
    ASSERT_EQ(requests.size(), 1);
    const RecordedRequest& r = requests.first();
    EXPECT_EQ(r.method, "GET"_ba);
    EXPECT_EQ(r.header("User-Agent"), "ZavnewsTest/1.0"_ba);
    EXPECT_EQ(r.header("Pragma"), "no-cache"_ba);
    EXPECT_EQ(r.header("Accept"), "*/*"_ba);
    EXPECT_EQ(r.header("Cache-Control"), "no-cache"_ba);
    EXPECT_EQ(r.header("Connection"), "Keep-Alive"_ba);
    const QByteArray credentials = QByteArray(build::kAuthUser) + ':' + build::kAuthPassword;
    EXPECT_EQ(r.header("Authorization"), "Basic "_ba + credentials.toBase64());
    EXPECT_EQ(QByteArray(build::kAuthUser).size(), 12);
    EXPECT_EQ(QByteArray(build::kAuthPassword).size(), 6);
}

TEST_F(DownloadThreadTest, OutcomesOfFileAndStreamDownloads) {
    m_server.serve(u"/pic.gif"_s, "GIF89a-new"_ba);
    m_server.serve(u"/missing.gif"_s, "not here"_ba, 404);
    m_server.serve(u"/broken.xml"_s, "oops"_ba, 500);
    m_server.redirect(u"/moved.gif"_s, m_server.url(u"/pic.gif"_s));
    m_server.serveTruncated(u"/half.gif"_s, 100000, 30000);

    const struct {
        const char* name;
        QString url;
        QString mode;
        bool failed;
        QByteArray file; // content of the target afterwards
    } cases[] = {
        {"success replaces the file", m_server.url(u"/pic.gif"_s), u"file"_s, false, "GIF89a-new"_ba},
        {"redirect is followed", m_server.url(u"/moved.gif"_s), u"file"_s, false, "GIF89a-new"_ba},
        {"404 keeps the old file", m_server.url(u"/missing.gif"_s), u"file"_s, true, "GIF89a-old"_ba},
        {"500 on a stream", m_server.url(u"/broken.xml"_s), u"stream"_s, true, "GIF89a-old"_ba},
        {"cut-off body keeps the old file", m_server.url(u"/half.gif"_s), u"file"_s, true, "GIF89a-old"_ba},
        {"nobody listening", u"http://127.0.0.1:1/pic.gif"_s, u"file"_s, true, "GIF89a-old"_ba},
        {"unsupported scheme", u"file:///etc/hostname"_s, u"file"_s, true, "GIF89a-old"_ba},
        {"target folder missing", m_server.url(u"/pic.gif"_s), u"file"_s, true, "GIF89a-old"_ba},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(target(u"pic.gif"_s), "GIF89a-old"_ba);
        const bool missingFolder = QByteArray(c.name).startsWith("target folder");
        const QString path = missingFolder ? target(u"nowhere/pic.gif"_s) : target(u"pic.gif"_s);
        auto rec = startDownload(c.url, c.mode, path);
        ASSERT_TRUE(rec->waitForEnd());
        EXPECT_EQ(rec->worker->failed(), c.failed ? u"Yes"_s : QString());
        if (c.failed) {
            EXPECT_TRUE(rec->worker->body().isEmpty());
        }
        EXPECT_EQ(readFile(target(u"pic.gif"_s)), c.file);
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"pic.gif"_s});
    }
}

TEST_F(DownloadThreadTest, AFileThatCannotBeWrittenFailsTheDownloadAndKeepsTheOldFile) {
    m_server.serve(u"/pic.gif"_s, "GIF89a-new"_ba);
    writeFile(target(u"pic.gif"_s), "GIF89a-old"_ba);
    const FileSizeLimit full(0); // as on a full disk
    ASSERT_TRUE(full.set());
    auto rec = startDownload(m_server.url(u"/pic.gif"_s), u"file"_s, target(u"pic.gif"_s));
    ASSERT_TRUE(rec->waitForEnd());
    EXPECT_EQ(rec->worker->failed(), u"Yes"_s);
    EXPECT_EQ(readFile(target(u"pic.gif"_s)), "GIF89a-old"_ba);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"pic.gif"_s});
}

TEST_F(DownloadThreadTest, WrongCredentialsFail) {
    FixtureServer strict;
    strict.requireBasicAuth("someoneelse1", "secret");
    strict.serve(u"/config.xml"_s, "<config/>"_ba);
    ASSERT_TRUE(strict.start());
    auto rec = startDownload(strict.url(u"/config.xml"_s));
    ASSERT_TRUE(rec->waitForEnd());
    EXPECT_EQ(rec->worker->failed(), u"Yes"_s);
}

TEST_F(DownloadThreadTest, SilenceLongerThanTheReadTimeOutFailsButASlowSteadyBodyDoesNot) {
    DownloadSettings limits = shortLimits();
    limits.readTimeoutMs = 300;
    m_server.stall(u"/stalled"_s, 60000, "late"_ba);
    m_server.trickle(u"/stops-midway"_s, QByteArray(1000, 'x'), 100, 60000);
    m_server.trickle(u"/steady"_s, QByteArray(800, 's'), 100, 100); // 0.8 s in all, gaps of 0.1 s

    auto stalled = startDownload(m_server.url(u"/stalled"_s), u"stream"_s, {}, u"no"_s, {}, limits);
    auto midway = startDownload(m_server.url(u"/stops-midway"_s), u"stream"_s, {}, u"no"_s, {}, limits);
    auto steady = startDownload(m_server.url(u"/steady"_s), u"stream"_s, {}, u"no"_s, {}, limits);
    ASSERT_TRUE(stalled->waitForEnd());
    ASSERT_TRUE(midway->waitForEnd());
    ASSERT_TRUE(steady->waitForEnd());
    EXPECT_EQ(stalled->worker->failed(), u"Yes"_s);
    EXPECT_EQ(midway->worker->failed(), u"Yes"_s);
    EXPECT_TRUE(steady->worker->failed().isEmpty());
    EXPECT_EQ(steady->worker->body(), QByteArray(800, 's'));
}

TEST_F(DownloadThreadTest, TransferPastItsDeadlineFailsHoweverSteadyTheTrickle) {
    DownloadSettings limits = shortLimits();
    limits.readTimeoutMs = 1000;
    limits.transferDeadlineMs = 700;
    // A byte every 50 ms never trips the read time-out; 20 s of it would hold the chain.
    m_server.trickle(u"/trickle"_s, QByteArray(400, 't'), 1, 50);
    m_server.serve(u"/quick"_s, "ok"_ba);

    QElapsedTimer clock;
    clock.start();
    auto trickling = startDownload(m_server.url(u"/trickle"_s), u"stream"_s, {}, u"no"_s, {}, limits);
    ASSERT_TRUE(trickling->waitForEnd());
    EXPECT_EQ(trickling->worker->failed(), u"Yes"_s);
    EXPECT_LT(clock.elapsed(), 5000);

    auto quick = startDownload(m_server.url(u"/quick"_s), u"stream"_s, {}, u"no"_s, {}, limits);
    ASSERT_TRUE(quick->waitForEnd());
    EXPECT_TRUE(quick->worker->failed().isEmpty());
}

TEST_F(DownloadThreadTest, BodyPastTheCapFails) {
    DownloadSettings limits = shortLimits();
    limits.maxBodyBytes = 256 * 1024;
    m_server.serveGenerated(u"/at-cap"_s, limits.maxBodyBytes, true);
    m_server.serveGenerated(u"/declared-over"_s, limits.maxBodyBytes + 1, true);
    m_server.serveGenerated(u"/chunked-over"_s, 4 * limits.maxBodyBytes, false);
    const struct {
        const char* path;
        bool failed;
    } cases[] = {{"/at-cap", false}, {"/declared-over", true}, {"/chunked-over", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        QFile::remove(target(u"big"_s));
        auto rec =
            startDownload(m_server.url(QString::fromLatin1(c.path)), u"file"_s, target(u"big"_s), u"no"_s, {}, limits);
        ASSERT_TRUE(rec->waitForEnd());
        EXPECT_EQ(rec->worker->failed(), c.failed ? u"Yes"_s : QString());
        EXPECT_EQ(QFile::exists(target(u"big"_s)), !c.failed);
        if (!c.failed) {
            const QByteArray body = readFile(target(u"big"_s));
            ASSERT_EQ(body.size(), limits.maxBodyBytes);
            EXPECT_EQ(body.at(12345), FixtureServer::generatedByte(12345));
        }
    }
}

TEST_F(DownloadThreadTest, StopRequestEndsATricklingTransferWithoutWaitingForTheReadTimeOut) {
    DownloadSettings productLimits; // 10 s read time-out: the stop must not wait for it
    m_server.trickle(u"/slow"_s, QByteArray(1000, 'x'), 10, 30000);
    m_server.trickle(u"/slow2"_s, QByteArray(1000, 'x'), 10, 30000);

    auto stopped = startDownload(m_server.url(u"/slow"_s), u"stream"_s, {}, u"no"_s, {}, productLimits);
    auto destroyed = startDownload(m_server.url(u"/slow2"_s), u"stream"_s, {}, u"no"_s, {}, productLimits);
    ASSERT_TRUE(m_server.waitForRequests(2, 10000));
    QTest::qWait(100); // both are now inside the body

    QElapsedTimer clock;
    clock.start();
    stopped->worker->requestStop();
    destroyed->worker.reset(); // the destructor stops and waits
    ASSERT_TRUE(stopped->waitForEnd());
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(stopped->worker->failed(), u"Yes"_s);
    EXPECT_EQ(destroyed->callbacks, 0);
}

TEST_F(DownloadThreadTest, FreeOnTerminateWorkerDeletesItselfAfterItsCallback) {
    m_server.serve(u"/touch/tch-000-00-00-in.html"_s, "ok"_ba);
    QPointer<DownloadThread> worker =
        new DownloadThread(u"UA"_s, u"yes"_s, u"stream"_s, u"touch"_s, u"page"_s, u"no"_s, target(u"x"_s),
                           m_server.url(u"/touch/tch-000-00-00-in.html"_s));
    DownloadSettings settings = shortLimits();
    settings.credentials = CredentialScope::of(std::array{m_server.baseUrl()});
    worker->setSettings(settings);
    QString failedSeen = u"unset"_s;
    worker->setTerminateCallback([&](DownloadThread* w) { failedSeen = w->failed(); });
    worker->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return worker.isNull(); }, 15000));
    EXPECT_TRUE(failedSeen.isEmpty());
}

TEST(DownloadThreadTls, VerifiesThePeer) {
    auto cert = TestCertificate::create();
    ASSERT_TRUE(cert) << "openssl could not make a certificate";
    FixtureServer server(*cert);
    server.serve(u"/config.xml"_s, "<secure/>"_ba);
    ASSERT_TRUE(server.start());

    DownloadSettings trusting = shortLimits();
    trusting.caFile = cert->certFile();
    auto trusted = startDownload(server.url(u"/config.xml"_s), u"stream"_s, {}, u"no"_s, {}, trusting);
    auto untrusted = startDownload(server.url(u"/config.xml"_s));
    ASSERT_TRUE(trusted->waitForEnd());
    ASSERT_TRUE(untrusted->waitForEnd());
    EXPECT_TRUE(trusted->worker->failed().isEmpty());
    EXPECT_EQ(trusted->worker->body(), "<secure/>"_ba);
    EXPECT_EQ(untrusted->worker->failed(), u"Yes"_s);
}

TEST_F(DownloadThreadTest, ThreadListRetiresMarksAndStopsItsWorkers) {
    m_server.serve(u"/a"_s, "a"_ba);
    m_server.trickle(u"/slow"_s, QByteArray(100, 'x'), 1, 30000);
    ThreadList list;
    auto a = startDownload(m_server.url(u"/a"_s));
    ASSERT_TRUE(a->waitForEnd());
    DownloadThread* finished = a->worker.release();
    list.add(m_server.url(u"/a"_s), finished);
    auto slow = startDownload(m_server.url(u"/slow"_s), u"stream"_s, {}, u"no"_s, {}, DownloadSettings{});
    DownloadThread* running = slow->worker.release();
    list.add(m_server.url(u"/slow"_s), running);

    list.markAllDeleted();
    EXPECT_EQ(list.textOf(running), u"deleted"_s);
    EXPECT_EQ(list.retire(finished), u"deleted"_s);
    EXPECT_FALSE(list.contains(finished));
    DownloadThread stranger(u"UA"_s, u"no"_s, u"stream"_s, u"news"_s, u"s"_s, u"no"_s, {}, u"http://x/"_s);
    EXPECT_EQ(list.retire(&stranger), QString());
    EXPECT_EQ(list.count(), 1);

    ASSERT_TRUE(m_server.waitForRequests(2, 10000));
    list.terminateAll(); // would hang for 30 s on the trickle if the stop were not heard
    EXPECT_EQ(list.count(), 0);
}

} // namespace
