#include "CacheRewrite.h"
#include "net/EncipheredFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <random>
#include <thread>

using namespace Qt::StringLiterals;
using namespace zavnews;

// A process killed at a random moment while it rewrites the cache leaves the old file or the new
// one, whole: never a missing file, a torn one or one that does not decipher.
TEST(CrashSafety, aRewriteKilledAtAnyMomentLeavesTheOldOrTheNewCacheWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"world"_s);
    const QByteArray a = test::rewrittenFeed('A');
    const QByteArray b = test::rewrittenFeed('B');
    const OneCrypt crypt;
    ASSERT_TRUE(EncipheredFile::store(crypt, a, path));

    // The kills fall anywhere over the first few rewrites. How long one takes depends on the build
    // and on the load of the machine, so it is measured here rather than assumed.
    QElapsedTimer rewrite;
    rewrite.start();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(EncipheredFile::store(crypt, i % 2 ? a : b, dir.filePath(u"scratch"_s)));
    const qint64 rewriteUs = std::max<qint64>(rewrite.nsecsElapsed() / 3000, 1000);
    ASSERT_TRUE(QFile::remove(dir.filePath(u"scratch"_s)));

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", one rewrite " << rewriteUs << " us");
    std::mt19937 random(seed);
    std::uniform_int_distribution<qint64> delayUs(0, 4 * rewriteUs);

    // Bounded in kills and in time.
    constexpr int kKills = 60;
    QElapsedTimer clock;
    clock.start();
    int kills = 0;
    int sawA = 0;
    int sawB = 0;
    for (; kills < kKills && clock.elapsed() < 40000; ++kills) {
        QProcess child;
        child.start(QStringLiteral(ZAVNEWS_CACHE_REWRITER), {path});
        ASSERT_TRUE(child.waitForStarted(5000));
        ASSERT_TRUE(child.waitForReadyRead(10000)) << "the rewriter did not begin";
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ASSERT_EQ(::kill(pid_t(child.processId()), SIGKILL), 0);
        ASSERT_TRUE(child.waitForFinished(5000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "killed while still rewriting";

        const std::optional<QByteArray> plain = EncipheredFile::read(crypt, path);
        ASSERT_TRUE(plain.has_value()) << "after kill " << kills << " the cache does not decipher";
        if (*plain == a)
            ++sawA;
        else if (*plain == b)
            ++sawB;
        else
            FAIL() << "after kill " << kills << " the cache holds neither feed";
    }
    EXPECT_GE(kills, 10);
    EXPECT_GT(sawB, 0) << "no kill came after a finished rewrite";
    std::printf("%d kills: feed A whole after %d, feed B after %d\n", kills, sawA, sawB);

    // Nothing piles up beside the cache: a half-written file vanishes with its process, and one
    // killed between naming and renaming goes with the next rewrite. At most the last one is left.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_LE(left.size(), 2) << left.join(u' ').toStdString();
}
