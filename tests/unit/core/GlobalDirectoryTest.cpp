/*
 * Tests how GlobalDirectory judges and picks the machine-wide data folder. formProblem returns a
 * text naming what is wrong with a candidate path, or an empty string when it is acceptable.
 * choose uses the stored value only when it passes formProblem and names an existing folder;
 * otherwise it falls back to defaultFolder and fills in a refusal. inUse reads the machine setting
 * "GlobalDirectory" through choose and leaves the stored text untouched. defaultFolder takes the
 * all-users data folder, else the first fallback, else nothing.
 */
#include "core/GlobalDirectory.h"

#include "FakeDataFolders.h"
#include "FakeSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

// A path needs only one problem to be refused, and "../\n" expects the control-character problem,
// so control characters are checked before relative and dotted forms. Repeated slashes ("///")
// collapse to the root. Names that merely contain dots ("..hidden", "zav..news") pass. A leading
// space makes a path relative.
TEST(GlobalDirectory, onlyAnAbsoluteCleanPathWithoutControlCharactersNamesTheFolder) {
    const QString ok;
    const QString empty = u"is empty"_s;
    const QString control = u"holds a control character"_s;
    const QString relative = u"is not an absolute path"_s;
    const QString dots = u"has \".\" or \"..\" components"_s;
    const QString root = u"is the file-system root"_s;
    const struct {
        QString value;
        QString problem;
    } cases[] = {
        {u"/srv/zavnews"_s, ok},
        {u"/srv/zavnews/"_s, ok},
        {u"//srv//zavnews"_s, ok},
        {u"/srv/news data"_s, ok},
        {u"/srv/أخبار"_s, ok},
        {u"/srv/..hidden/zav..news"_s, ok},
        {u""_s, empty},
        {u"srv/zavnews"_s, relative},
        {u"./zavnews"_s, relative},
        {u"~/zavnews"_s, relative},
        {u":/zavnews"_s, relative},
        {u"C:\\ProgramData"_s, relative},
        {u" /srv/zavnews"_s, relative},
        {u"/srv/../etc"_s, dots},
        {u"/srv/zavnews/.."_s, dots},
        {u"/srv/./zavnews"_s, dots},
        {u"/.."_s, dots},
        {u"/"_s, root},
        {u"///"_s, root},
        {u"/srv/zav\nnews"_s, control},
        {u"/srv/zavnews\r"_s, control},
        {u"/srv/zav\tnews"_s, control},
        {u"/srv/zav"_s + QChar(0) + u"news"_s, control},
        {u"/srv/zav\x7fnews"_s, control},
        {u"../\n"_s, control},
    };
    // The value is streamed with each failure because several cases share one expected problem.
    for (const auto& c : cases)
        EXPECT_EQ(GlobalDirectory::formProblem(c.value), c.problem) << c.value.toStdString();
}

TEST(GlobalDirectory, aStoredValueIsUsedOnlyWhenItNamesAWritableFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An ordinary file is made so that a path naming something other than a folder can be refused.
    QFile file(dir.filePath(u"file"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    test::FakeDataFolders folders;
    // Each refused case expects this all-users folder, since choose falls back to defaultFolder.
    folders.appData = u"/machine"_s;

    const struct {
        QString stored;
        QString folder;
        bool refused;
    } cases[] = {
        {dir.path(), dir.path(), false},
        {dir.path() + u"//"_s, dir.path(), false}, // cleaned, so the data tree's paths are too
        {dir.filePath(u"missing"_s), u"/machine"_s, true},
        {dir.filePath(u"file"_s), u"/machine"_s, true},
        {dir.path() + u"/../"_s + QDir(dir.path()).dirName(), u"/machine"_s, true},
        {u"relative"_s, u"/machine"_s, true},
        {u""_s, u"/machine"_s, true},
    };
    // The "/../" case names the same folder again, yet it is refused for its dotted component
    // rather than resolved.
    for (const auto& c : cases) {
        const GlobalDirectory::Choice choice = GlobalDirectory::choose(c.stored, folders);
        EXPECT_EQ(choice.folder, c.folder) << c.stored.toStdString();
        EXPECT_EQ(!choice.refusal.isEmpty(), c.refused) << c.stored.toStdString();
    }

    test::FakeSettingsStore settings;
    // A relative stored value is refused in favour of the default, but the setting keeps the
    // user's text.
    settings.machine.insert(u"GlobalDirectory"_s, u"../../etc"_s);
    EXPECT_EQ(GlobalDirectory::inUse(settings, folders), u"/machine"_s);
    EXPECT_EQ(settings.machine.value(u"GlobalDirectory"_s), u"../../etc"_s) << "what the user stored stays";
    settings.machine.insert(u"GlobalDirectory"_s, dir.path());
    EXPECT_EQ(GlobalDirectory::inUse(settings, folders), dir.path());
}

TEST(GlobalDirectory, theDefaultIsTheAllUsersFolderElseTheFirstFallback) {
    test::FakeDataFolders folders;
    folders.appData = u"/machine"_s;
    folders.fallbacks = {u"/first"_s, u"/second"_s};
    EXPECT_EQ(GlobalDirectory::defaultFolder(folders), u"/machine"_s);
    folders.appData.clear();
    EXPECT_EQ(GlobalDirectory::defaultFolder(folders), u"/first"_s);
    folders.fallbacks.clear();
    EXPECT_TRUE(GlobalDirectory::defaultFolder(folders).isEmpty());
    // With neither an all-users folder nor a fallback, a refused value leaves choose with an empty
    // folder.
    EXPECT_TRUE(GlobalDirectory::choose(u"relative"_s, folders).folder.isEmpty());
}
