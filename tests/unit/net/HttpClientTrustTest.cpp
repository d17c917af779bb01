// What a request may carry and where it may be led: credentials only to the service's own
// origins, header values without control characters, http and https only, no step down from
// https to http, a bounded chain of redirects, the peer's certificate verified.
#include "DownloadTestSupport.h"
#include "FixtureServer.h"
#include "TestCertificate.h"

#include "BuildConfig.h"
#include "net/CredentialScope.h"
#include "net/HeaderValue.h"
#include "net/HttpClient.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace Qt::StringLiterals;
using namespace zavnews;
using namespace zavnews::test;

namespace {

// The value a request carries when credentials are sent: the HTTP Basic scheme, then the base64 of
// user, colon and password from the build configuration. Each recorded Authorization header is
// compared byte for byte with this, or with an empty array where none may go.
const QByteArray kAuthorization = "Basic "_ba + (QByteArray(build::kAuthUser) + ':' + build::kAuthPassword).toBase64();

// Keeps the shared short limits and changes only the credential scope, so the cases of a table
// differ in nothing but which origins may receive the header.
DownloadSettings limitsFor(const QStringList& serviceAddresses) {
    DownloadSettings s = shortLimits();
    s.credentials = CredentialScope::of(serviceAddresses);
    return s;
}

HttpResult fetch(const QString& url, const DownloadSettings& settings, const QString& agent = u"ZavnewsTest/1.0"_s) {
    // Never set, so no fetch here is cancelled; the third argument to get is left empty
    // throughout.
    const std::atomic<bool> abort{false};
    return HttpClient(settings).get(url, agent, std::nullopt, abort);
}

// The Authorization header of every request a server saw, in order.
QList<QByteArray> authorizations(const FixtureServer& server) {
    QList<QByteArray> out;
    // One entry per recorded request, with or without the header, so the list's size also counts
    // the requests a server saw.
    for (const RecordedRequest& r : server.requests())
        out << r.header("Authorization");
    return out;
}

// The cases fix how an origin is matched. Scheme and host ignore case, an explicit port 443 equals
// none on https, a trailing dot on the host is dropped, and the path is ignored, as the news2 case
// with another path shows. Scheme and port must match exactly, and a host that merely begins with
// the service host does not count.
TEST(CredentialScope, originsAreComparedAsTheTransferReadsThem) {
    const QString servers[] = {u"https://News1.Zavnews.org/"_s, u"http://news2.zavnews.org:8080/quarranews/"_s, u"no"_s,
                               QString(), u"ftp://files.zavnews.org/"_s};
    const CredentialScope scope = CredentialScope::of(servers);
    const struct {
        const char* url;
        bool covered;
    } cases[] = {
        {"https://news1.zavnews.org/quarranews/live/config.xml", true},
        {"HTTPS://NEWS1.ZAVNEWS.ORG/x", true},
        {"https://news1.zavnews.org:443/x", true},
        {"https://news1.zavnews.org./x", true},
        {"http://news1.zavnews.org/x", false},       // the same host without TLS
        {"https://news1.zavnews.org:8443/x", false}, // another port
        {"https://ads.zavnews.org/pic.gif", false},  // an ad host
        {"https://news1.zavnews.org.evil.test/x", false},
        {"https://news1.zavnews.org@evil.test/x", false}, // user info, then the real host
        {"https://evil.test/news1.zavnews.org/", false},
        {"https://evil.test\\@news1.zavnews.org/", true}, // user info, then the service host, as libcurl reads it
        {"http://news2.zavnews.org:8080/other/path", true},
        {"http://news2.zavnews.org/x", false},
        {"ftp://files.zavnews.org/x", false},
        {"news1.zavnews.org/x", false}, // no scheme
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // An address with no scheme, or an empty one, yields no origin; covers is then never
        // asked, so a covered case needs both a parsed origin and a match.
        const std::optional<CredentialScope::Origin> origin = CredentialScope::originOf(QString::fromUtf8(c.url));
        EXPECT_EQ(origin && scope.covers(*origin), c.covered);
    }
    EXPECT_TRUE(CredentialScope().isEmpty());
}

TEST(HeaderValue, controlCharactersOfAnyKindAreUnsafe) {
    EXPECT_TRUE(HeaderValue::isSafe(u"Mozilla/5.0 (X11; Linux) zavnews/1.0 VoraRezere"_s));
    EXPECT_TRUE(HeaderValue::isSafe(u"أخبار/1.0"_s));
    for (const QString& bad :
         {u"a\r\nX-Injected: 1"_s, u"a\nb"_s, u"a\rb"_s, u"a\tb"_s, QString(u"a\0b"_s), u"a\x7f"_s, u"a\u0085b"_s}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_FALSE(HeaderValue::isSafe(bad));
    }
}

// Two local servers: m_service is the one a test puts in the credential scope, m_other answers for
// every host outside it. Both must start, or the test stops in SetUp.
class HttpClientTrust : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_service.start());
        ASSERT_TRUE(m_other.start());
        m_service.serve(u"/config.xml"_s, "<config/>"_ba);
        m_other.serve(u"/ad.gif"_s, "GIF89a"_ba);
    }
    QString service(const QString& path) const { return m_service.url(path); }

    FixtureServer m_service; // the configured service server
    FixtureServer m_other;   // an ad host, an energy host, an installer host ...
};

