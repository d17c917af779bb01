#pragma once

// Small picture files that declare far more pixels than they hold: a few hundred bytes each,
// made in the test, with the width and height of their header set to what the test asks for.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>
#include <QtEndian>
#include <array>
#include <cstdint>

namespace zavnews::test {

inline QByteArray smallPicture(const char* format, QSize size = QSize(16, 16)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A JPEG whose frame header (SOF0) declares `declared`; the scan data is that of a 16 x 16 picture.
inline QByteArray jpegDeclaring(QSize declared) {
    QByteArray bytes = smallPicture("JPEG");
    const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    if (sof < 0)
        return {};
    qToBigEndian<quint16>(quint16(declared.height()), bytes.data() + sof + 5);
    qToBigEndian<quint16>(quint16(declared.width()), bytes.data() + sof + 7);
    return bytes;
}

// A BMP whose info header declares `declared`, holding the pixels of a 4 x 4 picture.
inline QByteArray bmpDeclaring(QSize declared) {
    QByteArray bytes = smallPicture("BMP", QSize(4, 4));
    qToLittleEndian<qint32>(declared.width(), bytes.data() + 18);
    qToLittleEndian<qint32>(declared.height(), bytes.data() + 22);
    return bytes;
}

inline quint32 crc32(const char* data, qsizetype size) {
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i) {
        crc ^= quint8(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose IHDR declares `declared` (with a correct checksum), holding a 16 x 16 picture's data.
inline QByteArray pngDeclaring(QSize declared) {
    QByteArray bytes = smallPicture("PNG");
    // Signature (8), IHDR length (4), "IHDR" (4), width (4), height (4), ..., CRC over type and data.
    qToBigEndian<quint32>(quint32(declared.width()), bytes.data() + 16);
    qToBigEndian<quint32>(quint32(declared.height()), bytes.data() + 20);
    qToBigEndian<quint32>(crc32(bytes.constData() + 12, 17), bytes.data() + 29);
    return bytes;
}

// A two-frame GIF: the logical screen declares `screen`; each frame declares its own size and
// holds the code of one pixel.
inline QByteArray gifDeclaring(QSize screen, QSize firstFrame = QSize(1, 1), QSize secondFrame = QSize(1, 1)) {
    QByteArray gif("GIF89a");
    const auto word = [&gif](int value) {
        gif.append(char(value & 0xFF));
        gif.append(char((value >> 8) & 0xFF));
    };
    word(screen.width());
    word(screen.height());
    gif.append(char(0x80)); // a global colour table of two entries
    gif.append(char(0));
    gif.append(char(0));
    gif.append(QByteArray("\x00\x00\x00\xFF\xFF\xFF", 6));
    for (const QSize frame : {firstFrame, secondFrame}) {
        gif.append(QByteArray("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8)); // a frame delay: an animation
        gif.append(char(0x2C));
        word(0);
        word(0);
        word(frame.width());
        word(frame.height());
        gif.append(char(0));
        gif.append(QByteArray("\x02\x02\x44\x01\x00", 5)); // the code of one pixel
    }
    gif.append(char(0x3B));
    return gif;
}

inline QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

} // namespace zavnews::test
