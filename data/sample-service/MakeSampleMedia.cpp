// Draws the sample news service's pictures and synthesises its sounds, so the service tree holds only
// material we made ourselves. Writes pictures/ and sounds/ into every OUTDIR given.
//
//   zavnews-make-sample-media OUTDIR...
#include "MediaDrawing.h"

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kStrip = 28; // picture height inside the 30 px strip

using MediaDrawing::drawBoldText;
using MediaDrawing::encodeGif;
using MediaDrawing::encodeSwf;
using MediaDrawing::gradient;
using MediaDrawing::saveBytes;

// 16-bit mono PCM: a sine tone per step with short fades, so nothing clicks.
QByteArray wav(const std::vector<std::pair<double, int>>& steps) {
    // 22050 samples per second, so a 120 ms step gives 22050 × 120 / 1000 = 2646 samples.
    constexpr int kRate = 22050;
    QByteArray pcm;
    for (const auto& [frequency, millis] : steps) {
        const int samples = kRate * millis / 1000;
        // The fade is a quarter of the step, capped at 220 samples (10 ms). For a 2646-sample step
        // it is 220, so the tone ramps up over its first 220 samples and down over its last 220.
        const int fade = std::min(samples / 4, kRate / 100);
        for (int i = 0; i < samples; ++i) {
            double gain = 0.35;
            // Gain peaks at 0.35 of full scale and falls linearly to zero at each end of the step,
            // so consecutive steps meet near silence.
            if (i < fade)
                gain *= double(i) / fade;
            else if (i > samples - fade)
                gain *= double(samples - i) / fade;
            // The phase restarts at zero for each step, and the fades hide the jump. A frequency
            // of 0 makes every sample zero, which gives a rest.
            const double v = std::sin(2 * std::numbers::pi * frequency * i / kRate) * gain;
            // With gain at most 0.35, the product stays well inside the signed 16-bit range, at
            // about ±11468. Samples are stored little-endian, as WAV requires.
            const auto sample = qToLittleEndian(static_cast<qint16>(v * 32767));
            pcm.append(reinterpret_cast<const char*>(&sample), 2);
        }
    }
    QByteArray out;
    auto u32 = [&out](quint32 v) {
        const quint32 le = qToLittleEndian(v);
        out.append(reinterpret_cast<const char*>(&le), 4);
    };
    auto u16 = [&out](quint16 v) {
        const quint16 le = qToLittleEndian(v);
        out.append(reinterpret_cast<const char*>(&le), 2);
    };
    out.append("RIFF");
    // The RIFF size counts everything after this field: 4 bytes of WAVE, 24 of fmt chunk and 8 of
    // data header, hence 36, plus the sample bytes.
    u32(quint32(36 + pcm.size()));
    out.append("WAVEfmt ");
    // 16 is the fmt chunk's length for plain PCM.
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kRate);
    // The byte rate is the rate × 2 bytes per mono 16-bit sample, which is 44100. The next two
    // fields are the 2-byte block and the 16 bits per sample.
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.append("data");
    u32(quint32(pcm.size()));
    return out + pcm;
}

// A strip advertisement: a coloured band, a small emblem and a caption.
QImage ad(int width, QColor top, QColor bottom, QColor emblem, const QString& text) {
    QImage image = gradient(width, kStrip, top, bottom);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(emblem);
        p.drawEllipse(QPointF(14, kStrip / 2.0), 8, 8);
        // A disc in the band's top colour, offset 3 px right and up, covers the upper right part
        // of the emblem.
        p.setBrush(top);
        p.drawEllipse(QPointF(17, kStrip / 2.0 - 3), 4, 4);
    }
    // The caption starts at x 28, clear of the emblem's right edge at 22, and ends 2 px before the
    // band's right edge.
    drawBoldText(image, QRect(28, 0, width - 30, kStrip), text, Qt::white, 13, Qt::AlignVCenter | Qt::AlignLeft);
    return image;
}

// Every strip background is 800 px wide, with 12 px dashes and 12 px gaps 4 px above the lower
// edge; only the colours differ.
QImage band(QColor top, QColor bottom, QColor dash) {
    return MediaDrawing::dashedBand(800, kStrip, top, bottom, dash, 12, 4);
}

QImage frame(bool begin) {
    QImage image = gradient(14, kStrip, QColor(0xF2, 0xC1, 0x4E), QColor(0xC7, 0x8E, 0x1A));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x0B, 0x3D, 0x2E));
    // begin puts the tip at x 11 and the base at 4, so the arrow points right. The end frame
    // mirrors that, with the tip at 3 and the base at 10, pointing left.
    const qreal tip = begin ? 11 : 3;
    const qreal base = begin ? 4 : 10;
    // The triangle spans y 7 to 21, with its tip on the middle row, 14.
    const QPointF arrow[] = {{base, 7}, {tip, kStrip / 2.0}, {base, kStrip - 7.0}};
    p.drawPolygon(arrow, 3);
    return image;
}

