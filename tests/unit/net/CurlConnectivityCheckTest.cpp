#include "platform/CurlConnectivityCheck.h"

#include <gtest/gtest.h>

#include <memory>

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
