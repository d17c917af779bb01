// Removing and renaming inside the ticker's own folders: only this user's regular files go, nothing
// through a link (at the folder or at an entry), nothing in a folder others can write, no name that
// is a path.
#include "platform/FolderFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// The ASSERT only returns from this helper, so a failed open is reported but the test goes on.
void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An unreadable or missing file reads as an empty array.
QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every entry ending in .x (two files, a link to a file outside, and a subfolder) is a candidate,
// so only the entry's kind decides what may be removed or renamed.
class FolderFilesTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        m_own = m_root.path() + u"/own"_s;
        ASSERT_TRUE(QDir().mkdir(m_own));
        // Owner-only rights, because a folder others can write is refused, as the next test shows.
        ASSERT_TRUE(QFile::setPermissions(m_own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        m_outside = m_root.path() + u"/outside.x"_s;
        put(m_outside, "outside");
        put(m_own + u"/a.x"_s, "a");
        put(m_own + u"/b.x"_s, "b");
        put(m_own + u"/keep.txt"_s, "keep");
        ASSERT_TRUE(QFile::link(m_outside, m_own + u"/link.x"_s));
        ASSERT_TRUE(QDir(m_own).mkdir(u"sub.x"_s));
    }
    static bool endsInX(const QString& name) { return name.endsWith(u".x"_s); }

    QTemporaryDir m_root;
    QString m_own;
    QString m_outside;
};

// Of the four .x entries only the two regular files go. The link's target keeps its content, and a
// missing folder counts as nothing to do, not a problem.
TEST_F(FolderFilesTest, removesOnlyTheRegularFilesChosen) {
    const FolderFiles::Outcome out = FolderFiles::removeIf(m_own + u"/"_s, &endsInX);
    EXPECT_TRUE(out.problem.isEmpty()) << out.problem.toStdString();
    EXPECT_EQ(out.removed, 2);
    EXPECT_FALSE(QFileInfo::exists(m_own + u"/a.x"_s));
    EXPECT_FALSE(QFileInfo::exists(m_own + u"/b.x"_s));
    EXPECT_TRUE(QFileInfo(m_own + u"/keep.txt"_s).isFile());
    EXPECT_TRUE(QFileInfo(m_own + u"/link.x"_s).isSymLink());
    EXPECT_EQ(contentOf(m_outside), "outside");
    EXPECT_TRUE(QFileInfo(m_own + u"/sub.x"_s).isDir());
    EXPECT_TRUE(FolderFiles::removeIf(m_root.path() + u"/missing/"_s, &endsInX).problem.isEmpty());
}

TEST_F(FolderFilesTest, refusesALinkedOrSharedFolder) {
    const QString linked = m_root.path() + u"/linked"_s;
    ASSERT_TRUE(QFile::link(m_own, linked));
    const QString shared = m_root.path() + u"/shared"_s;
    ASSERT_TRUE(QDir().mkdir(shared));
    put(shared + u"/a.x"_s, "a");
    ASSERT_TRUE(QFile::setPermissions(shared, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::WriteOther | QFile::ReadOther | QFile::ExeOther));
    // A linked folder is refused however many trailing slashes it has, and a world-writable one is
    // refused too; both removeIf and rename report a problem and leave files in place.
    for (const QString& folder : {linked, linked + u"/"_s, linked + u"//"_s, shared + u"/"_s}) {
        SCOPED_TRACE(folder.toStdString());
        const FolderFiles::Outcome out = FolderFiles::removeIf(folder, &endsInX);
        EXPECT_EQ(out.removed, 0);
        EXPECT_FALSE(out.problem.isEmpty());
        EXPECT_FALSE(FolderFiles::rename(folder, u"a.x"_s, u"c.x"_s).isEmpty());
    }
    EXPECT_TRUE(QFileInfo::exists(m_own + u"/a.x"_s));
    EXPECT_TRUE(QFileInfo::exists(shared + u"/a.x"_s));
}

TEST_F(FolderFilesTest, renamesARegularFileAndNothingElse) {
    const struct {
        const char* what;
        QString from, to;
        bool done;
    } cases[] = {
        {"a file, over another", u"a.x"_s, u"b.x"_s, true},
        {"a link", u"link.x"_s, u"c.x"_s, false},
        {"a folder", u"sub.x"_s, u"c.x"_s, false},
        {"a path as the source", u"../outside.x"_s, u"c.x"_s, false},
        {"a path as the target", u"keep.txt"_s, u"../taken.x"_s, false},
        {"the folder itself", u"."_s, u"c.x"_s, false},
        {"missing", u"none.x"_s, u"c.x"_s, false},
    };
    // Rows run in order: the first moves a.x over b.x, so the final checks expect b.x to hold "a"
    // and no c.x anywhere.
    for (const auto& c : cases)
        EXPECT_EQ(FolderFiles::rename(m_own, c.from, c.to).isEmpty(), c.done) << c.what;
    EXPECT_EQ(contentOf(m_own + u"/b.x"_s), "a");
    EXPECT_FALSE(QFileInfo::exists(m_own + u"/a.x"_s));
    EXPECT_FALSE(QFileInfo::exists(m_own + u"/c.x"_s));
    // A target naming the parent folder must not create a file there.
    EXPECT_FALSE(QFileInfo::exists(m_root.path() + u"/taken.x"_s));
    EXPECT_EQ(contentOf(m_outside), "outside");
}

} // namespace
