#pragma once

#include <QString>

namespace zavnews {

// One interface language of the language list.
struct LanguageEntry {
    QString file;    // the language file's name in the languages folder
    QString caption; // the language's name as shown
};

} // namespace zavnews