QImage logo() {
    QImage image = gradient(64, kStrip, QColor(0x0B, 0x3D, 0x2E), QColor(0x06, 0x22, 0x1A));
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xF2, 0xC1, 0x4E), 2));
        p.drawEllipse(QPointF(13, 14), 8, 8);
        p.drawLine(QPointF(13, 8), QPointF(13, 20));
    }
    drawBoldText(image, QRect(25, 0, 38, kStrip), u"ZN"_s, Qt::white, 14, Qt::AlignVCenter | Qt::AlignLeft);
    return image;
}

QImage poster(int width, int height, QColor top, QColor bottom, const QString& title, const QString& line) {
    QImage image = gradient(width, height, top, bottom);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 255, 255, 60), 10));
        // Rings of semi-transparent white are centred 30 px in from the right and 10 px below the
        // picture, so only their upper arcs show. Radii grow by 45 from 40 while they stay below
        // the width: six rings (40 to 265) for the 300 px bakery poster.
        for (int r = 40; r < width; r += 45)
            p.drawEllipse(QPoint(width - 30, height + 10), r, r);
    }
    // The title goes in the upper half, at an eighth of the height (18 px for a 150 px poster). It
    // is pushed to the bottom of its box, so it sits just above the middle.
    drawBoldText(image, QRect(20, 20, width - 40, height / 2 - 20), title, Qt::white, height / 8,
                 Qt::AlignLeft | Qt::AlignBottom);
    // The line goes in the lower half, starting 6 px below the middle, at a sixteenth of the
    // height (9 px at 150), and wraps at the box width.
    drawBoldText(image, QRect(20, height / 2 + 6, width - 40, height / 2 - 26), line, QColor(0xF2, 0xC1, 0x4E),
                 height / 16, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    return image;
}

// The energy meter: a dial with a needle, between a top and a bottom band.
QImage meter() {
    QImage image = gradient(248, 124, QColor(0x10, 0x20, 0x18), QColor(0x06, 0x10, 0x0C));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The pivot sits near the bottom; the 90 px arcs rise to y 22, inside the 124 px picture.
    const QPointF centre(124, 112);
    const QColor bands[] = {QColor(0x43, 0xA0, 0x47), QColor(0xFB, 0xC0, 0x2D), QColor(0xE5, 0x39, 0x35)};
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(bands[i], 14, Qt::SolidLine, Qt::FlatCap));
        // Each band starts 60° further clockwise and sweeps 60° clockwise. The three cover
        // 180°→120°, 120°→60° and 60°→0°, the upper half of the dial from left to right.
        p.drawArc(QRectF(centre.x() - 90, centre.y() - 90, 180, 180), (180 - 60 * i) * 16, -60 * 16);
    }
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    // The needle's end at (-50, -62) from the pivot lies about 80 px out at roughly 129°, within
    // the first band's arc and inside its 90 px radius.
    p.drawLine(centre, centre + QPointF(-50, -62));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, 6, 6);
    return image;
}

