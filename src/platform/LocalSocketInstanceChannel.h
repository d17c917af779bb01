#pragma once

#include "InstanceChannel.h"

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace zavnews {

// A local socket "command" in a folder of the session's runtime directory that only this user
// can enter ($XDG_RUNTIME_DIR/zavnews/, mode 0700), the socket itself open to this user only.
//
// The sender writes one line of UTF-8 ending in a newline, at most kLongestRequest bytes with
// the newline and without control characters. The ticker answers on the first line "OK" (done),
// "FAILED" (taken, but not done) or "ERR <why>" (not taken), then the answer's text, and closes
// the connection. A sender that says too much, or too
// slowly, is answered ERR and cut off; a few senders at a time are served, the rest turned away.
class LocalSocketInstanceChannel final : public QObject, public InstanceChannel {
    Q_OBJECT
public:
    static constexpr qsizetype kLongestRequest = 8 * 1024;
    static constexpr qsizetype kLongestReply = 1024 * 1024;
    static constexpr int kMostSenders = 8;
    static constexpr int kRequestTimeoutMs = 2000; // the ticker's patience with a sender
    static constexpr int kReplyTimeoutMs = 5000;   // the sender's patience with the ticker

    explicit LocalSocketInstanceChannel(const QString& socketPath = defaultPath(), QObject* parent = nullptr);
    ~LocalSocketInstanceChannel() override;

    bool listen(RequestHandler handler) override;
    // Blocks the calling thread (never longer than kReplyTimeoutMs); the sender's start has no
    // window to keep alive while it waits.
    Reply send(const QString& request) override;

    QString socketPath() const { return m_path; }
    static QString defaultPath();

private:
    void takeConnections();
    void readFrom(QLocalSocket* socket);
    void answer(QLocalSocket* socket, const QByteArray& reply);
    bool someoneListens() const;

    QString m_path;
    QLocalServer* m_server = nullptr;
    RequestHandler m_handler;
    int m_senders = 0;
};

} // namespace zavnews
