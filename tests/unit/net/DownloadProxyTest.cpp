#include "DownloadTestSupport.h"
#include "FixtureServer.h"

#include "BuildConfig.h"

#include <QLoggingCategory>
#include <QMutex>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;
using namespace zavnews::test;

namespace {

// An origin that wants the built-in credentials, and a forward proxy that wants its own.
class DownloadProxyTest : public testing::Test {
protected:
    void SetUp() override {
        m_origin.requireBasicAuth(build::kAuthUser, build::kAuthPassword);
        m_origin.serve(u"/news.xml"_s, "<rss/>"_ba);
        m_proxy.actAsProxy("proxyuser", "proxypass");
        ASSERT_TRUE(m_origin.start());
        ASSERT_TRUE(m_proxy.start());
    }
    ProxySettings proxySettings(const QString& port, const QString& user = u"proxyuser"_s,
                                const QString& password = u"proxypass"_s) const {
        return {u"127.0.0.1"_s, port, user, password};
    }
    QString proxyPort() const { return QString::number(m_proxy.port()); }

    FixtureServer m_origin;
    FixtureServer m_proxy;
};

TEST_F(DownloadProxyTest, GoesThroughTheProxyWithBothCredentials) {
    auto rec = startDownload(m_origin.url(u"/news.xml"_s), u"stream"_s, {}, u"yes"_s, proxySettings(proxyPort()));
    ASSERT_TRUE(rec->waitForEnd());
    EXPECT_TRUE(rec->worker->failed().isEmpty());
    EXPECT_EQ(rec->worker->body(), "<rss/>"_ba);

    const QList<RecordedRequest> atProxy = m_proxy.requests();
    ASSERT_EQ(atProxy.size(), 1);
    EXPECT_EQ(atProxy.first().target, m_origin.url(u"/news.xml"_s).toUtf8());
    EXPECT_EQ(atProxy.first().header("Proxy-Authorization"), "Basic "_ba + "proxyuser:proxypass"_ba.toBase64());
    const QList<RecordedRequest> atOrigin = m_origin.requests();
    ASSERT_EQ(atOrigin.size(), 1);
    EXPECT_TRUE(atOrigin.first().header("Authorization").startsWith("Basic "));
}

TEST_F(DownloadProxyTest, FailuresAndBypasses) {
    const struct {
        const char* name;
        QString useProxy;
        ProxySettings proxy;
        bool failed;
        int proxyRequests;
        int originRequests;
    } cases[] = {
        {"wrong proxy password gives 407", u"yes"_s, proxySettings(proxyPort(), u"proxyuser"_s, u"nope"_s), true, 1, 0},
        {"no proxy credentials gives 407", u"yes"_s, proxySettings(proxyPort(), {}, {}), true, 1, 0},
        {"empty port", u"yes"_s, proxySettings({}), true, 0, 0},
        {"port with letters", u"yes"_s, proxySettings(u"80a"_s), true, 0, 0},
        {"port out of range", u"yes"_s, proxySettings(u"70000"_s), true, 0, 0},
        {"proxy off ignores the values", u"no"_s, proxySettings(u"junk"_s), false, 0, 1},
        {"another word uses no proxy", u"maybe"_s, proxySettings(proxyPort()), false, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_proxy.clearRequests();
        m_origin.clearRequests();
        auto rec = startDownload(m_origin.url(u"/news.xml"_s), u"stream"_s, {}, c.useProxy, c.proxy);
        ASSERT_TRUE(rec->waitForEnd());
        EXPECT_EQ(rec->worker->failed(), c.failed ? u"Yes"_s : QString());
        EXPECT_EQ(m_proxy.requests().size(), c.proxyRequests);
        EXPECT_EQ(m_origin.requests().size(), c.originRequests);
    }
}

TEST_F(DownloadProxyTest, ProxyVariablesOfTheEnvironmentAreIgnored) {
    const QByteArray proxyUrl = "http://proxyuser:proxypass@127.0.0.1:" + proxyPort().toUtf8();
    qputenv("http_proxy", proxyUrl);
    qputenv("no_proxy", "");
    auto rec = startDownload(m_origin.url(u"/news.xml"_s));
    const bool ended = rec->waitForEnd();
    qunsetenv("http_proxy");
    qunsetenv("no_proxy");
    ASSERT_TRUE(ended);
    EXPECT_TRUE(rec->worker->failed().isEmpty());
    EXPECT_EQ(m_proxy.requests().size(), 0);
    EXPECT_EQ(m_origin.requests().size(), 1);
}

TEST_F(DownloadProxyTest, NoProxyVariableOfTheEnvironmentIsObeyedWhateverItsSpelling) {
    const QByteArray proxyUrl = "http://proxyuser:proxypass@127.0.0.1:" + proxyPort().toUtf8();
    const struct {
        const char* variable;
        QByteArray value;
        QString useProxy; // "yes": the user's own proxy, which the variable must not bypass
        int proxyRequests;
    } cases[] = {
        {"HTTP_PROXY", proxyUrl, u"no"_s, 0}, {"all_proxy", proxyUrl, u"no"_s, 0},
        {"ALL_PROXY", proxyUrl, u"no"_s, 0},  {"no_proxy", "127.0.0.1", u"yes"_s, 1},
        {"NO_PROXY", "*", u"yes"_s, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        m_proxy.clearRequests();
        m_origin.clearRequests();
        qputenv(c.variable, c.value);
        auto rec = startDownload(m_origin.url(u"/news.xml"_s), u"stream"_s, {}, c.useProxy, proxySettings(proxyPort()));
        const bool ended = rec->waitForEnd();
        qunsetenv(c.variable);
        ASSERT_TRUE(ended);
        EXPECT_TRUE(rec->worker->failed().isEmpty());
        EXPECT_EQ(m_proxy.requests().size(), c.proxyRequests);
        EXPECT_EQ(m_origin.requests().size(), 1);
    }
}

// Every log line the downloads below write, with all of the product's categories switched on.
class LogCapture {
public:
    LogCapture() {
        QLoggingCategory::setFilterRules(u"zavnews.*=true"_s);
        s_lines = &m_lines;
        m_previous = qInstallMessageHandler(&LogCapture::record);
    }
    ~LogCapture() {
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
        QLoggingCategory::setFilterRules(QString());
    }
    QStringList lines() const {
        QMutexLocker lock(&s_mutex);
        return m_lines;
    }

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& message) {
        QMutexLocker lock(&s_mutex);
        if (s_lines)
            s_lines->append(message);
    }
    static inline QMutex s_mutex;
    static inline QStringList* s_lines = nullptr;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

TEST_F(DownloadProxyTest, NoCredentialEverReachesALogLine) {
    FixtureServer refusing;
    refusing.requireBasicAuth("someoneelse1", "secret");
    refusing.serve(u"/news.xml"_s, "<rss/>"_ba);
    ASSERT_TRUE(refusing.start());
    m_origin.redirect(u"/moved.xml"_s, m_origin.url(u"/news.xml"_s));
    LogCapture log;
    const struct {
        QString url;
        QString useProxy;
        ProxySettings proxy;
    } cases[] = {
        {m_origin.url(u"/news.xml"_s), u"yes"_s, proxySettings(proxyPort())},
        {m_origin.url(u"/news.xml"_s), u"yes"_s, proxySettings(proxyPort(), u"proxyuser"_s, u"wrongpass"_s)},
        {m_origin.url(u"/news.xml"_s), u"yes"_s, proxySettings(u"80a"_s)},
        {m_origin.url(u"/moved.xml"_s), u"no"_s, {}},
        {refusing.url(u"/news.xml"_s), u"no"_s, {}},
    };
    for (const auto& c : cases) {
        auto rec = startDownload(c.url, u"stream"_s, {}, c.useProxy, c.proxy);
        ASSERT_TRUE(rec->waitForEnd());
    }
    const QStringList lines = log.lines();
    ASSERT_FALSE(lines.isEmpty()) << "the downloads were logged";
    const QByteArray service = QByteArray(build::kAuthUser) + ':' + build::kAuthPassword;
    for (const QString& secret : {QString::fromLatin1(build::kAuthPassword), QString::fromLatin1(build::kAuthUser),
                                  QString::fromLatin1(service.toBase64()), u"proxypass"_s, u"wrongpass"_s,
                                  QString::fromLatin1("proxyuser:proxypass"_ba.toBase64())}) {
        for (const QString& line : lines)
            EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    }
}

} // namespace
