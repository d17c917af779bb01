#pragma once

#include "net/WebFeedFetch.h"

#include <QCoreApplication>
#include <QThread>

#include <zlib.h>

#include <atomic>
#include <memory>

namespace zavnews::test {

inline const QByteArray kRss =
    QByteArrayLiteral("<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Local</title>"
                      "<item><title>First</title><link>http://127.0.0.1/1</link></item></channel></rss>");

// An RSS document of about size bytes.
inline QByteArray feedOfSize(qsizetype size) {
    QByteArray out = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Big</title>";
    for (int i = 0; out.size() < size - 40; ++i)
        out += "<item><title>Headline " + QByteArray::number(i) + "</title></item>";
    out += "</channel></rss>";
    return out;
}

// plain as a gzip (or zlib, for "deflate") stream.
inline QByteArray deflated(const QByteArray& plain, bool gzip) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 31 : 15, 9, Z_DEFAULT_STRATEGY);
    QByteArray out(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(plain.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.constData()));
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);
    return out;
}

// A gzip stream that unpacks to unpackedSize zero bytes, made without holding them.
inline QByteArray gzipBomb(qint64 unpackedSize) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY);
    const QByteArray zeros(1024 * 1024, '\0');
    QByteArray out;
    char buffer[64 * 1024];
    for (qint64 left = unpackedSize; left >= 0; left -= zeros.size()) {
        const bool last = left <= zeros.size();
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        z.avail_in = static_cast<uInt>(std::min<qint64>(left, zeros.size()));
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer, static_cast<qsizetype>(sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
        if (last)
            break;
    }
    deflateEnd(&z);
    return out;
}

// A stand-in reader: a body holding "<rss" is a feed whose content is the body itself. Counts its
// calls and notes any made on the GUI thread; usable from any thread.
class CountingReader {
public:
    WebFeedReadStep reader() const {
        return [calls = m_calls, onGui = m_onGui](const QByteArray& body, const QString&) {
            ++*calls;
            if (QThread::currentThread() == QCoreApplication::instance()->thread())
                onGui->store(true);
            WebFeedReading r;
            r.ok = body.contains("<rss");
            if (r.ok)
                r.content = body;
            else
                r.error = QStringLiteral("no rss element");
            return r;
        };
    }
    int calls() const { return m_calls->load(); }
    bool calledOnGuiThread() const { return m_onGui->load(); }

private:
    std::shared_ptr<std::atomic<int>> m_calls = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<bool>> m_onGui = std::make_shared<std::atomic<bool>>(false);
};

} // namespace zavnews::test
