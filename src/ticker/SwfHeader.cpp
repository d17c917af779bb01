/*
 * Reads the start of a Flash movie: the signature and version, the bit-packed stage rectangle, the
 * frame rate and frame count, then tags until a background colour, an end tag or the data runs
 * out. Compressed movies are inflated first, and only up to 64 KiB. BitReader takes bit fields
 * most significant bit first, while littleEndian reads byte integers. parse returns a header whose
 * valid flag stays false at whichever step fails.
 */
#include "SwfHeader.h"

#include <zlib.h>

#include <cstdint>

namespace zavnews {

namespace {

// Enough of the movie for the header and its first tags; the rest is never inflated.
constexpr qsizetype kInflateLimit = 64 * 1024;
constexpr int kSetBackgroundColorTag = 9;
constexpr int kEndTag = 0;

QByteArray inflatePrefix(const QByteArray& compressed) {
    // The output is sized to the limit up front, so inflation stops once it is full.
    QByteArray out(kInflateLimit, Qt::Uninitialized);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // A single call is enough. A full buffer or cut-off input still yields whatever was produced,
    // and only other errors give an empty result.
    const int result = inflate(&stream, Z_SYNC_FLUSH);
    // total_out is read before inflateEnd releases the stream.
    const auto produced = static_cast<qsizetype>(stream.total_out);
    inflateEnd(&stream);
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
        return {};
    out.truncate(produced);
    return out;
}

class BitReader {
public:
    BitReader(const QByteArray& data, qsizetype byteOffset) : m_data(data), m_bit(byteOffset * 8) {}

    bool read(int count, std::uint32_t& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            const qsizetype byte = m_bit / 8;
            if (byte >= m_data.size())
                return false;
            // Bits are taken from bit 7 down, so reading 3 bits of 0xA0 gives 0b101 = 5.
            const int bit = 7 - int(m_bit % 8);
            value = (value << 1) | ((std::uint8_t(m_data[byte]) >> bit) & 1u);
            ++m_bit;
        }
        return true;
    }
    bool readSigned(int count, std::int32_t& value) {
        std::uint32_t raw = 0;
        if (!read(count, raw))
            return false;
        // Reading 3 bits as 0b110 = 6 has its top bit set and becomes -2.
        if (count > 0 && (raw & (1u << (count - 1))))
            raw |= ~0u << count; // sign-extend
        value = static_cast<std::int32_t>(raw);
        return true;
    }
    // Rounds up, so a partly read byte is skipped.
    qsizetype nextByte() const { return (m_bit + 7) / 8; }

private:
    const QByteArray& m_data;
    qsizetype m_bit;
};

std::uint32_t littleEndian(const QByteArray& data, qsizetype at, int bytes) {
    std::uint32_t value = 0;
    // Bytes 0x00 0x0C give 0x0C00 = 3072. As a frame rate that is 3072 / 256 = 12.0.
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | std::uint8_t(data[at + i]);
    return value;
}

} // namespace

SwfHeader SwfHeader::parse(const QByteArray& fileStart) {
    SwfHeader header;
    // Fewer than 8 bytes cannot hold the signature, version and file length.
    if (fileStart.size() < 8)
        return header;
    const QByteArray signature = fileStart.left(3);
    if (signature != "FWS" && signature != "CWS")
        return header;
    header.compressed = signature == "CWS";
    header.version = std::uint8_t(fileStart[3]);
    // The body after the 8-byte file header, inflated when the movie is compressed.
    const QByteArray body = header.compressed ? inflatePrefix(fileStart.mid(8)) : fileStart.mid(8);

    BitReader bits(body, 0);
    std::uint32_t nbits = 0;
    std::int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    // The first 5 bits give the width of each of the four signed fields that follow.
    if (!bits.read(5, nbits) || !bits.readSigned(int(nbits), xMin) || !bits.readSigned(int(nbits), xMax) ||
        !bits.readSigned(int(nbits), yMin) || !bits.readSigned(int(nbits), yMax))
        return header;
    qsizetype at = bits.nextByte();
    if (at + 4 > body.size())
        return header;
    header.frameRate = littleEndian(body, at, 2) / 256.0;
    header.frameCount = int(littleEndian(body, at + 2, 2));
    at += 4;
    // Twips are twentieths of a pixel.
    header.width = (xMax - xMin) / 20;
    header.height = (yMax - yMin) / 20;
    if (header.width < 0 || header.height < 0)
        return header;
    header.valid = true;

    while (at + 2 <= body.size()) {
        const std::uint32_t codeAndLength = littleEndian(body, at, 2);
        at += 2;
        // The upper 10 bits are the tag code and the lower 6 the length, so 0x0243 means code 9,
        // length 3. A length of 0x3F means a 32-bit length follows.
        const int code = int(codeAndLength >> 6);
        qsizetype length = qsizetype(codeAndLength & 0x3F);
        if (length == 0x3F) {
            if (at + 4 > body.size())
                break;
            length = qsizetype(littleEndian(body, at, 4));
            at += 4;
        }
        if (code == kEndTag)
            break;
        if (code == kSetBackgroundColorTag) {
            if (length >= 3 && at + 3 <= body.size())
                header.background =
                    QColor(std::uint8_t(body[at]), std::uint8_t(body[at + 1]), std::uint8_t(body[at + 2]));
            // The walk ends at the first background tag, even one too short to yield a colour.
            break;
        }
        // Comparing against the remaining size keeps a huge 32-bit length from overflowing the
        // sum.
        if (length > body.size() - at)
            break;
        at += length;
    }
    return header;
}

} // namespace zavnews
