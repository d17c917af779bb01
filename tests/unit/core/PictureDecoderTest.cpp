#include "core/PictureDecoder.h"

#include "PictureBombs.h"
#include "core/PictureCache.h"
#include "core/PictureLimits.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

TEST(PictureLimits, eachUseTakesPicturesUpToItsOwnSize) {
    const QString fits;
    const struct {
        PictureUse use;
        QSize declared;
        bool refused;
    } cases[] = {
        {PictureUse::StripItem, QSize(468, 28), false},
        {PictureUse::StripItem, QSize(4096, 256), false},
        {PictureUse::StripItem, QSize(4097, 28), true},
        {PictureUse::StripItem, QSize(60, 257), true},
        {PictureUse::StripItem, QSize(5600, 5600), true},
        {PictureUse::StripBackground, QSize(8192, 512), false},
        {PictureUse::StripBackground, QSize(8193, 28), true},
        {PictureUse::StripBackground, QSize(16, 513), true},
        {PictureUse::Window, QSize(400, 300), false},
        {PictureUse::Window, QSize(3840, 2160), false},
        {PictureUse::Window, QSize(3841, 10), true},
        {PictureUse::Window, QSize(10, 2161), true},
        {PictureUse::Window, QSize(60000, 60000), true},
        // No size at all, or an empty one: nothing the ticker shows declares that.
        {PictureUse::Window, QSize(), true},
        {PictureUse::Window, QSize(0, 10), true},
        {PictureUse::StripItem, QSize(-1, -1), true},
    };
    for (const auto& c : cases) {
        const QString problem = pictureSizeProblem(c.use, c.declared);
        EXPECT_EQ(!problem.isEmpty(), c.refused)
            << int(c.use) << " " << c.declared.width() << "x" << c.declared.height();
    }
    // The decoder may ask for the largest picture of its use, and not for much more.
    for (PictureUse use : {PictureUse::StripItem, PictureUse::StripBackground, PictureUse::Window}) {
        const PictureLimit limit = pictureLimit(use);
        const qint64 largest = qint64(limit.maxWidth) * limit.maxHeight * 4;
        EXPECT_GE(qint64(limit.allocationMb) << 20, largest) << int(use);
        EXPECT_LE(qint64(limit.allocationMb) << 20, largest + (2 << 20)) << int(use);
    }
}

class PictureFiles : public testing::Test {
protected:
    QString file(const QString& name, const QByteArray& bytes) {
        return test::writeFile(dir.path() + u'/' + name, bytes);
    }
    QTemporaryDir dir;
};

TEST_F(PictureFiles, aHeaderDeclaringHugeDimensionsIsRefusedBeforeAnythingIsAllocated) {
    const struct {
        const char* what;
        QString name;
        QByteArray bytes;
        bool headerTells;
    } bombs[] = {
        {"JPEG", u"a.jpg"_s, test::jpegDeclaring(QSize(60000, 60000)), true},
        {"JPEG under the toolkit's own limit", u"b.jpg"_s, test::jpegDeclaring(QSize(5600, 5600)), true},
        {"PNG", u"c.png"_s, test::pngDeclaring(QSize(60000, 60000)), true},
        {"BMP", u"d.bmp"_s, test::bmpDeclaring(QSize(60000, 60000)), true},
        {"animated GIF, no screen, large first frame", u"f.gif"_s, test::gifDeclaring(QSize(0, 0), QSize(60000, 60000)),
         true},
        // The toolkit reports the first frame's 1 x 1 for a screen this much larger, yet would set
        // up the whole screen to decode it: the allocation limit refuses that before it happens.
        {"animated GIF, huge screen, tiny frames", u"e.gif"_s, test::gifDeclaring(QSize(60000, 60000)), false},
        {"GIF, 16000 x 16000 screen, tiny frames", u"g.gif"_s, test::gifDeclaring(QSize(16000, 16000)), false},
    };
    for (const auto& bomb : bombs) {
        ASSERT_LT(bomb.bytes.size(), 2000) << bomb.what;
        for (PictureUse use : {PictureUse::StripItem, PictureUse::StripBackground, PictureUse::Window}) {
            for (PictureFormat how : {PictureFormat::NameThenContent, PictureFormat::Content}) {
                const DecodedPicture p = PictureDecoder::decode(file(bomb.name, bomb.bytes), use, how);
                EXPECT_TRUE(p.image.isNull()) << bomb.what;
                EXPECT_FALSE(p.problem.isEmpty()) << bomb.what;
                EXPECT_EQ(p.refusedUnread, bomb.headerTells) << bomb.what << ": " << p.problem.toStdString();
            }
        }
    }
}

