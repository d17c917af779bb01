/*
 * Tests reading the enciphered language files and the language list. Labels are loaded from a
 * file's document, and some of them are also copied into the user settings. The layout direction
 * comes from the label texts. The list offers a number of entries set by totallanguages. Files
 * that are missing, unreadable or too large are reported through a status, and no decrypted copy
 * may stay behind.
 */
#include "LanguageFixture.h"
#include "feeds/XmlDocument.h"
#include "lang/LabelDirection.h"
#include "lang/Labels.h"
#include "lang/LanguageFile.h"
#include "lang/LanguageList.h"

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// Adds nothing to the shared fixture.
class LanguageFiles : public test::LanguageFolder {};

TEST_F(LanguageFiles, everyKeyIsReadTrimmedAndAMissingKeyIsEmptyNotEnglish) {
    // Every label is stored as "fr:<key>" padded with spaces and a newline, and "closing" is left
    // out.
    storeLabels(u"french"_s, "fr", {"closing"});
    const XmlDocument document = LanguageFile::read(crypt, dir() + u"french"_s);
    ASSERT_TRUE(document.isLoaded());
    Labels labels;
    // Defaults are loaded first, so the empty "closing" shows that a key missing from the file
    // clears the label instead of keeping the default.
    labels.loadDefaults(settings, {});
    labels.loadFromDocument(document, settings);
    for (const LabelDefinition& label : kLabelDefinitions) {
        // Label keys are string views, so they are copied into a QString with an explicit length.
        const QString key = QString::fromUtf8(label.key.data(), qsizetype(label.key.size()));
        if (key == u"closing"_s)
            EXPECT_EQ(labels.text(key), QString());
        else
            EXPECT_EQ(labels.text(key), u"fr:"_s + key);
    }
    // Loading also writes these three messages to the user settings, taken from the file's own
    // labels.
    EXPECT_EQ(settings.user.value(u"MsgAlreadyRunning"_s), u"fr:already-running"_s);
    EXPECT_EQ(settings.user.value(u"MsgLangFileNotExist"_s), u"fr:lang-file-not-exist"_s);
    EXPECT_EQ(settings.user.value(u"MsgLangFileCorrupt"_s), u"fr:lang-file-corrupt"_s);
    EXPECT_TRUE(plainCopies().isEmpty());
}

TEST_F(LanguageFiles, theShippedFilesHoldEveryKeyAndArabicReadsRightToLeft) {
    for (const QString& name : {u"english"_s, u"arabic"_s}) {
        // Reads the plain XML sources of the shipped files, not enciphered copies.
        QFile source(QStringLiteral(ZAVNEWS_DATA_SOURCES) + u"/languages/"_s + name + u".xml"_s);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const XmlDocument document = XmlDocument::parse(source.readAll());
        ASSERT_TRUE(document.isLoaded()) << name.toStdString();
        for (const LabelDefinition& label : kLabelDefinitions) {
            const std::string key(label.key);
            // indexOf on the root element must find each defined key, so a label added to
            // kLabelDefinitions without an entry in both files fails here.
            EXPECT_GE(document.documentElement().indexOf(key.c_str()), 0) << name.toStdString() << " " << key;
        }
        // The splash caption key is checked as well, because it is not among the label
        // definitions.
        EXPECT_GE(document.documentElement().indexOf("starting-quarranews-in"), 0) << name.toStdString();
        Labels labels;
        labels.loadFromDocument(document, settings);
        // The shipped Arabic texts must turn the layout right to left, and the English ones left
        // to right.
        EXPECT_EQ(labelDirection(labels), name == u"arabic"_s ? Qt::RightToLeft : Qt::LeftToRight);
    }
}

TEST_F(LanguageFiles, directionComesFromTheFirstStrongCharacterOfTheLabels) {
    struct Case {
        QString settings;
        QString close;
        Qt::LayoutDirection expected;
    };
    // The first label with a strong character decides. Digits are passed over, an empty label
    // gives way to the next one, and with none at all the result is left to right.
    const Case cases[] = {
        {u"Settings"_s, u"Close"_s, Qt::LeftToRight},
        {u"الإعدادات"_s, u"إغلاق"_s, Qt::RightToLeft},
        {u"הגדרות"_s, u"סגור"_s, Qt::RightToLeft},
        {u"123 الإعدادات"_s, u"Close"_s, Qt::RightToLeft}, // digits are weak
        {QString(), u"إغلاق"_s, Qt::RightToLeft},          // an empty label does not decide
        {QString(), QString(), Qt::LeftToRight},
    };
    for (const Case& c : cases) {
        Labels labels;
        labels.set(u"settings"_s, c.settings);
        labels.set(u"close"_s, c.close);
        EXPECT_EQ(labelDirection(labels), c.expected) << c.settings.toStdString() << " / " << c.close.toStdString();
    }
}

