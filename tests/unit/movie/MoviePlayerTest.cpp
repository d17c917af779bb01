#include "ticker/MoviePlayer.h"
#include "ticker/SwfHeader.h"
#include "ticker/MovieItem.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <zlib.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// Writes the bit-packed stage rectangle the way movie files store it.
QByteArray stageRect(int widthPx, int heightPx) {
    const int nbits = 16;
    const int values[] = {0, widthPx * 20, 0, heightPx * 20};
    QByteArray out;
    quint32 acc = 0;
    int used = 0;
    auto put = [&](quint32 value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            acc = (acc << 1) | ((value >> i) & 1u);
            if (++used == 8) {
                out.append(char(acc));
                acc = 0;
                used = 0;
            }
        }
    };
    put(nbits, 5);
    for (int v : values)
        put(quint32(v), nbits);
    if (used > 0)
        out.append(char(acc << (8 - used)));
    return out;
}

QByteArray tag(int code, const QByteArray& payload) {
    const quint16 header = quint16((code << 6) | payload.size());
    return QByteArray(1, char(header & 0xFF)) + char(header >> 8) + payload;
}

// A movie body: stage, frame rate 24, one frame, an unrelated tag, then the background colour.
QByteArray movieBody(int w, int h, bool withBackground) {
    QByteArray body = stageRect(w, h);
    body += QByteArray("\x00\x18\x01\x00", 4);
    body += tag(69, QByteArray(4, '\0')); // file attributes
    if (withBackground)
        body += tag(9, QByteArray("\x12\x34\x56", 3));
    body += tag(0, {});
    return body;
}

QByteArray movieFile(int w, int h, bool compressed, bool withBackground = true) {
    QByteArray body = movieBody(w, h, withBackground);
    if (compressed) {
        uLongf size = compressBound(uLong(body.size()));
        QByteArray packed(qsizetype(size), '\0');
        compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(body.constData()),
                 uLong(body.size()));
        packed.truncate(qsizetype(size));
        body = packed;
    }
    return QByteArray(compressed ? "CWS" : "FWS") + char(10) + QByteArray(4, '\0') + body;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

} // namespace

TEST(SwfHeader, readsStageAndBackgroundOfPlainAndCompressedMovies) {
    for (bool compressed : {false, true}) {
        const SwfHeader h = SwfHeader::parse(movieFile(300, 28, compressed));
        EXPECT_TRUE(h.valid) << compressed;
        EXPECT_EQ(h.compressed, compressed);
        EXPECT_EQ(h.version, 10);
        EXPECT_EQ(h.width, 300);
        EXPECT_EQ(h.height, 28);
        EXPECT_DOUBLE_EQ(h.frameRate, 24.0);
        EXPECT_EQ(h.frameCount, 1);
        EXPECT_EQ(h.background, QColor(0x12, 0x34, 0x56));
    }
    EXPECT_FALSE(SwfHeader::parse(movieFile(550, 400, false, false)).background.isValid());
}

TEST(SwfHeader, refusesWhatIsNotAMovieWithoutReadingPastTheEnd) {
    const QByteArray good = movieFile(300, 28, false);
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("FWS"),
        good.left(9),                       // the stage rectangle is cut
        QByteArray("ZWS") + good.mid(3),    // LZMA movies are not read
        QByteArray("GIF89a") + good.mid(6), // a picture
        QByteArray("CWS") + good.mid(3),    // says compressed, is not
    };
    for (const QByteArray& bytes : cases)
        EXPECT_FALSE(SwfHeader::parse(bytes).valid) << bytes.toHex().constData();
    // A tag whose length runs past the end ends the scan instead of reading on.
    QByteArray cut = good;
    cut.chop(7);
    cut += tag(2, QByteArray(10, '\1')).left(4);
    EXPECT_TRUE(SwfHeader::parse(cut).valid);
    EXPECT_FALSE(SwfHeader::parse(cut).background.isValid());
}

TEST(MoviePlayer, showsAStillInTheMovieColourAndStaysEmptyForAMissingFile) {
    QTemporaryDir dir;
    MoviePlayer player;
    player.resize(300, 28);
    player.setMovie(dir.filePath(u"missing.swf"_s));
    player.Play();
    EXPECT_FALSE(player.hasMovie());
    EXPECT_FALSE(player.playing());

    player.setMovie(writeFile(dir, u"ad.swf"_s, movieFile(300, 28, true)));
    EXPECT_TRUE(player.hasMovie());
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(player.grab().toImage().pixelColor(10, 14), QColor(0x12, 0x34, 0x56));
    player.setBGColor(u"clRed"_s);
    EXPECT_EQ(player.grab().toImage().pixelColor(10, 14), QColor(Qt::red));

    player.Play();
    EXPECT_TRUE(player.playing());
    player.stopOperation();
    EXPECT_FALSE(player.hasMovie());
    EXPECT_FALSE(player.playing());
    EXPECT_TRUE(player.movie().isEmpty());
}

// No movie can run here: the stand-in is a neutral still, centred, on the movie's colour, playing
// or not (nothing that reads as "press to play", such as an arrow at one side).
TEST(MoviePlayer, theStandInIsACentredStillOnTheMoviesColourWhetherPlayingOrNot) {
    QTemporaryDir dir;
    const QSize sizes[] = {{300, 28}, {115, 106}, {60, 60}};
    for (const QSize& size : sizes) {
        MoviePlayer player;
        player.resize(size);
        player.setMovie(writeFile(dir, u"ad.swf"_s, movieFile(size.width(), size.height(), false)));
        for (const bool play : {false, true}) {
            if (play)
                player.Play();
            ASSERT_EQ(player.playing(), play);
            const QImage shown = player.grab().toImage();
            EXPECT_EQ(shown.mirrored(true, false), shown) << "not centred left to right " << size.width() << play;
            EXPECT_EQ(shown.mirrored(false, true), shown) << "not centred top to bottom " << size.width() << play;
            for (const QPoint corner : {QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1)})
                EXPECT_EQ(shown.pixelColor(corner), QColor(0x12, 0x34, 0x56));
        }
    }
}

TEST(MovieItem, isAFixedSizeAdThatStartsStoppedAndPlaysOnAClick) {
    QTemporaryDir dir;
    QWidget panel;
    panel.resize(800, 28);
    auto* ad = new MovieItem(&panel);
    ad->resize(500, 60);
    EXPECT_EQ(ad->size(), QSize(300, 28));
    ad->setMovie(writeFile(dir, u"ad.swf"_s, movieFile(550, 400, false)));
    ad->setPlaying(false);
    panel.show();
    EXPECT_FALSE(ad->playing());
    QTest::mouseClick(ad, Qt::RightButton);
    EXPECT_FALSE(ad->playing());
    QTest::mouseClick(ad, Qt::LeftButton);
    EXPECT_TRUE(ad->playing());
}
