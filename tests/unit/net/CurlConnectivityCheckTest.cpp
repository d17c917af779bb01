#include "platform/CurlConnectivityCheck.h"
#include "net/ConnectivityProbe.h"
#include "net/PingingThread.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>

#include <future>
#include <memory>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace zavnews;

namespace {

// A port that listens on the loopback; the kernel completes connections without an accept.
class Listener {
public:
    explicit Listener(quint16 port = 0) : m_fd(socket(AF_INET, SOCK_STREAM, 0)) {
        const int on = 1;
        setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        m_listening = bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(m_fd, 8) == 0;
        socklen_t length = sizeof address;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~Listener() { close(m_fd); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    bool listening() const { return m_listening; }
    quint16 port() const { return m_port; }

private:
    int m_fd;
    bool m_listening = false;
    quint16 m_port = 0;
};

// A loopback port whose accept queue is full: the kernel drops further connection attempts, so a
// connect waits for its whole time-out, like a far host that never answers.
class Blackhole {
public:
    Blackhole() : m_fd(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_ok = bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(m_fd, 0) == 0;
        socklen_t length = sizeof address;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        for (int i = 0; i < 3; ++i) {
            const int fd = socket(AF_INET, SOCK_STREAM, 0);
            fcntl(fd, F_SETFL, O_NONBLOCK);
            ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
            m_fillers.push_back(fd);
        }
        QTest::qWait(100);
    }
    ~Blackhole() {
        for (int fd : m_fillers)
            close(fd);
        close(m_fd);
    }
    Blackhole(const Blackhole&) = delete;
    Blackhole& operator=(const Blackhole&) = delete;
    bool ok() const { return m_ok; }
    quint16 port() const { return m_port; }

private:
    int m_fd;
    bool m_ok = false;
    quint16 m_port = 0;
    std::vector<int> m_fillers;
};

QString at(const char* scheme, quint16 port) {
    return QStringLiteral("%1://127.0.0.1:%2/x").arg(QLatin1String(scheme)).arg(port);
}

} // namespace

// One check object serves every probe, so what it keeps between checks must never decide one.
TEST(CurlConnectivityCheck, EachCheckIsANewConnection) {
    CurlConnectivityCheck check(2000);
    auto server = std::make_unique<Listener>();
    ASSERT_TRUE(server->listening());
    const quint16 port = server->port();
    EXPECT_EQ(check.check(at("http", port)), 1);
    EXPECT_EQ(check.check(at("https", port)), 1) << "only the TCP connection counts, no TLS handshake";
    server.reset();
    EXPECT_EQ(check.check(at("http", port)), 0) << "a closed port is unreachable, whatever was open before";
    const Listener again(port);
    ASSERT_TRUE(again.listening());
    EXPECT_EQ(check.check(at("http", port)), 1) << "and reachable again once it listens";
    EXPECT_EQ(check.check(QStringLiteral("not a url")), 0);
}

TEST(CurlConnectivityCheck, CancelEndsARunningCheckAndEveryLaterOne) {
    const Blackhole silent;
    ASSERT_TRUE(silent.ok());
    const Listener open;
    CurlConnectivityCheck check(20000);
    QElapsedTimer clock;
    clock.start();
    auto running = std::async(std::launch::async, [&] { return check.check(at("http", silent.port())); });
    QTest::qWait(300);
    ASSERT_EQ(running.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << "the target must not answer";
    check.cancel();
    // When cancel returns the check has left libcurl; its thread then only has to hand back the answer.
    EXPECT_EQ(running.wait_for(std::chrono::seconds(1)), std::future_status::ready);
    EXPECT_EQ(running.get(), 0);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(check.check(at("http", open.port())), 0) << "a cancelled check stays cancelled";
}

// Closing the ticker while the probe waits on a silent host: the probe thread must be over before
// its owner returns, since the process tears libcurl down right after.
TEST(CurlConnectivityCheck, ClosingTheProbeJoinsAThreadStuckInACheck) {
    const Blackhole silent;
    ASSERT_TRUE(silent.ok());
    auto check = std::make_shared<CurlConnectivityCheck>(20000);
    auto probe = std::make_unique<ConnectivityProbe>(check, at("http", silent.port()), at("http", silent.port()));
    probe->startProbe();
    const QPointer<PingingThread> thread = probe->probe();
    QTest::qWait(300);
    ASSERT_FALSE(thread.isNull());
    ASSERT_TRUE(thread->isRunning());
    QElapsedTimer clock;
    clock.start();
    probe.reset();
    EXPECT_TRUE(thread.isNull()) << "the probe thread was left running inside libcurl";
    EXPECT_LT(clock.elapsed(), 2000);
}
