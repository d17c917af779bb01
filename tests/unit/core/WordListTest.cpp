// Alert and mute words against headlines: folding of case and diacritics in English and Arabic,
// whole words, beginnings, phrases, Arabic particles, and the bounds of a user's list.
#include "core/WordList.h"

#include "core/TextFold.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zavnews {
namespace {

// Each input must fold to exactly the text given. Folding lowers case, drops marks, breaks up
// ligatures and presentation forms, unifies Arabic letter variants, and turns Arabic-Indic and
// Persian digits into ASCII digits. The length can change: ß becomes ss, so the 6 characters of
// "Straße" fold to the 7 of "strasse".
TEST(TextFold, spellingsOfOneWordFoldToOneForm) {
    const struct {
        QString written, folded;
    } cases[] = {
        {u"Café RÉSUMÉ"_s, u"cafe resume"_s},
        {u"Straße STRASSE"_s, u"strasse strasse"_s},
        {u"\uFB01nance"_s, u"finance"_s},      // the fi ligature
        {u"Ærø naïve"_s, u"ærø naive"_s},      // letters of their own stay themselves
        {u"مَدْرَسَةٌ"_s, u"مدرسه"_s},              // harakat dropped, ta marbuta as ha
        {u"الانتخـــابات"_s, u"الانتخابات"_s}, // tatweel
        {u"أحمد إبراهيم آمال ٱلله"_s, u"احمد ابراهيم امال الله"_s},
        {u"مستشفى"_s, u"مستشفي"_s},
        {u"\uFEFB"_s, u"لا"_s}, // a presentation form (lam-alef ligature)
        {u"کتاب ایران"_s, u"كتاب ايران"_s},
        {u"٢٠٢٦ ۱۹"_s, u"2026 19"_s}, // Arabic-Indic and Persian digits
    };
    // qPrintable puts the unfolded input into the failure message, so it names the case that
    // broke.
    for (const auto& c : cases)
        EXPECT_EQ(TextFold::fold(c.written), c.folded) << qPrintable(c.written);
}

// Words are cut wherever a character is neither a letter nor a digit, and they come out folded.
// The letter outside the basic plane joins the BC after it as one word, so a surrogate pair counts
// as one character. The emoji between stock and up separates words just as punctuation does.
// Markup is not stripped, and a null string gives an empty list.
TEST(TextFold, wordsAreRunsOfLettersAndDigitsWhateverSeparatesThem) {
    const struct {
        QString text;
        QStringList words;
    } cases[] = {
        {u"Rain, rain; go-away!"_s, {u"rain"_s, u"rain"_s, u"go"_s, u"away"_s}},
        {u"  COVID-19\tin 2026 "_s, {u"covid"_s, u"19"_s, u"in"_s, u"2026"_s}},
        {u"عاجل: الانتخابات، اليوم"_s, {u"عاجل"_s, u"الانتخابات"_s, u"اليوم"_s}},
        {u"stock \U0001F4C8 up"_s, {u"stock"_s, u"up"_s}}, // a symbol outside the first plane
        {u"\U0001D400BC"_s, {u"abc"_s}},                   // a letter outside it
        {u"<b>&amp;</b>"_s, {u"b"_s, u"amp"_s, u"b"_s}},
        {QString(), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextFold::words(c.text), c.words) << qPrintable(c.text);
}

// findIn returns the entry as the user typed it (café, not cafe), or an empty string when nothing
// matches. A trailing star asks only for a word beginning. A phrase must be consecutive words
// inside one field, so the title and the summary are searched apart. Entries are tried in list
// order: "gold, rain" against "rain and gold" gives gold, even though rain comes first in the
// title. Arabic particles are looked through only in Arabic words, and short stems such as له are
// not found inside الله.
TEST(WordList, findsWholeWordsBeginningsAndPhrasesWithoutRegardToCaseOrMarks) {
    const struct {
        const char* what;
        QString list, title, summary, found;
    } cases[] = {
        {"whole word", u"rain"_s, u"Heavy RAIN tonight"_s, {}, u"rain"_s},
        {"not inside another word", u"rain"_s, u"Train strike; rainbow seen"_s, {}, {}},
        {"not a word's beginning", u"war"_s, u"Warning: warm weather"_s, {}, {}},
        {"a star asks for beginnings", u"elect*"_s, u"Electoral roll"_s, {}, u"elect*"_s},
        {"a star only at the start of a word", u"elect*"_s, u"Preelection polls"_s, {}, {}},
        {"accents either side", u"resume"_s, u"Talks résumé"_s, {}, u"resume"_s},
        {"accent typed, none written", u"café"_s, u"Cafe owners"_s, {}, u"café"_s},
        {"sharp s", u"strasse"_s, u"Große Straße gesperrt"_s, {}, u"strasse"_s},
        {"in the summary", u"flood"_s, u"Weather"_s, u"Flood warning issued"_s, u"flood"_s},
        {"phrase in order", u"climate change"_s, u"Climate-change summit"_s, {}, u"climate change"_s},
        {"phrase not across title and summary", u"climate change"_s, u"Climate"_s, u"change"_s, {}},
        {"phrase not out of order", u"climate change"_s, u"Change the climate"_s, {}, {}},
        {"first matching entry", u"gold, rain"_s, u"rain and gold"_s, {}, u"gold"_s},
        {"arabic with harakat and tatweel", u"انتخابات"_s, u"اِنتِخـابات"_s, {}, u"انتخابات"_s},
        {"arabic article written on", u"انتخابات"_s, u"نتائج الانتخابات"_s, {}, u"انتخابات"_s},
        {"arabic conjunction, preposition, article", u"انتخابات"_s, u"وبالانتخابات"_s, {}, u"انتخابات"_s},
        {"arabic li with the article", u"انتخابات"_s, u"للانتخابات"_s, {}, u"انتخابات"_s},
        {"arabic word typed with its article", u"الانتخابات"_s, u"انتخابات مبكرة"_s, {}, u"الانتخابات"_s},
        {"arabic alef forms", u"اسرائيل"_s, u"إسرائيل"_s, {}, u"اسرائيل"_s},
        {"arabic ta marbuta written as ha", u"غزة"_s, u"في غزه"_s, {}, u"غزة"_s},
        {"arabic alef maksura", u"مستشفى"_s, u"المستشفي"_s, {}, u"مستشفى"_s},
        {"arabic not inside another word", u"سلم"_s, u"اسلمت"_s, {}, {}},
        {"arabic short stems stay whole", u"له"_s, u"الله"_s, {}, {}},
        {"particles only in arabic", u"ear"_s, u"Wear"_s, {}, {}},
        {"arabic beginning behind particles", u"انتخاب*"_s, u"والانتخابية"_s, {}, u"انتخاب*"_s},
    };
    for (const auto& c : cases) {
        // Refused entries play no part here; only the kept list is searched.
        const WordList::Parsed parsed = WordList::parse(c.list);
        EXPECT_EQ(parsed.list.findIn(c.title, c.summary), c.found) << c.what;
    }
}

// parse splits on newlines (LF or CRLF) and on commas, the Arabic comma included. It trims each
// piece and drops empty pieces without refusing them. Duplicates are judged after folding and the
// first spelling is kept, so Rain, rain and RAÍN leave only Rain; rain* stays apart because the
// star makes it a different entry. An entry with no letters is refused, and a too-long entry is
// refused cut to its first kLongestEntry characters.
TEST(WordList, aUsersListIsSplitTrimmedDeduplicatedAndBounded) {
    // One character over the limit.
    const QString tooLong(WordList::kLongestEntry + 1, u'x');
    const struct {
        const char* what;
        QString text;
        QStringList kept, refused;
    } cases[] = {
        {"lines and commas",
         u" rain ,flood\n\nstorm\r\nواشنطن، غزة "_s,
         {u"rain"_s, u"flood"_s, u"storm"_s, u"واشنطن"_s, u"غزة"_s},
         {}},
        {"repeats in another case or spelling", u"Rain\nrain\nRAÍN\nrain*"_s, {u"Rain"_s, u"rain*"_s}, {}},
        {"no letters: a lone star would find everything", u"*\n!!\nok"_s, {u"ok"_s}, {u"*"_s, u"!!"_s}},
        {"too long", tooLong + u",short"_s, {u"short"_s}, {tooLong.left(WordList::kLongestEntry)}},
        {"empty", u"\n , ,\n"_s, {}, {}},
    };
    for (const auto& c : cases) {
        const WordList::Parsed parsed = WordList::parse(c.text);
        EXPECT_EQ(parsed.list.entries(), c.kept) << c.what;
        EXPECT_EQ(parsed.refused, c.refused) << c.what;
    }
    // This builds one entry more than allowed. The first kMostEntries are kept in their order, and
    // only the last one is refused.
    QStringList many;
    for (int i = 0; i <= WordList::kMostEntries; ++i)
        many.append(u"w%1"_s.arg(i));
    const WordList::Parsed parsed = WordList::parse(many.join(u'\n'));
    EXPECT_EQ(parsed.list.entries(), many.mid(0, WordList::kMostEntries));
    EXPECT_EQ(parsed.refused, many.mid(WordList::kMostEntries));
    EXPECT_FALSE(WordList().matches(u"anything"_s)) << "an empty list finds nothing";
}

} // namespace
} // namespace zavnews
