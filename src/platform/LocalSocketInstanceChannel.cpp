/*
 * Carries one-line text requests over a Unix local socket, serving them in the running ticker and
 * sending them from another process. listen makes the socket's folder private and removes a socket
 * file nobody answers on. It then starts a server whose newConnection signal drives
 * takeConnections. Each accepted socket is read by readFrom and closed through answer, which marks
 * it with a dynamic property so later reads and its request timer leave it alone. m_senders counts
 * the sockets being served and drops as each is destroyed. send is the client side: it checks the
 * folder, connects, writes the line and waits synchronously for the status line and text.
 */
#include "LocalSocketInstanceChannel.h"

#include "Log.h"
#include "PrivateFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

// Used both by the listen-time probe in someoneListens and by send's connect, so neither side
// waits longer than this for a connection.
constexpr int kConnectTimeoutMs = 1000;
// A dynamic property set on a socket once it is answered or its request has been taken; readFrom
// and the request timer test it, so neither answers that socket again.
const char* const kAnsweredProperty = "zavnewsAnswered";

// A request is text a person could type: no control characters, valid UTF-8.
bool readable(const QByteArray& bytes, QString& text) {
    // Stateless means a multibyte sequence cut short at the end counts as an error instead of
    // being held back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = decoder.decode(bytes);
    if (decoder.hasError())
        return false;
    for (const QChar c : text) {
        // Other_Control covers the C0 controls, DEL and the C1 controls, so a tab, a carriage
        // return or a newline inside the text is refused too.
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// Only a ticker of this user can be listening in the folder: a real folder of this user's that
// nobody else may enter. Anything else may be another user's trap for the answer.
bool folderIsPrivate(const QString& folder) {
    struct stat st {};
    // lstat does not follow a link, so a link to a private folder fails S_ISDIR; the 077 mask
    // refuses any group or other permission bit, e.g. mode 0710.
    return ::lstat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

} // namespace

LocalSocketInstanceChannel::LocalSocketInstanceChannel(const QString& socketPath, QObject* parent)
    : QObject(parent), m_path(socketPath) {}

LocalSocketInstanceChannel::~LocalSocketInstanceChannel() {
    // The socket file goes with the server; a crash leaves it, and the next ticker clears it.
    if (m_server)
        m_server->close();
}

QString LocalSocketInstanceChannel::defaultPath() {
    // For example, with a runtime directory of /run/user/1000 the socket is
    // /run/user/1000/zavnews/command; the temp fallback is still checked by PrivateFolder::make
    // and folderIsPrivate.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + u"/zavnews/command"_s;
}

bool LocalSocketInstanceChannel::someoneListens() const {
    QLocalSocket probe;
    probe.connectToServer(m_path);
    // A socket file with no process behind it refuses the connection, so this returns false
    // quickly; a live server is connected within kConnectTimeoutMs.
    const bool answered = probe.waitForConnected(kConnectTimeoutMs);
    probe.abort();
    return answered;
}

bool LocalSocketInstanceChannel::listen(RequestHandler handler) {
    // A second listen on the same object fails instead of replacing the running server.
    if (m_server)
        return false;
    const QString refusal = PrivateFolder::make(QFileInfo(m_path).absolutePath());
    if (!refusal.isEmpty()) {
        qCWarning(lcPlatform) << "no command channel: its folder" << QFileInfo(m_path).absolutePath()
                              << "is unusable:" << refusal;
        return false;
    }
    // sun_path must also hold the terminating NUL, so an encoded path of sizeof(sun_path) bytes or
    // more cannot be bound; with a 108-byte sun_path the longest accepted path is 107 bytes.
    if (QFile::encodeName(m_path).size() >= static_cast<qsizetype>(sizeof(sockaddr_un::sun_path))) {
        qCWarning(lcPlatform) << "no command channel: the path is too long for a socket:" << m_path;
        return false;
    }
    // Only one ticker holds the instance lock; a socket left where it listens is a crashed
    // ticker's, unless something answers on it.
    if (QFileInfo::exists(m_path) || QFileInfo(m_path).isSymLink()) {
        // isSymLink in the test above catches a dangling link, which exists() reports as missing;
        // either way the name is probed before it is removed.
        if (someoneListens()) {
            qCWarning(lcPlatform) << "no command channel: another process answers at" << m_path;
            return false;
        }
        qCInfo(lcPlatform) << "removing the stale command socket" << m_path;
        QLocalServer::removeServer(m_path);
    }
    auto* server = new QLocalServer(this);
    // The socket file gets permissions for its owner only.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // This bounds the queue of connections not yet taken; the m_senders check in takeConnections
    // bounds the ones being served.
    server->setMaxPendingConnections(kMostSenders);
    if (!server->listen(m_path)) {
        qCWarning(lcPlatform) << "no command channel at" << m_path << ":" << server->errorString();
        delete server;
        return false;
    }
    m_server = server;
    m_handler = std::move(handler);
    // Connected only after m_server and m_handler are set, so takeConnections and readFrom always
    // find both.
    connect(m_server, &QLocalServer::newConnection, this, &LocalSocketInstanceChannel::takeConnections);
    qCInfo(lcPlatform) << "command channel listening at" << m_path;
    return true;
}

void LocalSocketInstanceChannel::takeConnections() {
    // One newConnection signal may stand for several queued connections, so all of them are
    // drained here.
    while (m_server->hasPendingConnections()) {
        QLocalSocket* socket = m_server->nextPendingConnection();
        if (!socket)
            return;
        // A socket that disconnects on its own is deleted here; answer's timer covers a sender
        // that never disconnects.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // For example, with eight sockets still alive the ninth is answered ERR busy; it is not
        // counted and gets no destroyed handler, so it never lowers m_senders.
        if (m_senders >= kMostSenders) {
            qCWarning(lcPlatform) << "command channel busy: a sender turned away";
            answer(socket, "ERR busy\n");
            continue;
        }
        ++m_senders;
        // The count drops on destruction, not on answering, so a socket still counts during the
        // kRequestTimeoutMs that answer gives it to leave.
        connect(socket, &QObject::destroyed, this, [this] { --m_senders; });
        // Qt holds no more of a sender's bytes than this; what it says past it is never read.
        socket->setReadBufferSize(kLongestRequest);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // The timer is parented to the socket, so it is dropped if the socket goes first; it fires
        // kRequestTimeoutMs after acceptance whatever the sender has sent.
        QTimer::singleShot(kRequestTimeoutMs, socket, [this, socket] {
            if (!socket->property(kAnsweredProperty).toBool()) {
                qCWarning(lcPlatform) << "command channel: a sender said nothing whole in time";
                answer(socket, "ERR too slow\n");
            }
        });
        // Bytes may have arrived before readyRead was connected, and no further signal would
        // announce them.
        readFrom(socket);
    }
}

void LocalSocketInstanceChannel::readFrom(QLocalSocket* socket) {
    if (socket->property(kAnsweredProperty).toBool())
        return;
    if (!socket->canReadLine()) {
        // A full buffer without a newline means the line cannot fit, e.g. 8192 bytes with no
        // newline yet.
        if (socket->bytesAvailable() >= kLongestRequest) {
            qCWarning(lcPlatform) << "command channel: a request longer than" << kLongestRequest << "bytes refused";
            answer(socket, "ERR too long\n");
        }
        return;
    }
    QByteArray line = socket->readLine(kLongestRequest + 1);
    // A line that comes back without its newline was cut at the read limit, so it is refused like
    // an oversized one.
    if (!line.endsWith('\n') || line.size() > kLongestRequest) {
        qCWarning(lcPlatform) << "command channel: a request longer than" << kLongestRequest << "bytes refused";
        answer(socket, "ERR too long\n");
        return;
    }
    // Only the newline goes; a carriage return before it stays and is refused by readable as a
    // control character.
    line.chop(1);
    QString request;
    if (!readable(line, request)) {
        qCWarning(lcPlatform) << "command channel: an unreadable request refused";
        answer(socket, "ERR unreadable\n");
        return;
    }
    // Marked before the handler runs, so the request timer does not answer ERR while a slow
    // handler is still working.
    socket->setProperty(kAnsweredProperty, true);
    // With no handler set, the sender gets FAILED with the text "not ready".
    Answer reply{false, u"not ready"_s};
    {
        // The handler may run the event loop; the sender may be gone when it returns.
        const QPointer<QLocalSocket> guard(socket);
        if (m_handler)
            reply = m_handler(request);
        // A null guard means the socket was deleted while the handler ran, so there is nobody left
        // to answer.
        if (!guard)
            return;
    }
    QByteArray bytes = reply.text.toUtf8();
    // The cap keeps the status line plus text within send's limit of kLongestReply + 64 bytes,
    // since "FAILED\n" is 7 bytes.
    if (bytes.size() > kLongestReply) {
        qCWarning(lcPlatform) << "command channel: an answer of" << bytes.size() << "bytes cut to" << kLongestReply;
        bytes.truncate(kLongestReply);
    }
    answer(socket, (reply.done ? "OK\n" : "FAILED\n") + bytes);
}

void LocalSocketInstanceChannel::answer(QLocalSocket* socket, const QByteArray& reply) {
    socket->setProperty(kAnsweredProperty, true);
    socket->write(reply);
    // disconnectFromServer lets pending bytes be written before the connection closes.
    socket->disconnectFromServer();
    // A sender that does not take its answer is not waited for.
    QTimer::singleShot(kRequestTimeoutMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
}

InstanceChannel::Reply LocalSocketInstanceChannel::send(const QString& request) {
    QString checked;
    const QByteArray bytes = request.toUtf8();
    // The same rules as the server, counting the newline: a 8191-byte request fits exactly, a
    // 8192-byte one is refused.
    if (!readable(bytes, checked) || bytes.size() + 1 > kLongestRequest)
        return Reply{false, false, u"the request is too long or holds a control character"_s};
    const QString folder = QFileInfo(m_path).absolutePath();
    // Checked before connecting, so nothing is written to a socket in a folder that another user
    // could control.
    if (!folderIsPrivate(folder))
        return Reply{false, false,
                     u"no ticker answers at %1: the folder is missing or not this user's alone"_s.arg(m_path)};
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return Reply{false, false, u"no ticker answers at %1: %2"_s.arg(m_path, socket.errorString())};
    // One deadline covers both writing the request and reading the whole answer.
    const QDeadlineTimer deadline(kReplyTimeoutMs);
    socket.write(bytes + '\n');
    QByteArray got;
    while (true) {
        got += socket.read(kLongestReply + 64 - got.size());
        if (got.size() > kLongestReply + 64) // the status line's share
            return Reply{false, false, u"the answer is too long"_s};
        // The answer is complete when the ticker has closed the connection and every byte has been
        // read.
        if (socket.state() == QLocalSocket::UnconnectedState && socket.bytesAvailable() == 0)
            break;
        if (deadline.hasExpired())
            return Reply{false, false, u"the running ticker did not answer in time"_s};
        // Until the request is written, this waits on writing, otherwise on new data; each wait is
        // bounded by the time left on the deadline.
        if (socket.bytesToWrite() > 0)
            socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()));
        else if (socket.bytesAvailable() == 0)
            socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    }
    const qsizetype newline = got.indexOf('\n');
    const QByteArray status = got.left(newline);
    const QString text = newline < 0 ? QString() : QString::fromUtf8(got.mid(newline + 1));
    // For example, "OK\nadded" gives a reply that was taken and done with the text "added", and
    // "FAILED\nwhy" gives one taken but not done.
    if (newline >= 0 && (status == "OK" || status == "FAILED"))
        return Reply{true, status == "OK", text};
    // For example, "ERR busy\n" becomes a refusal whose reason is "busy".
    if (newline >= 0 && status.startsWith("ERR "))
        return Reply{false, false,
                     u"the running ticker refused the request: %1"_s.arg(QString::fromUtf8(status.mid(4)))};
    return Reply{false, false, u"the running ticker gave no readable answer"_s};
}

} // namespace zavnews