// Positions count, not element names: entries named one, two, x and four are taken in document
// order.
TEST_F(LanguageFiles, theListOffersThePositionsThatTotallanguagesCounts) {
    struct Case {
        const char* name;
        QByteArray body;
        LanguageList::Status status;
        QStringList files;
    };
    const QByteArray three = "<one><caption> One </caption><file> f1 </file></one>"
                             "<two><caption>Two</caption><file>f2</file></two>"
                             "<x><caption>Three</caption><file>f3</file></x>"
                             "<four><caption>Four</caption><file>f4</file></four>";
    // A padded " 3 " takes the first three of four entries. Zero gives none, and 9 gives all four
    // there are. An empty count, a missing one, a non-number or a negative value makes the whole
    // list Corrupted with no entries.
    const Case cases[] = {
        {"three of four",
         "<totallanguages> 3 </totallanguages>" + three,
         LanguageList::Status::Read,
         {u"f1"_s, u"f2"_s, u"f3"_s}},
        {"zero", "<totallanguages>0</totallanguages>" + three, LanguageList::Status::Read, {}},
        {"count past the end",
         "<totallanguages>9</totallanguages>" + three,
         LanguageList::Status::Read,
         {u"f1"_s, u"f2"_s, u"f3"_s, u"f4"_s}},
        {"empty count", "<totallanguages></totallanguages>" + three, LanguageList::Status::Corrupted, {}},
        {"no count", three, LanguageList::Status::Corrupted, {}},
        {"not a number", "<totallanguages>two</totallanguages>" + three, LanguageList::Status::Corrupted, {}},
        {"negative", "<totallanguages>-1</totallanguages>" + three, LanguageList::Status::Corrupted, {}},
    };
    // Each case stores the list again over the previous one.
    for (const Case& c : cases) {
        storeList(c.body);
        const LanguageList list = LanguageList::read(crypt, dir());
        EXPECT_EQ(list.status, c.status) << c.name;
        QStringList files;
        for (const LanguageEntry& entry : list.languages)
            files << entry.file;
        EXPECT_EQ(files, c.files) << c.name;
    }
    storeList("<totallanguages>1</totallanguages>" + three);
    // Captions are trimmed as file names are: " One " becomes "One".
    EXPECT_EQ(LanguageList::read(crypt, dir()).languages.value(0).caption, u"One"_s);
    // A hostile list of 20,000 languages is read in one walk and offers only the first hundred.
    const QByteArray language = "<l><caption>c</caption><file>f</file></l>";
    storeList("<totallanguages>20000</totallanguages>" + language.repeated(20000));
    EXPECT_EQ(LanguageList::read(crypt, dir()).languages.size(), LanguageList::kMostLanguages);
    // One of 200,000 is larger than any language file may be: refused unread, as unreadable.
    storeList("<totallanguages>200000</totallanguages>" + language.repeated(200000));
    // The file is refused for its size, so no entry is offered at all.
    const LanguageList huge = LanguageList::read(crypt, dir());
    EXPECT_EQ(huge.status, LanguageList::Status::Corrupted);
    EXPECT_TRUE(huge.languages.isEmpty());
    EXPECT_TRUE(plainCopies().isEmpty());
}

TEST_F(LanguageFiles, aMissingOrUnreadableListIsToldApart) {
    // statusWord gives the text form of the status: NotFound for a missing list.
    EXPECT_EQ(LanguageList::read(crypt, dir()).statusWord(), u"NotFound"_s);
    storeGarbage(u"list"_s);
    EXPECT_EQ(LanguageList::read(crypt, dir()).statusWord(), u"Corrupted"_s);
    // A file that deciphers but holds malformed XML also counts as Corrupted.
    store("<languages><totallanguages>1</totallanguages><unclosed></languages>", u"list"_s);
    EXPECT_EQ(LanguageList::read(crypt, dir()).statusWord(), u"Corrupted"_s);
    EXPECT_TRUE(plainCopies().isEmpty());
}

TEST_F(LanguageFiles, onlyAPlainFileNameInTheFolderCountsAsALanguageFile) {
    storeLabels(u"english"_s, "en");
    QDir(dir()).mkdir(u"folder"_s);
    EXPECT_TRUE(LanguageFile::exists(dir(), u"english"_s));
    // An empty name, a folder, a path leaving the folder, a missing file and ".." are all
    // rejected. Only a plain file directly in the folder counts.
    for (const QString& name : {QString(), u"folder"_s, u"../english"_s, u"missing"_s, u".."_s})
        EXPECT_FALSE(LanguageFile::exists(dir(), name)) << name.toStdString();
}

} // namespace
