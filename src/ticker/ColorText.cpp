/*
 * Converts between colour text and QColor. The trimmed text is first matched against a table of
 * names, ignoring case. Failing that, it is read as a "$" or "0x" hexadecimal number or as a
 * decimal one, with the lowest byte as red and the highest allowed byte as blue. colorToText
 * reverses this: it prefers the first table name with the same RGB and otherwise writes "$00" and
 * six hexadecimal digits, so its output reads back as the same colour.
 */
#include "ColorText.h"

#include <array>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

struct NamedColor {
    const char16_t* name;
    // Stored as 0xRRGGBB; QColor::fromRgb ignores the zero alpha byte and makes the colour opaque.
    QRgb rgb;
};

// The toolkit's standard colours, plus the desktop-scheme colours at their usual values.
constexpr std::array kNamedColors{
    NamedColor{u"clBlack", 0x000000},      NamedColor{u"clMaroon", 0x800000},     NamedColor{u"clGreen", 0x008000},
    NamedColor{u"clOlive", 0x808000},      NamedColor{u"clNavy", 0x000080},       NamedColor{u"clPurple", 0x800080},
    NamedColor{u"clTeal", 0x008080},       NamedColor{u"clGray", 0x808080},       NamedColor{u"clSilver", 0xC0C0C0},
    NamedColor{u"clRed", 0xFF0000},        NamedColor{u"clLime", 0x00FF00},       NamedColor{u"clYellow", 0xFFFF00},
    NamedColor{u"clBlue", 0x0000FF},       NamedColor{u"clFuchsia", 0xFF00FF},    NamedColor{u"clAqua", 0x00FFFF},
    NamedColor{u"clWhite", 0xFFFFFF},      NamedColor{u"clMoneyGreen", 0xC0DCC0}, NamedColor{u"clSkyBlue", 0xA6CAF0},
    NamedColor{u"clCream", 0xFFFBF0},      NamedColor{u"clMedGray", 0xA4A0A0},    NamedColor{u"clLtGray", 0xC0C0C0},
    NamedColor{u"clDkGray", 0x808080},     NamedColor{u"clBtnFace", 0xF0F0F0},    NamedColor{u"clWindow", 0xFFFFFF},
    NamedColor{u"clWindowText", 0x000000}, NamedColor{u"clHighlight", 0x0078D7},  NamedColor{u"clBtnShadow", 0xA0A0A0},
    NamedColor{u"clInfoBk", 0xFFFFE1},     NamedColor{u"clInfoText", 0x000000},
};

QColor fromBgr(qint64 value) {
    const auto v = static_cast<quint32>(value);
    // The lowest byte is red, so 0x0000FF gives QColor(255, 0, 0).
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

} // namespace

QColor colorFromText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    for (const NamedColor& named : kNamedColors) {
        if (t.compare(QStringView(named.name), Qt::CaseInsensitive) == 0)
            return QColor::fromRgb(named.rgb);
    }
    bool ok = false;
    qint64 value = 0;
    if (t.startsWith(u'$'))
        value = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(u"0x"_s, Qt::CaseInsensitive))
        value = t.mid(2).toLongLong(&ok, 16);
    else
        value = t.toLongLong(&ok, 10);
    // The high byte selects a palette or system colour; only plain RGB values are accepted.
    if (!ok || value < 0 || value > 0x00FFFFFF)
        return {};
    return fromBgr(value);
}

QString colorToText(const QColor& color) {
    // Dropping the alpha byte lets the colour compare equal with the table's values, which have no
    // alpha.
    const QRgb rgb = color.rgb() & 0xFFFFFF;
    // The first name of a value wins, so clSilver rather than clLtGray.
    for (const NamedColor& named : kNamedColors) {
        if (named.rgb == rgb)
            return QString::fromUtf16(named.name);
    }
    const quint32 bgr = quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
    // QColor(0x12, 0x34, 0x56) gives bgr 0x563412 and the text "$00563412". The right-justify pads
    // short values, so QColor(0x12, 0, 0) gives "$00000012".
    return u"$00"_s + QString::number(bgr, 16).toUpper().rightJustified(6, u'0');
}

} // namespace zavnews