TEST_F(HttpClientTrust, credentialsGoOnlyToTheConfiguredServiceServers) {
    const QString port = QString::number(m_service.port());
    const struct {
        const char* name;
        QStringList servers;
        QString url;
        bool sent;
    } cases[] = {
        {"a service server", {m_service.baseUrl() + u"/"_s, u"no"_s}, service(u"/config.xml"_s), true},
        {"the scheme written in capitals", {u"HTTP://127.0.0.1:"_s + port + u"/"_s}, service(u"/config.xml"_s), true},
        {"another host", {m_service.baseUrl() + u"/"_s}, m_other.url(u"/ad.gif"_s), false},
        {"the same address by another name",
         {m_service.baseUrl() + u"/"_s},
         u"http://localhost:"_s + port + u"/config.xml"_s,
         false},
        {"the service over https only", {u"https://127.0.0.1:"_s + port + u"/"_s}, service(u"/config.xml"_s), false},
        {"no servers configured", {}, service(u"/config.xml"_s), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_service.clearRequests();
        m_other.clearRequests();
        const HttpResult result = fetch(c.url, limitsFor(c.servers));
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        QList<QByteArray> seen = authorizations(m_service) + authorizations(m_other);
        // ASSERT rather than EXPECT: with any other count, first() below would describe the wrong
        // request or none.
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen.first(), c.sent ? kAuthorization : QByteArray());
    }
}

