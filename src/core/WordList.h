#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace zavnews {

// A user's alert or mute words, matched against headlines without regard to case or diacritics
// (see TextFold). An entry is one word or a phrase of words that follow each other, matched as
// whole words: "rain" finds "Rain" and "RAIN!" but not "train" or "rainbow". A trailing * makes
// the entry's last word a beginning: "elect*" finds "election" and "electoral". In Arabic a word
// is also found behind the particles written onto it (و ف, ب ك ل, the article ال and لل), so
// "انتخابات" finds "الانتخابات" and "وبالانتخابات"; a user's word written with its article finds
// the bare word too.
class WordList {
public:
    static constexpr int kMostEntries = 200;
    static constexpr int kLongestEntry = 100; // characters, as typed

    struct Parsed;

    // One entry a line, or several on a line separated by commas (Latin or Arabic). Blanks around
    // an entry are dropped, empty entries and repeats skipped. Past the bounds, and for entries
    // with no letter or digit (a lone "*" would find everything), the entry is left out and named
    // in `refused`.
    static Parsed parse(const QString& text);

    bool isEmpty() const { return m_entries.empty(); }
    // The entries kept, as the user typed them (trimmed), in order.
    QStringList entries() const;

    // The first entry found in the headline's title or its summary, or an empty string. A phrase
    // is found inside one of the two, never across them.
    QString findIn(const QString& title, const QString& summary = {}) const;
    bool matches(const QString& title, const QString& summary = {}) const { return !findIn(title, summary).isEmpty(); }

private:
    struct Entry {
        QString typed;
        QStringList words; // folded
        bool lastIsBeginning = false;
    };
    bool foundInText(const Entry& entry, const QStringList& textWords) const;

    std::vector<Entry> m_entries;
};

struct WordList::Parsed {
    WordList list;
    QStringList refused;
};

} // namespace zavnews
