#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <mutex>

namespace zavnews {

// One line per answered request: method, path, status, user agent. Written to a file (appended)
// and, when asked, to standard output. Safe to call from the server's worker threads.
class RequestLog {
public:
    RequestLog() = default;

    // False when the file cannot be opened for appending. An empty path logs to no file.
    bool open(const QString& path, bool echoToStdout);

    void write(const QByteArray& method, const QByteArray& path, int status, const QByteArray& userAgent);

    // The line as written, without the line end. Control characters become "?" so a crafted path
    // cannot forge further lines.
    static QByteArray formatLine(const QByteArray& method, const QByteArray& path, int status,
                                 const QByteArray& userAgent);

private:
    std::mutex m_mutex;
    QFile m_file;
    bool m_echo = false;
};

} // namespace zavnews
