// Draws the demo advertisement pictures, the product logo and the strip background shipped with
// the demo news, and writes the clock window's movie. They are ours, made at build time; nothing is taken from elsewhere.
//
//   zavnews-make-demo-pictures OUTDIR
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdint>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kHeight = 28; // the strip's height

// GIF with a 256-colour table and uncompressed LZW: every pixel is a literal code and the
// dictionary is cleared before the code width would grow, so no string table is needed.
QByteArray encodeGif(const QImage& source) {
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
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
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
            if (sinceClear == 250) {
                emit(kClear);
                sinceClear = 0;
            }
            emit(line[x]);
            ++sinceClear;
        }
    }
    emit(kEnd);
    if (bitCount > 0)
        codes.push_back(static_cast<unsigned char>(bits & 0xFF));
    for (std::size_t i = 0; i < codes.size(); i += 255) {
        const std::size_t n = std::min<std::size_t>(255, codes.size() - i);
        out.append(char(n));
        out.append(reinterpret_cast<const char*>(codes.data() + i), qsizetype(n));
    }
    out.append('\0');
    out.append(';');
    return out;
}

QImage canvas(int width, QColor from, QColor to) {
    QImage image(width, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient gradient(0, 0, 0, kHeight);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    p.fillRect(image.rect(), gradient);
    return image;
}

void caption(QImage& image, int left, const QString& text, QColor colour) {
    QPainter p(&image);
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRect(left, 0, image.width() - left - 4, kHeight), Qt::AlignVCenter | Qt::AlignLeft, text);
}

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
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRect(6 + i * 6, 7, 5, 15), spines[i]);
    p.end();
    caption(image, 30, u"Reading rooms"_s, Qt::white);
    return image;
}

QImage background() {
    QImage image = canvas(800, QColor(0x1C, 0x25, 0x33), QColor(0x0E, 0x14, 0x1C));
    QPainter p(&image);
    p.setPen(QColor(0x2A, 0x36, 0x48));
    for (int x = 0; x < image.width(); x += 16)
        p.drawLine(x, kHeight - 3, x + 8, kHeight - 3);
    return image;
}

// A movie file of our own: an uncompressed header with the stage size, a background colour and
// one frame. The ticker's movie stand-in reads no more than that.
QByteArray encodeSwf(int width, int height, const QColor& background) {
    QByteArray body;
    // The stage rectangle in twips, packed in 16-bit fields after a 5-bit field width.
    const int nbits = 16;
    const std::uint32_t fields[] = {0u, std::uint32_t(width * 20), 0u, std::uint32_t(height * 20)};
    std::vector<bool> bits;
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
    put16(12 << 8); // 12 frames a second
    put16(1);       // one frame
    put16((9 << 6) | 3); // SetBackgroundColor
    body.append(char(background.red()));
    body.append(char(background.green()));
    body.append(char(background.blue()));
    put16(1 << 6); // ShowFrame
    put16(0);      // End
    QByteArray out("FWS");
    out.append(char(6));
    const std::uint32_t length = std::uint32_t(8 + body.size());
    for (int i = 0; i < 4; ++i)
        out.append(char((length >> (8 * i)) & 0xFF));
    return out + body;
}

bool save(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zavnews-make-demo-pictures OUTDIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dir);
    bool ok = save(dir + u"/zavnews-logo.gif"_s, encodeGif(logo()));
    ok = save(dir + u"/zavnews-ad-tea.gif"_s, encodeGif(teaAd())) && ok;
    ok = save(dir + u"/zavnews-ad-bikes.gif"_s, encodeGif(bikesAd())) && ok;
    ok = booksAd().save(dir + u"/zavnews-ad-books.jpg"_s, "JPG", 90) && ok;
    ok = background().save(dir + u"/zavnews-strip-background.jpg"_s, "JPG", 85) && ok;
    // The clock window's movie, the size of its player.
    ok = save(dir + u"/clock.swf"_s, encodeSwf(115, 106, QColor(0x10, 0x18, 0x28))) && ok;
    if (!ok)
        std::fprintf(stderr, "zavnews-make-demo-pictures: cannot write the pictures into %s\n", argv[1]);
    return ok ? 0 : 1;
}
