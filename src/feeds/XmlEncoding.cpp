#include "feeds/XmlEncoding.h"

#include "feeds/CodePageTables.h"

#include <array>
#include <cstring>

namespace zavnews::XmlEncoding {

using namespace Qt::StringLiterals;

namespace {

enum class Kind { Utf8, Utf16Le, Utf16Be, SingleByte, Unknown };

struct Detected {
    Kind kind = Kind::Utf8;
    qsizetype skip = 0; // bytes of the byte-order mark
    const CodePageTables::HighHalf* table = nullptr;
    QByteArray name;
};

// Offset of the first byte that is not plain ASCII, 8 bytes at a time.
qsizetype asciiPrefix(const unsigned char* p, qsizetype n) {
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ULL)
            break;
    }
    while (i < n && p[i] < 0x80)
        ++i;
    return i;
}

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isValidUtf8(const unsigned char* p, qsizetype n) {
    qsizetype i = 0;
    while (i < n) {
        i += asciiPrefix(p + i, n - i);
        if (i >= n)
            break;
        const unsigned char c = p[i];
        int len = 0;
        char32_t cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n)
            return false;
        for (int k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += len;
    }
    return true;
}

// Writes cp as UTF-8 at out and returns the position after it.
char* putUtf8(char* out, char32_t cp) {
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::optional<QByteArray> fromUtf16(const QByteArray& raw, qsizetype skip, bool littleEndian) {
    const auto* p = reinterpret_cast<const unsigned char*>(raw.constData()) + skip;
    const qsizetype n = raw.size() - skip;
    if (n % 2 != 0)
        return std::nullopt;
    // Each 2-byte unit becomes at most 3 bytes; a 4-byte pair becomes 4.
    QByteArray out(n / 2 * 3, Qt::Uninitialized);
    char* o = out.data();
    auto unitAt = [&](qsizetype i) -> char16_t {
        return littleEndian ? char16_t(p[i] | (p[i + 1] << 8)) : char16_t((p[i] << 8) | p[i + 1]);
    };
    for (qsizetype i = 0; i < n; i += 2) {
        const char16_t u = unitAt(i);
        if (u < 0x80) {
            *o++ = static_cast<char>(u);
        } else if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 4 > n)
                return std::nullopt;
            const char16_t low = unitAt(i + 2);
            if (low < 0xDC00 || low > 0xDFFF)
                return std::nullopt;
            o = putUtf8(o, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
            i += 2;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return std::nullopt;
        } else {
            o = putUtf8(o, u);
        }
    }
    out.truncate(o - out.constData());
    return out;
}

std::optional<QByteArray> fromSingleByte(const QByteArray& raw, const CodePageTables::HighHalf& table) {
    // The UTF-8 form of each upper-half byte, worked out once per call (128 entries).
    struct Sequence {
        char bytes[3];
        unsigned char length;
    };
    std::array<Sequence, 128> sequences{};
    for (std::size_t b = 0; b < 128; ++b) {
        if (table[b] != 0) {
            char* end = putUtf8(sequences[b].bytes, table[b]);
            sequences[b].length = static_cast<unsigned char>(end - sequences[b].bytes);
        }
    }
    const auto* p = reinterpret_cast<const unsigned char*>(raw.constData());
    const qsizetype n = raw.size();
    QByteArray out(n * 3, Qt::Uninitialized);
    char* o = out.data();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype run = asciiPrefix(p + i, n - i);
        std::memcpy(o, p + i, static_cast<size_t>(run));
        o += run;
        i += run;
        while (i < n && p[i] >= 0x80) {
            const Sequence& s = sequences[p[i] - 0x80];
            if (s.length == 0)
                return std::nullopt;
            std::memcpy(o, s.bytes, 3);
            o += s.length;
            ++i;
        }
    }
    out.truncate(o - out.constData());
    return out;
}

Detected fromName(const QByteArray& name) {
    Detected d;
    d.name = name;
    if (name.isEmpty() || name == "utf-8" || name == "utf8" || name == "us-ascii" || name == "ascii") {
        d.kind = Kind::Utf8;
    } else if (name == "windows-1256" || name == "cp1256" || name == "x-cp1256") {
        d.kind = Kind::SingleByte;
        d.table = &CodePageTables::kWindows1256;
    } else if (name == "iso-8859-6" || name == "iso_8859-6" || name == "iso8859-6" || name == "arabic"
               || name == "asmo-708" || name == "ecma-114") {
        d.kind = Kind::SingleByte;
        d.table = &CodePageTables::kIso8859_6;
    } else if (name == "iso-8859-1" || name == "iso_8859-1" || name == "iso8859-1" || name == "latin1"
               || name == "l1") {
        d.kind = Kind::SingleByte;
        d.table = &CodePageTables::kIso8859_1;
    } else if (name == "windows-1252" || name == "cp1252") {
        d.kind = Kind::SingleByte;
        d.table = &CodePageTables::kWindows1252;
    } else {
        d.kind = Kind::Unknown;
    }
    return d;
}

