#pragma once

#include <QString>

namespace zavnews {

// Something in a configuration file that the reader worked around. The reader never fails on
// content: it records what it did instead, and logs it.
struct ConfigDiagnostic {
    enum class Kind {
        NoContainer,      // the document has no section container: nothing can be read
        ShortContainer,   // fewer than sixteen slots: reading stopped at `position`
        MisplacedSection, // slot `position` holds `name` instead of `expected`: skipped
        MalformedNumber,  // `name` holds `value`, not a usable number: the default is used
    };

    Kind kind = Kind::NoContainer;
    int position = -1; // slot position, -1 when not about a slot
    QString name;      // element found (or the number's element name)
    QString expected;  // expected section name, or the default taken for a number
    QString value;     // the rejected text of a malformed number

    // One line for a log or a report.
    QString text() const;
};

} // namespace zavnews
