#include "feeds/XmlEncoding.h"

#include <cerrno>
#include <cstring>

#include <iconv.h>

namespace zavnews::XmlEncoding {

using namespace Qt::StringLiterals;

namespace {

enum class Kind { Utf8, Iconv, Unknown };

struct Detected {
    Kind kind = Kind::Utf8;
    qsizetype skip = 0;   // bytes of the byte-order mark
    QByteArray name;      // as declared (lower case), or the name the mark or layout gives
    QByteArray converter; // the name iconv is asked for
    bool fromLayout = false;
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
        if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += len;
    }
    return true;
}

// Converts with glibc's iconv; nullopt on bytes invalid in the encoding or cut short at the end.
std::optional<QByteArray> convert(iconv_t cd, const char* in, qsizetype size) {
    QByteArray out(size + size / 2 + 64, Qt::Uninitialized);
    char* inPtr = const_cast<char*>(in);
    size_t inLeft = static_cast<size_t>(size);
    size_t done = 0;
    for (bool flushing = false;;) {
        char* outPtr = out.data() + done;
        size_t outLeft = static_cast<size_t>(out.size()) - done;
        // A final call with no input lets stateful encodings (ISO-2022-*) end their shift state.
        const size_t rc =
            flushing ? iconv(cd, nullptr, nullptr, &outPtr, &outLeft) : iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        done = static_cast<size_t>(outPtr - out.constData());
        if (rc != static_cast<size_t>(-1)) {
            if (flushing)
                break;
            flushing = true;
            continue;
        }
        if (errno != E2BIG)
            return std::nullopt; // EILSEQ: invalid sequence; EINVAL: incomplete at the end
        out.resize(out.size() * 2);
    }
    out.truncate(static_cast<qsizetype>(done));
    return out;
}

// iconv only ever sees a plain encoding name: no "//IGNORE" or "//TRANSLIT" suffix (which would
// turn invalid bytes into silent losses), no path, nothing past a sensible length.
bool isPlainName(const QByteArray& name) {
    if (name.isEmpty() || name.size() > 40)
        return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_' || c == '.' || c == ':' || c == '+' || c == '(' || c == ')';
        if (!ok)
            return false;
    }
    return true;
}

Detected fromName(const QByteArray& name) {
    Detected d;
    d.name = name;
    if (name.isEmpty() || name == "utf-8" || name == "utf8" || name == "us-ascii" || name == "ascii") {
        d.kind = Kind::Utf8;
    } else if (isPlainName(name)) {
        d.kind = Kind::Iconv;
        // A name some Arabic services use that glibc does not know.
        d.converter = name == "x-cp1256" ? QByteArray("CP1256") : name;
    } else {
        d.kind = Kind::Unknown;
    }
    return d;
}

Detected byLayout(const char* converter, qsizetype skip) {
    Detected d;
    d.kind = Kind::Iconv;
    d.converter = converter;
    d.name = QByteArray(converter).toLower();
    d.skip = skip;
    d.fromLayout = true;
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
    // Byte-order marks first (the UTF-32 LE mark begins like the UTF-16 LE one), then the layout
    // of "<" or "<?" without a mark; the declaration decides only for ASCII-compatible documents.
    if (startsWith({0x00, 0x00, 0xFE, 0xFF}))
        return byLayout("UTF-32BE", 4);
    if (startsWith({0xFF, 0xFE, 0x00, 0x00}))
        return byLayout("UTF-32LE", 4);
    if (startsWith({0xEF, 0xBB, 0xBF})) {
        Detected d;
        d.skip = 3;
        return d;
    }
    if (startsWith({0xFF, 0xFE}))
        return byLayout("UTF-16LE", 2);
    if (startsWith({0xFE, 0xFF}))
        return byLayout("UTF-16BE", 2);
    if (startsWith({0x3C, 0x00, 0x00, 0x00}))
        return byLayout("UTF-32LE", 0);
    if (startsWith({0x00, 0x00, 0x00, 0x3C}))
        return byLayout("UTF-32BE", 0);
    if (startsWith({0x3C, 0x00, 0x3F, 0x00}))
        return byLayout("UTF-16LE", 0);
    if (startsWith({0x00, 0x3C, 0x00, 0x3F}))
        return byLayout("UTF-16BE", 0);
    return fromName(declaredEncoding(raw));
}

struct IconvCloser {
    iconv_t cd;
    ~IconvCloser() { iconv_close(cd); }
};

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

std::optional<QByteArray> toUtf8(const QByteArray& raw, QString* error, QByteArray* encodingUsed) {
    const Detected d = detect(raw);
    if (encodingUsed)
        *encodingUsed = d.kind == Kind::Utf8 ? QByteArray("utf-8") : d.name;
    std::optional<QByteArray> out;
    switch (d.kind) {
    case Kind::Utf8:
        if (isValidUtf8(reinterpret_cast<const unsigned char*>(raw.constData()) + d.skip, raw.size() - d.skip))
            out = d.skip ? raw.sliced(d.skip) : raw;
        break;
    case Kind::Iconv: {
        const iconv_t cd = iconv_open("UTF-8", d.converter.constData());
        if (cd == reinterpret_cast<iconv_t>(-1)) {
            if (error)
                *error = u"unsupported encoding \"%1\""_s.arg(QString::fromLatin1(d.name));
            if (encodingUsed)
                encodingUsed->clear();
            return std::nullopt;
        }
        const IconvCloser closer{cd};
        out = convert(cd, raw.constData() + d.skip, raw.size() - d.skip);
        // The declaration was read as ASCII, so the encoding it names must give "<?xml" back;
        // one that does not (UTF-16 or UTF-32 without their mark, EBCDIC) contradicts the bytes.
        if (out && !d.fromLayout && !out->startsWith("<?xml"))
            out.reset();
        // The parser gets well-formed UTF-8 whatever a converter lets through.
        if (out && !isValidUtf8(reinterpret_cast<const unsigned char*>(out->constData()), out->size()))
            out.reset();
        break;
    }
    case Kind::Unknown:
        if (error)
            *error = u"unsupported encoding \"%1\""_s.arg(QString::fromLatin1(d.name));
        if (encodingUsed)
            encodingUsed->clear();
        return std::nullopt;
    }
    if (!out && error)
        *error = u"bytes not valid in the document's encoding \"%1\""_s.arg(
            d.name.isEmpty() ? u"utf-8"_s : QString::fromLatin1(d.name));
    return out;
}

} // namespace zavnews::XmlEncoding
