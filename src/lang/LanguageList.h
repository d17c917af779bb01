#pragma once

#include "lang/LanguageEntry.h"

#include <QList>
#include <QString>

namespace zavnews {

class OneCrypt;
class XmlDocument;

// The list of interface languages, file "list" in the languages folder.
struct LanguageList {
    enum class Status { Read, NotFound, Corrupted };
    // More than any interface offers; the rest of a longer list is dropped with a warning.
    static constexpr int kMostLanguages = 100;

    Status status = Status::NotFound;
    QString countText; // `totallanguages` as read, trimmed
    QList<LanguageEntry> languages;

    // Deciphers and reads the list; the plain copy never stays on disk.
    static LanguageList read(const OneCrypt& crypt, const QString& languagesDir);
    // The entries follow `totallanguages` by position (1 .. n), whatever their element names.
    // A count that is empty or not a decimal number makes the list unreadable; a count past the
    // end offers the entries that exist.
    static LanguageList fromDocument(const XmlDocument& document);

    // "", "NotFound" or "Corrupted", as the splash keeps it.
    QString statusWord() const;
    // The index of the language with this file name, -1 when none.
    int indexOfFile(const QString& file) const;
};

} // namespace zavnews
