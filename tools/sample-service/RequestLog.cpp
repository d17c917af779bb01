/*
 * Writes one line per request to an appended file, to standard output, or to both. open and write
 * take the same mutex. formatLine builds the line from sanitised parts.
 */
#include "RequestLog.h"

#include <cstdio>

namespace zavnews {

namespace {

QByteArray printable(QByteArray text) {
    for (char& c : text) {
        const auto u = static_cast<unsigned char>(c);
        // The double quote is replaced too, because the user agent is written between quotes. For
        // example, method GET, path /a"b, status 200 and agent x give GET /a?b 200 "x".
        if (u < 0x20 || u == 0x7F || c == '"')
            c = '?';
    }
    return text;
}

} // namespace

bool RequestLog::open(const QString& path, bool echoToStdout) {
    std::lock_guard lock(m_mutex);
    m_echo = echoToStdout;
    // An empty path leaves the file closed, and write then skips the file.
    if (path.isEmpty())
        return true;
    m_file.setFileName(path);
    return m_file.open(QIODevice::WriteOnly | QIODevice::Append);
}

QByteArray RequestLog::formatLine(const QByteArray& method, const QByteArray& path, int status,
                                  const QByteArray& userAgent) {
    return printable(method) + ' ' + printable(path) + ' ' + QByteArray::number(status) + " \"" + printable(userAgent) +
           '"';
}

void RequestLog::write(const QByteArray& method, const QByteArray& path, int status, const QByteArray& userAgent) {
    // The line is built before the lock is taken, so the lock covers only the output. Each line is
    // flushed at once.
    const QByteArray line = formatLine(method, path, status, userAgent) + '\n';
    std::lock_guard lock(m_mutex);
    if (m_file.isOpen()) {
        m_file.write(line);
        m_file.flush();
    }
    if (m_echo) {
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
        std::fflush(stdout);
    }
}

} // namespace zavnews