TEST_F(PictureFiles, honestPicturesReadAndAnAnimationGivesItsFirstFrame) {
    const DecodedPicture jpeg =
        PictureDecoder::decode(file(u"a.jpg"_s, test::smallPicture("JPEG", QSize(468, 28))), PictureUse::StripItem);
    EXPECT_EQ(jpeg.image.size(), QSize(468, 28)) << jpeg.problem.toStdString();
    EXPECT_TRUE(jpeg.problem.isEmpty());
    // A later frame that claims to be huge is never decoded.
    const DecodedPicture gif = PictureDecoder::decode(
        file(u"b.gif"_s, test::gifDeclaring(QSize(10, 10), QSize(1, 1), QSize(60000, 60000))), PictureUse::StripItem);
    EXPECT_EQ(gif.image.size(), QSize(10, 10)) << gif.problem.toStdString();
    // The format given decides; other content fails, and a missing file says so.
    const QString bmp = file(u"c.jpg"_s, test::smallPicture("BMP", QSize(4, 4)));
    EXPECT_TRUE(PictureDecoder::decode(bmp, PictureUse::Window, PictureFormat::Given, "JPEG").image.isNull());
    EXPECT_EQ(PictureDecoder::decode(bmp, PictureUse::Window, PictureFormat::Content).image.size(), QSize(4, 4));
    const DecodedPicture missing = PictureDecoder::decode(dir.path() + u"/none.gif"_s, PictureUse::Window);
    EXPECT_TRUE(missing.image.isNull());
    EXPECT_FALSE(missing.problem.isEmpty());
    EXPECT_FALSE(missing.refusedUnread);
}

TEST_F(PictureFiles, theCacheDecodesAFileOnceUntilItChangesAndForgetsWhatARoundDidNotUse) {
    PictureCache cache;
    const QString same = file(u"same.bmp"_s, test::smallPicture("BMP", QSize(60, 20)));
    const QString bomb = file(u"bomb.jpg"_s, test::jpegDeclaring(QSize(5600, 5600)));
    cache.beginRound();
    QList<qint64> keys;
    for (int ad = 0; ad < 30; ++ad) {
        keys << cache.picture(same, PictureUse::StripItem).image.cacheKey();
        EXPECT_TRUE(cache.picture(bomb, PictureUse::StripItem).refusedUnread);
    }
    EXPECT_EQ(cache.decodeCount(), 2) << "one decode each for the picture and the refused bomb";
    EXPECT_EQ(keys.count(keys.first()), 30) << "all thirty share one image";

    // Another use has other limits and another format: its own entry.
    EXPECT_EQ(cache
                  .picture(same, PictureUse::StripItem, PictureFormat::NameThenContent, {},
                           QImage::Format_ARGB32_Premultiplied)
                  .image.format(),
              QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(cache.decodeCount(), 3);

    // A new download under the same name lands through a rename: decoded again.
    const QString next = file(u"next.bmp"_s, test::smallPicture("BMP", QSize(80, 20)));
    ASSERT_TRUE(QFile::remove(same));
    ASSERT_TRUE(QFile::rename(next, same));
    EXPECT_EQ(cache.picture(same, PictureUse::StripItem).image.size(), QSize(80, 20));
    EXPECT_EQ(cache.decodeCount(), 4);

    // The next round keeps what this one used; the one after lets go of what was not asked for.
    cache.beginRound();
    cache.picture(same, PictureUse::StripItem);
    cache.beginRound();
    EXPECT_EQ(cache.size(), 1);
    EXPECT_EQ(cache.decodeCount(), 4);
}

} // namespace
