#include "TextFold.h"

namespace zavnews::TextFold {

namespace {

// Marks that change how a letter is read, never which word it is: harakat, tanwin, shadda,
// sukun, the small alef above and the other Arabic combining marks, and the tatweel that only
// stretches a line.
bool isArabicMarkOrStretch(char16_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || c == 0x0640; }

char16_t oneArabicSpelling(char16_t c) {
    switch (c) {
    case 0x0622:       // آ
    case 0x0623:       // أ
    case 0x0625:       // إ
    case 0x0671:       // ٱ
        return 0x0627; // ا
    case 0x0649:       // ى
    case 0x06CC:       // ی (Persian keyboards)
        return 0x064A; // ي
    case 0x0629:       // ة
        return 0x0647; // ه
    case 0x06A9:       // ک (Persian keyboards)
        return 0x0643; // ك
    default: return c;
    }
}

} // namespace

QString fold(const QString& text) {
    // Compatibility decomposition splits accented letters from their marks and spells out
    // ligatures and presentation forms (the Arabic ones included); the case folding after it
    // turns ß into ss.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD).toCaseFolded();
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar ch : decomposed) {
        const char16_t c = ch.unicode();
        if (ch.category() == QChar::Mark_NonSpacing || isArabicMarkOrStretch(c))
            continue;
        // Digits of every script as the ones a keyboard types: ٢٠٢٦ is 2026.
        if (ch.category() == QChar::Number_DecimalDigit && ch.digitValue() >= 0) {
            folded.append(QChar(u'0' + ch.digitValue()));
            continue;
        }
        folded.append(QChar(oneArabicSpelling(c)));
    }
    // Qt folds case one code unit at a time, which leaves ß (and its capital) as they are.
    folded.replace(QChar(0x00DF), QStringLiteral("ss"));
    folded.replace(QChar(0x1E9E), QStringLiteral("ss"));
    return folded;
}

QStringList words(const QString& text) {
    const QString folded = fold(text);
    QStringList found;
    qsizetype start = -1;
    qsizetype i = 0;
    while (i <= folded.size()) {
        char32_t code = 0;
        qsizetype width = 1;
        if (i < folded.size()) {
            code = folded.at(i).unicode();
            if (QChar::isHighSurrogate(code) && i + 1 < folded.size() && folded.at(i + 1).isLowSurrogate()) {
                code = QChar::surrogateToUcs4(folded.at(i), folded.at(i + 1));
                width = 2;
            }
        }
        const bool inWord = i < folded.size() && QChar::isLetterOrNumber(code);
        if (inWord && start < 0)
            start = i;
        else if (!inWord && start >= 0) {
            found.append(folded.mid(start, i - start));
            start = -1;
        }
        i += width;
    }
    return found;
}

} // namespace zavnews::TextFold
