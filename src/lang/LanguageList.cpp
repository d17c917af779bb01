/*
 * Reads the language list: read looks for the file "list" and hands its deciphered document to
 * fromDocument. A missing file leaves the default status NotFound; an unreadable document or a
 * count that is not a number in range gives Corrupted; otherwise the status is Read. Entries are
 * taken by position from the children after the count, stopping at the count, the last child or
 * the cap of kMostLanguages.
 */
#include "lang/LanguageList.h"

#include "core/BoundedNumber.h"
#include "feeds/FeedText.h"
#include "feeds/XmlDocument.h"
#include "lang/LanguageFile.h"
#include "platform/Log.h"

#include <QFileInfo>
#include <climits>

using namespace Qt::StringLiterals;

namespace zavnews {

LanguageList LanguageList::read(const OneCrypt& crypt, const QString& languagesDir) {
    const QString path = languagesDir + u"list"_s;
    if (!QFileInfo(path).isFile()) {
        qCInfo(lcLang) << "no language list at" << path;
        // A default list: status NotFound and no entries.
        return {};
    }
    return fromDocument(LanguageFile::read(crypt, path));
}

LanguageList LanguageList::fromDocument(const XmlDocument& document) {
    LanguageList list;
    // Set first so every early return reports Corrupted.
    list.status = Status::Corrupted;
    if (!document.isLoaded())
        return list;
    const XmlNode root = document.documentElement();
    list.countText = FeedText::trimBlanks(root.childText("totallanguages"));
    // Bounded to 0 .. INT_MAX so the int cast cannot overflow; the value is used only once the
    // kind is InRange.
    const NumberReading reading = readBoundedNumber(list.countText, 0, INT_MAX);
    const int count = int(reading.value);
    if (reading.kind != NumberReading::Kind::InRange) {
        qCWarning(lcLang) << "language list: totallanguages" << list.countText << "is not a count";
        return list;
    }
    list.status = Status::Read;
    // One walk over the siblings: a hostile list of millions must cost neither quadratic time nor a
    // menu of millions.
    XmlNode language = root.child(1);
    // Stops at the count or at the last sibling: a count of 3 over two entries gives 2 entries and
    // the warning below.
    for (int i = 1; i <= count && !language.isNull(); ++i, language = language.nextSibling()) {
        // Tested before appending, so at most 100 entries are kept whatever the count says.
        if (list.languages.size() == kMostLanguages) {
            qCWarning(lcLang) << "language list: only the first" << kMostLanguages << "languages are offered";
            break;
        }
        list.languages.append(LanguageEntry{FeedText::trimBlanks(language.childText("file")),
                                            FeedText::trimBlanks(language.childText("caption"))});
    }
    // Also logs when the cap cut a longer list short.
    if (list.languages.size() < count)
        qCWarning(lcLang) << "language list names" << count << "languages but holds" << list.languages.size();
    return list;
}

QString LanguageList::statusWord() const {
    switch (status) {
    // Read maps to the empty word, the same empty status LanguageChoice treats as no problem.
    case Status::Read: return {};
    case Status::NotFound: return u"NotFound"_s;
    case Status::Corrupted: return u"Corrupted"_s;
    }
    // Reached only by a value outside the three enumerators.
    return {};
}

int LanguageList::indexOfFile(const QString& file) const {
    // The first entry with the name wins when names repeat.
    for (int i = 0; i < languages.size(); ++i) {
        if (languages[i].file == file)
            return i;
    }
    return -1;
}

} // namespace zavnews
