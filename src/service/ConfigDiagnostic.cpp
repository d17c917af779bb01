/*
 * Turns each diagnostic kind into one log line, filling in the struct's slot position, found and
 * expected names, and rejected value. The default it names comes from the expected field.
 */
#include "service/ConfigDiagnostic.h"

namespace zavnews {

using namespace Qt::StringLiterals;

QString ConfigDiagnostic::text() const {
    switch (kind) {
    case Kind::NoContainer:
        return u"no section container (document element > first child > first child): nothing is read"_s;
    case Kind::ShortContainer:
        return u"the section container ends at position %1 of 16: that slot and the later ones are not read"_s.arg(
            position);
    case Kind::MisplacedSection:
        return u"slot %1 holds <%2> where <%3> belongs: skipped, its values stay as they were"_s.arg(position).arg(
            name, expected);
    case Kind::MalformedNumber:
        return u"<%1> is \"%2\", not a usable number: \"%3\" is used"_s.arg(name, value, expected);
    }
    // Reached only when kind holds a value outside the four enumerators; the line is then empty.
    return {};
}

} // namespace zavnews
