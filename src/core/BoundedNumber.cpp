#include "core/BoundedNumber.h"

#include <limits>

namespace zavnews {

NumberReading readBoundedNumber(QStringView text, qint64 smallest, qint64 largest) {
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return {};
    const bool negative = t.front() == u'-';
    const bool signedText = negative || t.front() == u'+';
    const QStringView digits = signedText ? t.sliced(1) : t;
    if (digits.isEmpty())
        return {NumberReading::Kind::NotANumber, 0};
    // The magnitude is gathered up to one past the largest magnitude the range allows; more digits
    // only make it larger, so they are checked for being digits and not added.
    const quint64 limit =
        negative ? (smallest < 0 ? quint64(-(smallest + 1)) + 1 : 0) : (largest > 0 ? quint64(largest) : 0);
    quint64 magnitude = 0;
    bool beyond = false;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return {NumberReading::Kind::NotANumber, 0};
        if (beyond)
            continue;
        // Past this the next digit would overflow; the limit is far below it anyway.
        if (magnitude > (std::numeric_limits<quint64>::max() - 9) / 10) {
            beyond = true;
            continue;
        }
        magnitude = magnitude * 10 + quint64(c.unicode() - u'0');
        beyond = magnitude > limit;
    }
    if (beyond)
        return {NumberReading::Kind::OutOfRange, 0};
    // Within limit, so the signed value exists.
    const qint64 value = negative ? (magnitude == 0 ? 0 : -qint64(magnitude - 1) - 1) : qint64(magnitude);
    if (value < smallest || value > largest)
        return {NumberReading::Kind::OutOfRange, 0};
    return {NumberReading::Kind::InRange, value};
}

qint64 boundedNumber(QStringView text, const NumberRule& rule, const QLoggingCategory& log) {
    const NumberReading reading = readBoundedNumber(text, rule.smallest, rule.largest);
    switch (reading.kind) {
    case NumberReading::Kind::InRange: return reading.value;
    case NumberReading::Kind::Empty: return rule.fallback;
    case NumberReading::Kind::OutOfRange:
    case NumberReading::Kind::NotANumber: break;
    }
    qCWarning(log).nospace() << rule.name << " is \"" << text.left(40) << (text.size() > 40 ? "...\"" : "\"")
                             << ", not a number from " << rule.smallest << " to " << rule.largest << "; "
                             << rule.fallback << " is used";
    return rule.fallback;
}

int boundedInt(QStringView text, const NumberRule& rule, const QLoggingCategory& log) {
    Q_ASSERT(rule.smallest >= std::numeric_limits<int>::min() && rule.largest <= std::numeric_limits<int>::max());
    return int(boundedNumber(text, rule, log));
}

} // namespace zavnews