// Makes all files for one output folder. Returns false at once if a folder cannot be made;
// otherwise it tries every file and reports whether all were written.
bool makeAll(const QString& outDir) {
    const QString pictures = outDir + u"/pictures/"_s;
    const QString sounds = outDir + u"/sounds/"_s;
    if (!QDir().mkpath(pictures) || !QDir().mkpath(sounds))
        return false;
    // Each write comes before && ok, so a failure still lets the remaining files be attempted.
    bool ok = saveBytes(pictures + u"sample-logo.gif"_s, encodeGif(logo()));
    ok = saveBytes(pictures + u"frame-begin.gif"_s, encodeGif(frame(true))) && ok;
    ok = saveBytes(pictures + u"frame-end.gif"_s, encodeGif(frame(false))) && ok;
    ok = band(QColor(0x1C, 0x25, 0x33), QColor(0x0E, 0x14, 0x1C), QColor(0x2A, 0x36, 0x48))
             .save(pictures + u"strip-background.jpg"_s, "JPG", 85) &&
         ok;
    ok = band(QColor(0x12, 0x2B, 0x3A), QColor(0x0A, 0x18, 0x22), QColor(0x1F, 0x44, 0x5A))
             .save(pictures + u"ads-background-en.jpg"_s, "JPG", 85) &&
         ok;
    ok = band(QColor(0x2B, 0x1A, 0x12), QColor(0x1A, 0x0F, 0x0A), QColor(0x4A, 0x2E, 0x1F))
             .save(pictures + u"ads-background-ar.jpg"_s, "JPG", 85) &&
         ok;
    ok =
        saveBytes(pictures + u"ad-lanterns.gif"_s, encodeGif(ad(160, QColor(0xC6, 0x28, 0x28), QColor(0x8E, 0x1B, 0x1B),
                                                                QColor(0xFF, 0xD5, 0x4F), u"Lantern market"_s))) &&
        ok;
    ok = saveBytes(pictures + u"ad-cycling.gif"_s, encodeGif(ad(150, QColor(0x15, 0x65, 0xC0), QColor(0x0D, 0x47, 0xA1),
                                                                QColor(0xB3, 0xE5, 0xFC), u"Cycle club"_s))) &&
         ok;
    ok = saveBytes(pictures + u"ad-language-school.gif"_s,
                   encodeGif(ad(180, QColor(0x6A, 0x1B, 0x9A), QColor(0x4A, 0x14, 0x8C), QColor(0xF4, 0x8F, 0xB1),
                                u"Evening classes"_s))) &&
         ok;
    ok = ad(160, QColor(0x55, 0x8B, 0x2F), QColor(0x33, 0x69, 0x1E), QColor(0xDC, 0xE7, 0x75), u"Olive press"_s)
             .save(pictures + u"ad-olive-oil.jpg"_s, "JPG", 90) &&
         ok;
    ok = ad(150, QColor(0xA1, 0x88, 0x7F), QColor(0x6D, 0x4C, 0x41), QColor(0xFF, 0xE0, 0xB2), u"Bakery"_s)
             .save(pictures + u"ad-bakery.jpg"_s, "JPG", 90) &&
         ok;
    ok = ad(150, QColor(0xEF, 0x6C, 0x00), QColor(0xBF, 0x36, 0x0C), QColor(0x5D, 0x40, 0x37), u"Date farm"_s)
             .save(pictures + u"ad-dates.jpg"_s, "JPG", 90) &&
         ok;
    ok = poster(300, 150, QColor(0xA1, 0x88, 0x7F), QColor(0x4E, 0x34, 0x2E), u"Bakery"_s,
                u"Fresh bread every morning (a sample advertisement)"_s)
             .save(pictures + u"ad-bakery-large.jpg"_s, "JPG", 90) &&
         ok;
    ok = poster(400, 240, QColor(0x0B, 0x3D, 0x2E), QColor(0x06, 0x22, 0x1A), u"zavnews"_s,
                u"Sample news service: every headline is invented."_s)
             .save(pictures + u"welcome-image.jpg"_s, "JPG", 90) &&
         ok;
    ok = poster(460, 300, QColor(0x1C, 0x25, 0x33), QColor(0x0E, 0x14, 0x1C), u"About zavnews"_s,
                u"A desktop news ticker. Served by the sample news service."_s)
             .save(pictures + u"about.jpg"_s, "JPG", 90) &&
         ok;

    ok = saveBytes(pictures + u"ad-movie.swf"_s, encodeSwf(300, 28, QColor(0x00, 0x69, 0x5C))) && ok;
    ok = saveBytes(pictures + u"ad-lanterns-movie.swf"_s, encodeSwf(320, 180, QColor(0x8E, 0x1B, 0x1B))) && ok;
    ok = saveBytes(pictures + u"energy-top.gif"_s, encodeGif(ad(248, QColor(0x0B, 0x3D, 0x2E), QColor(0x06, 0x22, 0x1A),
                                                                QColor(0xF2, 0xC1, 0x4E), u"Grid load now"_s))) &&
         ok;
    ok = meter().save(pictures + u"energy-meter.jpg"_s, "JPG", 90) && ok;
    // The lower banner swaps the upper one's gradient colours, so the two shade in opposite
    // directions around the meter.
    ok = saveBytes(pictures + u"energy-bottom.gif"_s,
                   encodeGif(ad(248, QColor(0x06, 0x22, 0x1A), QColor(0x0B, 0x3D, 0x2E), Qt::white,
                                u"Save at peak hours"_s))) &&
         ok;

    // startup and close use the same three frequencies in opposite orders, and each holds its last
    // step longer, at 200 ms.
    ok = saveBytes(sounds + u"startup.wav"_s, wav({{523.25, 120}, {659.25, 120}, {783.99, 200}})) && ok;
    ok = saveBytes(sounds + u"close.wav"_s, wav({{783.99, 120}, {659.25, 120}, {523.25, 200}})) && ok;
    // The 0 Hz middle step is an 80 ms silence between two equal beeps.
    ok = saveBytes(sounds + u"alert.wav"_s, wav({{880.0, 150}, {0.0, 80}, {880.0, 150}})) && ok;
    ok = saveBytes(sounds + u"flash.wav"_s, wav({{1046.5, 90}, {1318.5, 160}})) && ok;
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: zavnews-make-sample-media OUTDIR...\n");
        return 2;
    }
    // Output folders are filled in order. The first one that fails ends the run with status 1, and
    // later folders are left unwritten.
    for (int i = 1; i < argc; ++i) {
        if (!makeAll(QString::fromLocal8Bit(argv[i]))) {
            std::fprintf(stderr, "zavnews-make-sample-media: cannot write into %s\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
