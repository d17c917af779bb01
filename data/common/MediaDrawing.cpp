/*
 * Produces small media files and images. encodeGif writes 9-bit LZW codes that never reuse a table
 * entry, and encodeSwf writes a one-frame SWF that only sets a background colour. The QPainter
 * helpers draw gradients, dashed bands and bold text, and saveBytes writes a byte array to a file.
 * The two encoders build their bytes by hand and return them for saveBytes to store.
 */
#include "MediaDrawing.h"

#include <QFile>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <vector>

using namespace Qt::StringLiterals;

namespace MediaDrawing {

QByteArray encodeGif(const QImage& source) {
    // Indexed8 gives one byte per pixel and at most 256 colours, which the fixed palette and the
    // code size of 8 below rely on.
    const QImage image = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QByteArray out("GIF89a");
    auto put16 = [&](int v) {
        out.append(char(v & 0xFF));
        out.append(char((v >> 8) & 0xFF));
    };
    put16(image.width());
    put16(image.height());
    out.append(char(0xF7)); // global table of 256 entries
    out.append('\0');
    out.append('\0');
    const QList<QRgb> table = image.colorTable();
    for (int i = 0; i < 256; ++i) {
        // Entries beyond the image's own table are padded with black, so the table always holds
        // the 256 entries the header promises.
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    // The image descriptor places the image at 0,0 with its full size; a packed byte of 0 means no
    // local table and no interlacing.
    out.append(',');
    put16(0);
    put16(0);
    put16(image.width());
    put16(image.height());
    out.append('\0');
    out.append(char(8)); // minimum code size

    std::vector<unsigned char> codes;
    quint32 bits = 0;
    int bitCount = 0;
    // Each code is packed at 9 bits, least significant bit first; with a minimum code size of 8, a
    // decoder starts out reading 9-bit codes.
    auto emit = [&](int code) {
        bits |= quint32(code) << bitCount;
        bitCount += 9;
        while (bitCount >= 8) {
            codes.push_back(static_cast<unsigned char>(bits & 0xFF));
            bits >>= 8;
            bitCount -= 8;
        }
    };
    constexpr int kClear = 256;
    constexpr int kEnd = 257;
    int sinceClear = 0;
    emit(kClear);
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            // A clear code every 250 pixels keeps the decoder's table below 512 entries, so it
            // never switches to the 10-bit codes this writer does not produce.
            if (sinceClear == 250) {
                emit(kClear);
                sinceClear = 0;
            }
            emit(line[x]);
            ++sinceClear;
        }
    }
    emit(kEnd);
    // The last partial byte is flushed with its unused high bits set to zero.
    if (bitCount > 0)
        codes.push_back(static_cast<unsigned char>(bits & 0xFF));
    // The data goes out in sub-blocks of at most 255 bytes, each preceded by its length; 600 code
    // bytes become blocks of 255, 255 and 90.
    for (std::size_t i = 0; i < codes.size(); i += 255) {
        const std::size_t n = std::min<std::size_t>(255, codes.size() - i);
        out.append(char(n));
        out.append(reinterpret_cast<const char*>(codes.data() + i), qsizetype(n));
    }
    // A zero-length block ends the image data, and ';' is the file trailer.
    out.append('\0');
    out.append(';');
    return out;
}

QByteArray encodeSwf(int width, int height, const QColor& background) {
    QByteArray body;
    // The stage rectangle in twips, packed in 16-bit fields after a 5-bit field width.
    const int nbits = 16;
    // The fields are xmin, xmax, ymin and ymax in twips, 20 to a pixel, so a width of 100 becomes
    // 2000.
    const std::uint32_t fields[] = {0u, std::uint32_t(width * 20), 0u, std::uint32_t(height * 20)};
    std::vector<bool> bits;
    // The 5-bit field width goes first, most significant bit first, then four 16-bit fields: 69
    // bits, padded to 72, that is 9 bytes.
    for (int i = 4; i >= 0; --i)
        bits.push_back((nbits >> i) & 1);
    for (const std::uint32_t field : fields)
        for (int i = nbits - 1; i >= 0; --i)
            bits.push_back((field >> i) & 1u);
    while (bits.size() % 8)
        bits.push_back(false);
    for (std::size_t i = 0; i < bits.size(); i += 8) {
        int byte = 0;
        for (std::size_t j = 0; j < 8; ++j)
            byte = (byte << 1) | (bits[i + j] ? 1 : 0);
        body.append(char(byte));
    }
    auto put16 = [&](int v) {
        body.append(char(v & 0xFF));
        body.append(char((v >> 8) & 0xFF));
    };
    // The frame rate is 8.8 fixed point, so 12 << 8 means 12.0.
    put16(12 << 8);      // 12 frames a second
    put16(1);            // one frame
    // A short tag header holds the tag code in its upper 10 bits and the length in its lower 6:
    // code 9 with 3 colour bytes; ShowFrame and End carry none.
    put16((9 << 6) | 3); // SetBackgroundColor
    body.append(char(background.red()));
    body.append(char(background.green()));
    body.append(char(background.blue()));
    put16(1 << 6); // ShowFrame
    put16(0);      // End
    QByteArray out("FWS");
    // Version byte 6 follows; the 32-bit little-endian length counts the whole file, its 8-byte
    // header included.
    out.append(char(6));
    const std::uint32_t length = std::uint32_t(8 + body.size());
    for (int i = 0; i < 4; ++i)
        out.append(char((length >> (8 * i)) & 0xFF));
    return out + body;
}

QImage gradient(int width, int height, const QColor& top, const QColor& bottom) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(image.rect(), g);
    return image;
}

QImage dashedBand(int width, int height, const QColor& top, const QColor& bottom, const QColor& dash, int dashLength,
                  int dashFromBottom) {
    QImage image = gradient(width, height, top, bottom);
    QPainter p(&image);
    p.setPen(dash);
    // The dash row lies dashFromBottom pixels above the bottom edge, and dashes alternate with
    // equal gaps: a dashLength of 4 starts dashes at x = 0, 8, 16.
    const int y = height - dashFromBottom;
    for (int x = 0; x < width; x += 2 * dashLength)
        p.drawLine(x, y, x + dashLength, y);
    return image;
}

void drawBoldText(QImage& image, const QRect& box, const QString& text, const QColor& colour, int pixelSize,
                  int flags) {
    QPainter p(&image);
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, flags, text);
}

bool saveBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace MediaDrawing
