// Rewrites one enciphered cache file over and over, the two feeds in turn, until it is killed.
//
//   zavnews_cache_rewriter PATH
#include "CacheRewrite.h"
#include "net/EncipheredFile.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zavnews_cache_rewriter PATH\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QByteArray feeds[2] = {zavnews::test::rewrittenFeed('A'), zavnews::test::rewrittenFeed('B')};
    const zavnews::OneCrypt crypt;
    std::puts("rewriting");
    std::fflush(stdout);
    for (unsigned turn = 0;; ++turn) {
        if (!zavnews::EncipheredFile::store(crypt, feeds[turn % 2], path))
            return 1;
    }
}
