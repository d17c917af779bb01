#include "FakeConnectivityCheck.h"

#include "net/ConnectivityProbe.h"
#include "net/PingingThread.h"

#include <QMutex>
#include <QSemaphore>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

const QString kFirst = u"http://first.invalid/"_s;
const QString kSecond = u"http://second.invalid/"_s;

// Reaches the addresses the test names; can throw once or block until released.
class TargetCheck final : public ConnectivityCheck {
public:
    int check(const QString& url) override {
        if (throwOnce.exchange(false))
            throw std::runtime_error("resolver broke");
        if (block.load()) {
            entered.release();
            release.acquire();
        }
        QMutexLocker lock(&mutex);
        checked << url;
        return reachable.contains(url) ? 1 : 0;
    }
    void setReachable(const QSet<QString>& urls) {
        QMutexLocker lock(&mutex);
        reachable = urls;
    }

    std::atomic<bool> throwOnce{false};
    std::atomic<bool> block{false};
    QSemaphore entered;
    QSemaphore release;
    QMutex mutex;
    QStringList checked;
    QSet<QString> reachable;
};

struct Reports {
    QStringList statuses;
    QList<int> results;
};

std::unique_ptr<ConnectivityProbe> makeProbe(std::shared_ptr<ConnectivityCheck> check, Reports& reports,
                                             QString* useProxy) {
    auto probe = std::make_unique<ConnectivityProbe>(std::move(check), kFirst, kSecond);
    probe->setProbeInterval(10);
    probe->setStatusCallback([&reports](int result, const QString& status) {
        reports.results << result;
        reports.statuses << status;
    });
    probe->setUseProxyReader([useProxy] { return *useProxy; });
    return probe;
}

TEST(ConnectivityProbeRules, StatusWordAndStartupCheck) {
    const struct {
        int result;
        QString useProxy;
        QString status;
    } cases[] = {
        {1, u"no"_s, u"Connection"_s},     {0, u"no"_s, u"NoConnection"_s},  {0, u"yes"_s, u"Connection"_s},
        {0, QString(), u"NoConnection"_s}, {0, u"Yes"_s, u"NoConnection"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConnectivityProbe::statusWord(c.result, c.useProxy), c.status) << c.result << qPrintable(c.useProxy);

    TargetCheck check;
    check.setReachable({kSecond});
    EXPECT_EQ(ConnectivityProbe::startupCheck(check, kFirst), 0); // no second target, no proxy rule
    EXPECT_EQ(check.checked, QStringList{kFirst});
}

TEST(ConnectivityProbeTest, FollowsTheNetworkAndTheProxyRule) {
    auto check = std::make_shared<TargetCheck>();
    Reports reports;
    QString useProxy = u"no"_s;
    auto probe = makeProbe(check, reports, &useProxy);
    probe->startProbe();

    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.statuses.contains(u"NoConnection"_s); }));
    {
        QMutexLocker lock(&check->mutex);
        EXPECT_TRUE(check->checked.contains(kSecond)) << "the second target is tried when the first fails";
    }
    check->setReachable({kSecond});
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.statuses.endsWith(u"Connection"_s); }));
    EXPECT_EQ(reports.results.last(), 1);

    check->setReachable({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.statuses.endsWith(u"NoConnection"_s); }));
    useProxy = u"yes"_s; // read at every report
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.statuses.endsWith(u"Connection"_s); }));
    EXPECT_EQ(reports.results.last(), 0);

    QPointer<PingingThread> last = probe->probe();
    probe->stopProbe();
    ASSERT_TRUE(QTest::qWaitFor([&] { return last.isNull(); })) << "a stopped probe frees itself";
    const qsizetype seen = reports.statuses.size();
    QTest::qWait(50);
    EXPECT_EQ(reports.statuses.size(), seen);
    EXPECT_EQ(probe->probe(), nullptr) << "no new probe after a stop";
}

// Counts the restart events the controller posts to itself.
class EventCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == static_cast<QEvent::Type>(ConnectivityProbe::WM_TICKER_PROBE_ENDED))
            ++probeEnded;
        return false;
    }
    int probeEnded = 0;
};

TEST(ConnectivityProbeTest, AProbeEndedByAnErrorIsReplaced) {
    auto check = std::make_shared<TargetCheck>();
    check->setReachable({kFirst});
    check->throwOnce = true;
    Reports reports;
    QString useProxy = u"no"_s;
    auto probe = makeProbe(check, reports, &useProxy);
    EventCounter counter;
    probe->installEventFilter(&counter);
    probe->startProbe();
    QPointer<PingingThread> first = probe->probe();

    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.statuses.contains(u"Connection"_s); }));
    EXPECT_EQ(counter.probeEnded, 1);
    EXPECT_TRUE(first.isNull());
    EXPECT_NE(probe->probe(), nullptr);
}

TEST(ConnectivityProbeTest, AProbeOutlivingItsOwnerReportsToNobody) {
    auto check = std::make_shared<TargetCheck>();
    check->setReachable({kFirst});
    check->block = true;
    Reports reports;
    QString useProxy = u"no"_s;
    auto probe = makeProbe(check, reports, &useProxy);
    probe->startProbe();
    QPointer<PingingThread> thread = probe->probe();
    ASSERT_TRUE(check->entered.tryAcquire(1, 10000));

    probe.reset(); // the owner goes while the check blocks, and does not wait for it
    check->block = false;
    check->release.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return thread.isNull(); }, 10000));
    QTest::qWait(30);
    EXPECT_TRUE(reports.statuses.isEmpty());
}

TEST(ConnectivityProbeTest, WorksWithTheSharedFake) {
    auto check = std::make_shared<test::FakeConnectivityCheck>();
    check->online = true;
    Reports reports;
    QString useProxy = u"no"_s;
    auto probe = makeProbe(check, reports, &useProxy);
    probe->startProbe();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.statuses.isEmpty(); }));
    EXPECT_EQ(reports.statuses.first(), u"Connection"_s);
    EXPECT_EQ(check->checked().first(), kFirst);
}

} // namespace
