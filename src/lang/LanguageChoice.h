#pragma once

#include <QString>

namespace zavnews {

// What the welcome splash found out about the interface language, for the ticker window.
struct LanguageChoice {
    QString languagesDir;    // ends with "/"
    QString currentLanguage; // the chosen language file's name; empty when none was chosen
    QString languageStatus;  // "", "NotFound" or "Corrupted"
    QString listStatus;      // "", "NotFound" or "Corrupted": the first-run dialog's list

    // The built-in English texts are used unless a readable language was chosen.
    bool useBuiltInLabels() const { return currentLanguage.isEmpty() || !languageStatus.isEmpty(); }
};

} // namespace zavnews
