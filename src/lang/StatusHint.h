#pragma once

#include <QString>

#include <optional>

namespace zavnews {

class Labels;

// Where the strip's status hint gets its numbers and day from.
struct StatusHintContext {
    QString serverIndex;        // "1" .. "5"
    QString archiveServerIndex; // "1" .. "5"
    QString archiveDay;         // dd-mm-yyyy
};

// The status hint for a status word, in the current language; nothing for a word it does not know,
// so the hint stays as it was.
std::optional<QString> statusHint(const QString& statusKey, const Labels& labels, const StatusHintContext& context);

} // namespace zavnews
