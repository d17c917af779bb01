#include "WordList.h"

#include "TextFold.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

constexpr char16_t kWaw = 0x0648, kFa = 0x0641, kBa = 0x0628, kKaf = 0x0643, kLam = 0x0644, kAlef = 0x0627;

// Shorter stems are left whole: a two-letter word is too often a particle plus a letter
// ("له" is not "الله" without its article).
constexpr qsizetype kShortestStem = 3;

bool isArabicLetter(QChar c) { return c.unicode() >= 0x0620 && c.unicode() <= 0x06FF; }

// How long the particles written onto an Arabic word are, for each way of reading its beginning:
// an optional و or ف, then an optional ب ك or ل, then an optional article ال (after ل written لل).
// Always holds 0 (the word as it stands).
std::vector<qsizetype> particleLengths(const QString& word) {
    std::vector<qsizetype> lengths{0};
    if (word.isEmpty() || !isArabicLetter(word.at(0)))
        return lengths;
    const auto at = [&](qsizetype i) { return i < word.size() ? word.at(i).unicode() : char16_t(0); };
    for (const qsizetype conjunction : {0, 1}) {
        if (conjunction == 1 && at(0) != kWaw && at(0) != kFa)
            continue;
        qsizetype i = conjunction;
        const char16_t preposition = at(i);
        for (const qsizetype withPreposition : {0, 1}) {
            if (withPreposition == 1 && preposition != kBa && preposition != kKaf && preposition != kLam)
                continue;
            const qsizetype afterPreposition = i + withPreposition;
            lengths.push_back(afterPreposition);
            // The article: ال, or after ل only its ل (لل).
            if (withPreposition == 1 && preposition == kLam && at(afterPreposition) == kLam)
                lengths.push_back(afterPreposition + 1);
            else if (at(afterPreposition) == kAlef && at(afterPreposition + 1) == kLam)
                lengths.push_back(afterPreposition + 2);
        }
    }
    std::vector<qsizetype> kept;
    for (const qsizetype length : lengths) {
        if (length == 0 || word.size() - length >= kShortestStem)
            kept.push_back(length);
    }
    return kept;
}

// The user's word without an article it was typed with, where what is left is a whole stem.
QString withoutArticle(const QString& word) {
    if (word.size() - 2 >= kShortestStem && word.at(0).unicode() == kAlef && word.at(1).unicode() == kLam)
        return word.mid(2);
    return word;
}

bool wordMatches(const QString& textWord, const QString& userWord, bool asBeginning) {
    const QString bare = withoutArticle(userWord);
    for (const qsizetype length : particleLengths(textWord)) {
        const QStringView stem = QStringView(textWord).mid(length);
        for (const QString& wanted : {userWord, bare}) {
            if (asBeginning ? stem.startsWith(wanted) : stem == wanted)
                return true;
        }
    }
    return false;
}

} // namespace

WordList::Parsed WordList::parse(const QString& text) {
    Parsed parsed;
    QSet<QString> seen;
    QString unified = text;
    unified.replace(u'\u060C', u','); // Arabic comma
    unified.replace(u'\r', u'\n');
    for (const QString& line : unified.split(u'\n')) {
        for (const QString& piece : line.split(u',')) {
            const QString typed = piece.trimmed();
            if (typed.isEmpty())
                continue;
            if (typed.size() > kLongestEntry || static_cast<int>(parsed.list.m_entries.size()) >= kMostEntries) {
                parsed.refused.append(typed.left(kLongestEntry));
                continue;
            }
            Entry entry;
            entry.typed = typed;
            entry.lastIsBeginning = typed.endsWith(u'*');
            entry.words = TextFold::words(typed);
            if (entry.words.isEmpty()) {
                parsed.refused.append(typed);
                continue;
            }
            const QString key = entry.words.join(u' ') + (entry.lastIsBeginning ? u"*"_s : QString());
            if (seen.contains(key))
                continue;
            seen.insert(key);
            parsed.list.m_entries.push_back(std::move(entry));
        }
    }
    return parsed;
}

QStringList WordList::entries() const {
    QStringList typed;
    for (const Entry& entry : m_entries)
        typed.append(entry.typed);
    return typed;
}

QString WordList::findIn(const QString& title, const QString& summary) const {
    if (m_entries.empty())
        return {};
    const QStringList titleWords = TextFold::words(title);
    const QStringList summaryWords = TextFold::words(summary);
    for (const Entry& entry : m_entries) {
        if (foundInText(entry, titleWords) || foundInText(entry, summaryWords))
            return entry.typed;
    }
    return {};
}

bool WordList::foundInText(const Entry& entry, const QStringList& textWords) const {
    const qsizetype count = entry.words.size();
    for (qsizetype start = 0; start + count <= textWords.size(); ++start) {
        bool all = true;
        for (qsizetype k = 0; k < count && all; ++k)
            all = wordMatches(textWords.at(start + k), entry.words.at(k), entry.lastIsBeginning && k == count - 1);
        if (all)
            return true;
    }
    return false;
}

} // namespace zavnews
