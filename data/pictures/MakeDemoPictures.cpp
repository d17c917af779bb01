// Draws the demo advertisement pictures, the product logo and the strip background shipped with
// the demo news, and writes the clock window's movie. They are ours, made at build time; nothing is taken
// from elsewhere.
//
//   zavnews-make-demo-pictures OUTDIR
#include "MediaDrawing.h"

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int kHeight = 28; // the strip's height

// Every demo picture starts as a gradient of the strip's full height, so all of them line up in
// the strip; only the width differs.
QImage canvas(int width, QColor from, QColor to) { return MediaDrawing::gradient(width, kHeight, from, to); }

// The caption box runs from left to 4 px short of the right edge over the full height; in the 150
// px tea picture, with left at 30, that leaves 116 px for the text.
void caption(QImage& image, int left, const QString& text, QColor colour) {
    MediaDrawing::drawBoldText(image, QRect(left, 0, image.width() - left - 4, kHeight), text, colour, 13,
                               Qt::AlignVCenter | Qt::AlignLeft);
}

// A filled disc of radius 9 centred at (14, 14) sits left of the caption, which starts at x 27, 4
// px clear of the disc's right edge at 23.
QImage logo() {
    QImage image = canvas(64, QColor(0x0B, 0x3D, 0x2E), QColor(0x06, 0x22, 0x1A));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xF2, 0xC1, 0x4E));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(14, 14), 9, 9);
    p.end();
    caption(image, 27, u"ZN"_s, Qt::white);
    return image;
}

QImage teaAd() {
    QImage image = canvas(150, QColor(0x2E, 0x7D, 0x32), QColor(0x1B, 0x5E, 0x20));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(6, 9, 14, 13), 3, 3); // cup
    p.setPen(QPen(Qt::white, 2));
    // Qt measures arc angles in sixteenths of a degree. Starting at -90° and sweeping 180°
    // counter-clockwise draws the right half of the circle, just beside the cup's right edge at x
    // 20.
    p.drawArc(QRectF(17, 11, 7, 7), -90 * 16, 180 * 16); // handle
    p.end();
    caption(image, 30, u"Mint tea"_s, QColor(0xE8, 0xF5, 0xE9));
    return image;
}

QImage bikesAd() {
    QImage image = canvas(150, QColor(0x15, 0x65, 0xC0), QColor(0x0D, 0x47, 0xA1));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(9, 18), 5, 5);
    p.drawEllipse(QPointF(25, 18), 5, 5);
    p.drawLine(QPointF(9, 18), QPointF(16, 9));
    p.drawLine(QPointF(16, 9), QPointF(25, 18));
    p.end();
    caption(image, 36, u"Bike repairs"_s, Qt::white);
    return image;
}

QImage booksAd() {
    QImage image = canvas(160, QColor(0x8E, 0x24, 0xAA), QColor(0x6A, 0x1B, 0x9A));
    QPainter p(&image);
    const QColor spines[] = {QColor(0xFF, 0xB3, 0x00), QColor(0x4D, 0xD0, 0xE1), QColor(0xF4, 0x8F, 0xB1)};
    // Three spines 5 px wide at x 6, 12 and 18 leave a 1 px gap between them and end at x 23,
    // before the caption at 30.
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRect(6 + i * 6, 7, 5, 15), spines[i]);
    p.end();
    caption(image, 30, u"Reading rooms"_s, Qt::white);
    return image;
}

// The strip background is saved as JPEG rather than GIF. Its dashes sit 3 px above the lower edge
// and are 8 px long with 8 px gaps.
QImage background() {
    return MediaDrawing::dashedBand(800, kHeight, QColor(0x1C, 0x25, 0x33), QColor(0x0E, 0x14, 0x1C),
                                    QColor(0x2A, 0x36, 0x48), 8, 3);
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Exactly one argument, the output folder, is accepted. Exit code 2 marks a usage error and 1
    // a write failure.
    if (argc != 2) {
        std::fprintf(stderr, "usage: zavnews-make-demo-pictures OUTDIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    // The result of mkpath is not checked; a folder that cannot be made shows up as failed writes
    // below.
    QDir().mkpath(dir);
    bool ok = MediaDrawing::saveBytes(dir + u"/zavnews-logo.gif"_s, MediaDrawing::encodeGif(logo()));
    // The save is written before && ok so that each picture is still attempted after an earlier
    // one failed; with the operands the other way round, short-circuiting would skip the rest.
    ok = MediaDrawing::saveBytes(dir + u"/zavnews-ad-tea.gif"_s, MediaDrawing::encodeGif(teaAd())) && ok;
    ok = MediaDrawing::saveBytes(dir + u"/zavnews-ad-bikes.gif"_s, MediaDrawing::encodeGif(bikesAd())) && ok;
    ok = booksAd().save(dir + u"/zavnews-ad-books.jpg"_s, "JPG", 90) && ok;
    ok = background().save(dir + u"/zavnews-strip-background.jpg"_s, "JPG", 85) && ok;
    // The clock window's movie, the size of its player.
    ok = MediaDrawing::saveBytes(dir + u"/clock.swf"_s, MediaDrawing::encodeSwf(115, 106, QColor(0x10, 0x18, 0x28))) &&
         ok;
    if (!ok)
        std::fprintf(stderr, "zavnews-make-demo-pictures: cannot write the pictures into %s\n", argv[1]);
    return ok ? 0 : 1;
}
