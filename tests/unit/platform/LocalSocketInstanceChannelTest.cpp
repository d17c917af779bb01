// The channel from a second start to the running ticker: two channels in one process on the
// test's own runtime folder, the running one answering on the GUI thread while the second start
// waits in a thread of its own, as it blocks in its process.
#include "platform/LocalSocketInstanceChannel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace zavnews {
namespace {

using Reply = InstanceChannel::Reply;

// What `work` returns, while this thread's events run (the listening channel is served by them).
template <typename Work>
auto whileServing(Work work) {
    // launch::async forces a new thread, so a blocking send there cannot stall the event loop that
    // the listening channel answers from.
    auto result = std::async(std::launch::async, work);
    // qWaitFor processes this thread's events between polls of the future; the zero timeout only
    // asks whether it is ready. Waiting gives up after 20 seconds.
    const bool done =
        QTest::qWaitFor([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 20000);
    EXPECT_TRUE(done) << "the sender never came back";
    // get() hands back the work's value; after a timed-out wait it still blocks until the work
    // returns.
    return result.get();
}

// A sender that writes `bytes` as they are and reads what comes back until the ticker closes.
QByteArray rawExchange(const QString& path, const QByteArray& bytes) {
    // The socket is made and used inside the worker, so it belongs to that thread alone.
    return whileServing([&] {
        QLocalSocket socket;
        socket.connectToServer(path);
        // A readable marker in place of bytes, so the caller's comparison fails with a clear
        // value.
        if (!socket.waitForConnected(2000))
            return QByteArray("no connection");
        socket.write(bytes);
        QByteArray got;
        // At most 200 rounds of up to 100 ms each, about 20 s, matching whileServing's bound. The
        // loop ends earlier once the ticker closes the connection.
        for (int i = 0; i < 200 && socket.state() != QLocalSocket::UnconnectedState; ++i) {
            // Waiting on the write lets a large payload, such as the megabytes case, drain while
            // the peer reads.
            socket.waitForBytesWritten(50);
            socket.waitForReadyRead(50);
            got += socket.readAll();
        }
        // Picks up bytes that arrived together with the close.
        got += socket.readAll();
        return got;
    });
}

struct Listener {
    // By default it uses the same path a default-constructed channel sends to, so a plain
    // secondStart reaches it.
    explicit Listener(const QString& path = LocalSocketInstanceChannel::defaultPath()) : channel(path) {}
    bool listen() {
        return channel.listen([this](const QString& request) {
            requests << request;
            // And-ed, so a single call off the main thread leaves it false for good.
            onGuiThread = onGuiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
            // Anything asked to fail fails, with the answer's text all the same.
            return InstanceChannel::Answer{!request.startsWith(u"fail"_s), u"answer to %1\nsecond line"_s.arg(request)};
        });
    }
    LocalSocketInstanceChannel channel;
    QStringList requests;
    bool onGuiThread = true;
};

// The socket path is the runtime location plus "/zavnews/command".
TEST(LocalSocketInstanceChannel, aRequestReachesTheRunningTickerOnItsGuiThreadAndItsAnswerComesBack) {
    Listener running;
    ASSERT_TRUE(running.listen());
    EXPECT_EQ(running.channel.socketPath(),
              QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + u"/zavnews/command"_s);
    const QFileInfo folder(QFileInfo(running.channel.socketPath()).absolutePath());
    // 0x0077 covers the group and other bits of QFileDevice::Permissions, so zero means only the
    // owner has access.
    EXPECT_EQ(folder.permissions() & 0x0077, 0) << "the folder is this user's alone";
    EXPECT_EQ(QFileInfo(running.channel.socketPath()).permissions() & 0x0077, 0) << "and so is the socket";

    LocalSocketInstanceChannel secondStart;
    // A plain command, a request with non-ASCII text that must come back unchanged, and one the
    // handler fails.
    const QStringList requests{u"command pause"_s, u"add-feed https://أخبار.test/rss"_s, u"fail list-feeds"_s};
    for (const QString& request : requests) {
        // send blocks until the answer comes, so it runs off this thread while this thread's
        // events serve the listener.
        const Reply reply = whileServing([&] { return secondStart.send(request); });
        EXPECT_TRUE(reply.delivered) << qPrintable(reply.text);
        // delivered and done are separate: a "fail" request is delivered, but done is false.
        EXPECT_EQ(reply.done, !request.startsWith(u"fail"_s)) << qPrintable(request);
        EXPECT_EQ(reply.text, u"answer to %1\nsecond line"_s.arg(request));
    }
    // Each request is handled once, in the order sent.
    EXPECT_EQ(running.requests, requests);
    EXPECT_TRUE(running.onGuiThread);
}

TEST(LocalSocketInstanceChannel, withoutARunningTickerASendComesBackUndelivered) {
    LocalSocketInstanceChannel secondStart;
    // With nothing listening there is nothing to serve, so send is called directly.
    const Reply reply = secondStart.send(u"command play"_s);
    EXPECT_FALSE(reply.delivered);
    EXPECT_FALSE(reply.text.isEmpty());
}

TEST(LocalSocketInstanceChannel, overlongUnreadableOrUnfinishedRequestsAreRefusedAndNeverHandled) {
    Listener running;
    ASSERT_TRUE(running.listen());
    const QString path = running.channel.socketPath();
    // The bound includes the newline. With most = N, N-1 characters plus a newline are accepted,
    // while N characters plus a newline are too long.
    const qsizetype most = LocalSocketInstanceChannel::kLongestRequest;
    const struct {
        const char* what;
        QByteArray bytes;
        QByteArray answer;
    } cases[] = {
        {"one byte too long", QByteArray(most, 'a') + '\n', "ERR too long\n"},
        // Far more than the ticker holds: it stops reading and answers at its bound.
        {"megabytes without a newline", QByteArray(4 * 1024 * 1024, 'a'), "ERR too long\n"},
        {"a control character", "command\tpause\n", "ERR unreadable\n"},
        {"broken UTF-8", "command \xC3\x28\n", "ERR unreadable\n"},
        {"no newline before the ticker's patience ends", "command pause", "ERR too slow\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rawExchange(path, c.bytes), c.answer) << c.what;
    // No refused request reaches the handler.
    EXPECT_TRUE(running.requests.isEmpty());

    const QByteArray longest = QByteArray(most - 1, 'a');
    // On the wire a success reads "OK\n" followed by the answer text, with no newline appended.
    EXPECT_EQ(rawExchange(path, longest + '\n'), "OK\nanswer to " + longest + "\nsecond line") << "at the bound";
    // Neither a request of N characters nor one holding a newline is delivered, so the count stays
    // at the single request at the bound.
    LocalSocketInstanceChannel secondStart(path);
    for (const QString& request : {QString(most, u'a'), u"two\nlines"_s}) {
        const Reply reply = whileServing([&] { return secondStart.send(request); });
        EXPECT_FALSE(reply.delivered);
    }
    EXPECT_EQ(running.requests.size(), 1);
}

TEST(LocalSocketInstanceChannel, aFewSendersAreServedAtATimeAndSilentOnesAreLetGo) {
    Listener running;
    ASSERT_TRUE(running.listen());
    std::vector<std::unique_ptr<QLocalSocket>> silent;
    // Fills every slot the listener serves at once with connections that never send a byte.
    for (int i = 0; i < LocalSocketInstanceChannel::kMostSenders; ++i) {
        silent.push_back(std::make_unique<QLocalSocket>());
        silent.back()->connectToServer(running.channel.socketPath());
        ASSERT_TRUE(silent.back()->waitForConnected(2000));
    }
    // The next sender gets "busy" at once instead of waiting for a slot.
    EXPECT_EQ(rawExchange(running.channel.socketPath(), "list-feeds\n"), "ERR busy\n");
    for (const auto& socket : silent) {
        // qWaitFor runs events so the listener's patience can run out and it can close each silent
        // connection.
        EXPECT_TRUE(QTest::qWaitFor([&] { return socket->state() == QLocalSocket::UnconnectedState; }, 10000));
        EXPECT_EQ(socket->readAll(), "ERR too slow\n");
    }
    // Once the silent ones are let go, a slot is free again and a normal request is served.
    EXPECT_EQ(rawExchange(running.channel.socketPath(), "list-feeds\n"), "OK\nanswer to list-feeds\nsecond line");
}

// A socket file nobody listens on, as a killed ticker leaves it.
void leaveStaleSocket(const QString& path) {
    // bind creates the socket file, and closing without listening leaves it on disk with nobody to
    // answer.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The folder is made owner-only, as the channel's own folder is expected to be.
    QFile::setPermissions(QFileInfo(path).absolutePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // sun_path must hold the name plus its terminating zero; address{} is zeroed, so the copy
    // stays terminated.
    ASSERT_LT(name.size(), static_cast<qsizetype>(sizeof(address.sun_path)));
    std::copy(name.begin(), name.end(), address.sun_path);
    // The cast is how the sockets API takes a Unix-domain address.
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(path));
}

// listen has to clear the stale file to succeed. A second listener on the live socket must fail
// and leave it with the first.
TEST(LocalSocketInstanceChannel, aStaleSocketIsClearedAndALiveOneIsLeftToItsOwner) {
    const QString path = LocalSocketInstanceChannel::defaultPath();
    leaveStaleSocket(path);
    Listener running;
    ASSERT_TRUE(running.listen());
    LocalSocketInstanceChannel secondStart;
    EXPECT_TRUE(whileServing([&] { return secondStart.send(u"list-feeds"_s); }).delivered);

    Listener intruder;
    EXPECT_FALSE(intruder.listen());
    EXPECT_TRUE(whileServing([&] { return secondStart.send(u"list-feeds"_s); }).delivered);
    // Both sends, before and after the failed takeover, reached the first listener.
    EXPECT_EQ(running.requests.size(), 2);
}

TEST(LocalSocketInstanceChannel, aSecondStartDoesNotAskInAFolderOthersCanEnter) {
    Listener running;
    ASSERT_TRUE(running.listen());
    const QString folder = QFileInfo(running.channel.socketPath()).absolutePath();
    // Giving others search permission on the folder is enough for send to refuse.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::permissions(folder) | QFileDevice::ExeOther));
    LocalSocketInstanceChannel secondStart;
    EXPECT_FALSE(whileServing([&] { return secondStart.send(u"list-feeds"_s); }).delivered);
    EXPECT_TRUE(running.requests.isEmpty());
}

TEST(LocalSocketInstanceChannel, aFolderThatIsALinkIsNotListenedIn) {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QDir().mkpath(runtime + u"/elsewhere"_s);
    // Makes the channel's folder a link to another folder in the runtime location.
    ASSERT_TRUE(QFile::link(runtime + u"/elsewhere"_s, runtime + u"/zavnews"_s));
    Listener running;
    EXPECT_FALSE(running.listen());
    // No socket may appear where the link points.
    EXPECT_FALSE(QFileInfo::exists(runtime + u"/elsewhere/command"_s));
}

} // namespace
} // namespace zavnews
