#include "CacheRewrite.h"
#include "net/EncipheredFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 60000);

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

    // Nothing piles up beside the cache: half-written files vanish with the process.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_LE(left.size(), 2) << left.join(u' ').toStdString(); // the cache and at most its plain copy
}