Detected detect(const QByteArray& raw) {
    const auto* p = reinterpret_cast<const unsigned char*>(raw.constData());
    const qsizetype n = raw.size();
    auto startsWith = [&](std::initializer_list<unsigned char> bytes) {
        if (n < qsizetype(bytes.size()))
            return false;
        qsizetype i = 0;
        for (unsigned char b : bytes)
            if (p[i++] != b)
                return false;
        return true;
    };
    Detected d;
    if (startsWith({0x00, 0x00, 0xFE, 0xFF}) || startsWith({0xFF, 0xFE, 0x00, 0x00})) {
        d.kind = Kind::Unknown;
        d.name = "utf-32";
    } else if (startsWith({0xEF, 0xBB, 0xBF})) {
        d.kind = Kind::Utf8;
        d.skip = 3;
    } else if (startsWith({0xFF, 0xFE})) {
        d.kind = Kind::Utf16Le;
        d.skip = 2;
    } else if (startsWith({0xFE, 0xFF})) {
        d.kind = Kind::Utf16Be;
        d.skip = 2;
    } else if (startsWith({0x3C, 0x00, 0x3F, 0x00})) {
        d.kind = Kind::Utf16Le;
    } else if (startsWith({0x00, 0x3C, 0x00, 0x3F})) {
        d.kind = Kind::Utf16Be;
    } else {
        d = fromName(declaredEncoding(raw));
        // A declaration of UTF-16 in a document without mark or UTF-16 layout is a contradiction.
        if (d.name.startsWith("utf-16") || d.name == "ucs-2")
            d.kind = Kind::Unknown;
    }
    return d;
}

} // namespace

QByteArray declaredEncoding(QByteArrayView raw) {
    if (!raw.startsWith("<?xml"))
        return {};
    const qsizetype end = raw.indexOf("?>");
    const QByteArrayView decl = raw.first(end < 0 ? std::min<qsizetype>(raw.size(), 256) : end);
    const qsizetype at = decl.indexOf("encoding");
    if (at < 0)
        return {};
    qsizetype i = at + 8;
    while (i < decl.size() && (decl[i] == ' ' || decl[i] == '\t' || decl[i] == '\r' || decl[i] == '\n'))
        ++i;
    if (i >= decl.size() || decl[i] != '=')
        return {};
    ++i;
    while (i < decl.size() && (decl[i] == ' ' || decl[i] == '\t' || decl[i] == '\r' || decl[i] == '\n'))
        ++i;
    if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\''))
        return {};
    const char quote = decl[i];
    const qsizetype close = decl.indexOf(quote, i + 1);
    if (close < 0)
        return {};
    return decl.sliced(i + 1, close - i - 1).toByteArray().toLower();
}

std::optional<QByteArray> toUtf8(const QByteArray& raw, QString* error) {
    const Detected d = detect(raw);
    std::optional<QByteArray> out;
    switch (d.kind) {
    case Kind::Utf8:
        if (isValidUtf8(reinterpret_cast<const unsigned char*>(raw.constData()) + d.skip, raw.size() - d.skip))
            out = d.skip ? raw.sliced(d.skip) : raw;
        break;
    case Kind::Utf16Le:
        out = fromUtf16(raw, d.skip, true);
        break;
    case Kind::Utf16Be:
        out = fromUtf16(raw, d.skip, false);
        break;
    case Kind::SingleByte:
        out = fromSingleByte(raw, *d.table);
        break;
    case Kind::Unknown:
        if (error)
            *error = u"unsupported encoding \"%1\""_s.arg(QString::fromLatin1(d.name));
        return std::nullopt;
    }
    if (!out && error)
        *error = u"bytes not valid in the document's encoding \"%1\""_s.arg(
            d.name.isEmpty() ? u"utf-8"_s : QString::fromLatin1(d.name));
    return out;
}

} // namespace zavnews::XmlEncoding
