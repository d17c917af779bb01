#pragma once

#include <QByteArray>

namespace zavnews::test {

// The two feeds the cache is rewritten with, large enough that a rewrite takes a while.
inline QByteArray rewrittenFeed(char which) {
    QByteArray xml = "<rss><channel><title>" + QByteArray(1, which) + "</title>";
    for (int i = 0; i < 20000; ++i)
        xml += "<item><title>Headline " + QByteArray(1, which) + QByteArray::number(i) + "</title></item>";
    return xml + "</channel></rss>";
}

} // namespace zavnews::test
