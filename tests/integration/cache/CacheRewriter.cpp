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
    // The cache starts as feed A: the very first rewrite that ends already shows.
    const QByteArray feeds[2] = {zavnews::test::rewrittenFeed('B'), zavnews::test::rewrittenFeed('A')};
    const zavnews::OneCrypt crypt;
    std::puts("rewriting");
    std::fflush(stdout);
    for (unsigned turn = 0;; ++turn) {
        if (!zavnews::EncipheredFile::store(crypt, feeds[turn % 2], path))
            return 1;
    }
}
