#pragma once

#include <QLoggingCategory>
#include <QStringView>

namespace zavnews {

// A whole number read from a server, a settings file or a language file: its name for the log,
// the range it must lie in, and what stands in for a text that is not such a number.
struct NumberRule {
    const char* name;
    qint64 smallest;
    qint64 largest;
    qint64 fallback;
};

// What a text says as a number, before any default is applied.
struct NumberReading {
    enum class Kind { Empty, InRange, OutOfRange, NotANumber };
    Kind kind = Kind::Empty;
    qint64 value = 0; // only for InRange
};

// The text, trimmed of white space, read as an optional sign and decimal digits, nothing else.
// Digits beyond the range stop the reading, so no text can overflow it.
NumberReading readBoundedNumber(QStringView text, qint64 smallest, qint64 largest);

// The number the text gives under the rule. An empty text means "not set" and quietly gives the
// fallback; a text that is not a number in range gives the fallback with one warning line.
qint64 boundedNumber(QStringView text, const NumberRule& rule, const QLoggingCategory& log);
// The same for rules that lie within int.
int boundedInt(QStringView text, const NumberRule& rule, const QLoggingCategory& log);

} // namespace zavnews