// Each row lists the headers each server saw, in request order. A same-origin hop keeps the
// credentials on both requests; a hop to m_other, or to the localhost name, sends the second
// request bare, which for /renamed appears as a second, empty entry at m_service itself. A chain
// that starts at m_other gets none even when it lands on the service.
TEST_F(HttpClientTrust, aRedirectNeverCarriesTheCredentialsToAnotherOrigin) {
    m_service.redirect(u"/moved-here"_s, service(u"/config.xml"_s));
    m_service.redirect(u"/moved-away"_s, m_other.url(u"/ad.gif"_s));
    m_service.redirect(u"/renamed"_s, u"http://localhost:"_s + QString::number(m_service.port()) + u"/config.xml"_s);
    m_other.redirect(u"/to-service"_s, service(u"/config.xml"_s));
    const DownloadSettings limits = limitsFor({m_service.baseUrl() + u"/"_s});
    const struct {
        QString url;
        QList<QByteArray> atService;
        QList<QByteArray> atOther;
    } cases[] = {
        {service(u"/moved-here"_s), {kAuthorization, kAuthorization}, {}},
        {service(u"/moved-away"_s), {kAuthorization}, {QByteArray()}},
        {service(u"/renamed"_s), {kAuthorization, QByteArray()}, {}},
        {m_other.url(u"/to-service"_s), {QByteArray()}, {QByteArray()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        m_service.clearRequests();
        m_other.clearRequests();
        const HttpResult result = fetch(c.url, limits);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(authorizations(m_service), c.atService);
        EXPECT_EQ(authorizations(m_other), c.atOther);
    }
}

// Every agent must fail with a non-empty error while the server records no request at all, so the
// refusal comes before the server sees anything.
TEST_F(HttpClientTrust, headerValuesWithControlCharactersAreRefusedBeforeAnythingIsSent) {
    const DownloadSettings limits = limitsFor({m_service.baseUrl() + u"/"_s});
    for (const QString& agent : {u"ZavnewsTest\r\nX-Injected: 1"_s, u"ZavnewsTest\nX-Injected: 1"_s,
                                 u"ZavnewsTest\rX-Injected: 1"_s, QString(u"Zavnews\0Test"_s), u"Zavnews\tTest"_s}) {
        SCOPED_TRACE(agent.toStdString());
        m_service.clearRequests();
        const HttpResult result = fetch(service(u"/config.xml"_s), limits, agent);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_TRUE(m_service.requests().isEmpty());
    }
    // An address cannot smuggle header lines either.
    m_service.clearRequests();
    // Only the failure is required here; a request may still reach the server, so the loop below
    // checks that none of the recorded ones gained the extra header line.
    EXPECT_FALSE(fetch(service(u"/config.xml\r\nX-Injected: 1"_s), limits).ok);
    for (const RecordedRequest& r : m_service.requests())
        EXPECT_FALSE(r.hasHeader("X-Injected"));
}

TEST_F(HttpClientTrust, onlyHttpAndHttpsAreFetchedOrFollowed) {
    m_service.redirect(u"/to-file"_s, u"file:///etc/hostname"_s);
    m_service.redirect(u"/to-ftp"_s, u"ftp://127.0.0.1:"_s + QString::number(m_other.port()) + u"/ad.gif"_s);
    m_service.redirect(u"/to-dict"_s, u"dict://127.0.0.1:"_s + QString::number(m_other.port()) + u"/x"_s);
    m_service.redirect(u"/to-gopher"_s, u"gopher://127.0.0.1:"_s + QString::number(m_other.port()) + u"/x"_s);
    const DownloadSettings limits = limitsFor({m_service.baseUrl() + u"/"_s});
    for (const QString& url :
         {u"file:///etc/hostname"_s, u"ftp://127.0.0.1:"_s + QString::number(m_other.port()) + u"/ad.gif"_s,
          u"dict://127.0.0.1:"_s + QString::number(m_other.port()) + u"/x"_s, service(u"/to-file"_s),
          service(u"/to-ftp"_s), service(u"/to-dict"_s), service(u"/to-gopher"_s)}) {
        SCOPED_TRACE(url.toStdString());
        m_other.clearRequests();
        const HttpResult result = fetch(url, limits);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.body.isEmpty());
        EXPECT_TRUE(m_other.requests().isEmpty());
    }
}

// /hop0 up to the hop before the last each redirect to the next, and the hop numbered
// kMaxRedirects serves the body, so the chain takes exactly kMaxRedirects redirects: were the
// limit 5, /hop0 to /hop4 redirect and /hop5 answers, six requests in all.
TEST_F(HttpClientTrust, aChainOfRedirectsIsBounded) {
    m_service.redirect(u"/loop"_s, service(u"/loop"_s));
    // Exactly as many hops as are allowed still arrive.
    for (long i = 0; i < HttpClient::kMaxRedirects; ++i)
        m_service.redirect(u"/hop"_s + QString::number(i), service(u"/hop"_s + QString::number(i + 1)));
    m_service.serve(u"/hop"_s + QString::number(HttpClient::kMaxRedirects), "arrived"_ba);
    const DownloadSettings limits = limitsFor({m_service.baseUrl() + u"/"_s});

    const HttpResult loop = fetch(service(u"/loop"_s), limits);
    EXPECT_FALSE(loop.ok);
    // The first request plus one per followed redirect; the answer after the last allowed hop is
    // one more redirect, so the fetch fails.
    EXPECT_EQ(m_service.requestCount(u"/loop"_s), HttpClient::kMaxRedirects + 1);

    const HttpResult hops = fetch(service(u"/hop0"_s), limits);
    EXPECT_TRUE(hops.ok) << hops.error.toStdString();
    EXPECT_EQ(hops.body, "arrived"_ba);
}

// The plain server serves other bytes under the same path, so a step down would show in the body.
// The trusting settings accept the made-up certificate through caFile, while bare shortLimits()
// rejects it; the localhost case fails because the certificate covers the address secure.url()
// uses but not that name.
TEST(HttpClientTls, verifiesThePeerAndNeverStepsDownToHttp) {
    auto cert = TestCertificate::create();
    ASSERT_TRUE(cert) << "openssl could not make a certificate";
    FixtureServer secure(*cert);
    FixtureServer plain;
    ASSERT_TRUE(secure.start());
    ASSERT_TRUE(plain.start());
    secure.serve(u"/setup.deb"_s, "package"_ba);
    plain.serve(u"/setup.deb"_s, "swapped"_ba);
    secure.redirect(u"/down"_s, plain.url(u"/setup.deb"_s));
    secure.redirect(u"/across"_s, secure.url(u"/setup.deb"_s));
    plain.redirect(u"/up"_s, secure.url(u"/setup.deb"_s));
    const QString securePort = QString::number(secure.port());

    DownloadSettings trusting = shortLimits();
    trusting.caFile = cert->certFile();
    const struct {
        const char* name;
        QString url;
        DownloadSettings settings;
        QByteArray body; // empty: refused
    } cases[] = {
        {"a trusted peer", secure.url(u"/setup.deb"_s), trusting, "package"_ba},
        {"https to https", secure.url(u"/across"_s), trusting, "package"_ba},
        {"http up to https", plain.url(u"/up"_s), trusting, "package"_ba},
        {"https down to http", secure.url(u"/down"_s), trusting, {}},
        {"a peer no authority vouches for", secure.url(u"/setup.deb"_s), shortLimits(), {}},
        {"a certificate for another name", u"https://localhost:"_s + securePort + u"/setup.deb"_s, trusting, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plain.clearRequests();
        const HttpResult result = fetch(c.url, c.settings);
        // An empty expected body marks a refused case, so ok must be false exactly there.
        EXPECT_EQ(result.ok, !c.body.isEmpty()) << result.error.toStdString();
        EXPECT_EQ(result.body, c.body);
        // A refused case must not even have asked the plain server for the file.
        if (c.body.isEmpty()) {
            EXPECT_EQ(plain.requestCount(u"/setup.deb"_s), 0);
        }
    }
}

} // namespace
