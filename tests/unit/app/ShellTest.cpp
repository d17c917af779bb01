// What the desktop opener may be handed: server addresses only when they are web addresses, local
// files only when this program wrote them.
#include "platform/DesktopShell.h"
#include "platform/OwnFileCheck.h"
#include "platform/ServerAddress.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zavnews {
namespace {

// Each case pairs an input with the text of the URL it opens as, and an empty text means refused.
// Only http and https with a host pass. The scheme and host are lowercased while the path keeps
// its case, and surrounding blanks are trimmed. A blank or control character inside refuses the
// whole address, whether a tab, a C1 control or a line separator.
TEST(ServerAddress, OnlyAbsoluteWebAddressesWithAHostPass) {
    struct Case {
        QString address;
        QString opened; // empty: refused
    };
    const Case cases[] = {
        {u"http://news.example/item?id=3#top"_s, u"http://news.example/item?id=3#top"_s},
        {u"https://news.example/"_s, u"https://news.example/"_s},
        {u"HTTPS://News.Example/Path"_s, u"https://news.example/Path"_s}, // the scheme in any case
        {u"HtTp://news.example:8080/a"_s, u"http://news.example:8080/a"_s},
        {u"  http://news.example/a \n"_s, u"http://news.example/a"_s}, // blanks around it go
        {u"http://[::1]/a"_s, u"http://[::1]/a"_s},
        {u"file:///etc/passwd"_s, {}},
        {u"FILE:///home/user/photo.png"_s, {}},
        {u"smb://host/share/run.exe"_s, {}},
        {u"sftp://host/x"_s, {}},
        {u"/usr/bin/xterm"_s, {}},     // a bare path
        {u"xterm"_s, {}},              // a word, which would be a file in the current folder
        {u"www.news.example/a"_s, {}}, // no scheme
        {u"//news.example/a"_s, {}},   // scheme-relative
        {u"http:/x"_s, {}},            // no host
        {u"http:x"_s, {}},
        {u"http://"_s, {}},
        {u"https:///etc/passwd"_s, {}},
        {u"javascript:alert(1)"_s, {}},
        {u"data:text/html,<script>x</script>"_s, {}},
        {u"mailto:a@news.example"_s, {}},
        {u"http://news.example/a b"_s, {}},  // a blank inside
        {u"http://news.example/a\tb"_s, {}}, // a control character
        {u"http://news.example/\nfile:///etc/passwd"_s, {}},
        {u"http://news.example/a"_s + QChar(0x9b) + u"b"_s, {}}, // a C1 control
        {u"http://news.exa\u2028mple/"_s, {}},                   // a line separator
        {u"http://news.example/"_s + QString(ServerAddress::kLongest, u'a'), {}},
        {QString(), {}},
        {u"   "_s, {}},
    };
    // accepted() must agree with a non-empty expected URL. The refusal text is streamed only to
    // explain a failing case.
    for (const Case& c : cases) {
        const ServerAddress::Verdict verdict = ServerAddress::check(c.address);
        EXPECT_EQ(verdict.accepted(), !c.opened.isEmpty())
            << c.address.toStdString() << ": " << verdict.refusal.toStdString();
        // A refused verdict's url must print as empty text, so this check holds for refusals too.
        EXPECT_EQ(verdict.url.toString(), c.opened) << c.address.toStdString();
    }
}

// Stands in for xdg-open: Qt hands every URL of a caught scheme here instead of starting a program.
class OpenerStandIn : public QObject {
    Q_OBJECT
public:
    // Once a handler is registered for a scheme, QDesktopServices::openUrl calls handle with the
    // URL instead of starting an external program, so the test sees exactly what reached the
    // opener.
    OpenerStandIn() {
        for (const QString& scheme : kSchemes)
            QDesktopServices::setUrlHandler(scheme, this, "handle");
    }
    // Unregistering every scheme keeps later tests from calling into a destroyed object.
    ~OpenerStandIn() override {
        for (const QString& scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QStringList reached;

public Q_SLOTS:
    // Records url.toString(), which is the form the expectations compare.
    void handle(const QUrl& url) { reached << url.toString(); }

private:
    // The list includes file and the schemes that must be refused, so a refused address that
    // slipped through would be recorded, not lost.
    inline static const QStringList kSchemes{u"http"_s,       u"https"_s, u"file"_s,  u"smb"_s,
                                             u"javascript"_s, u"data"_s,  u"mailto"_s};
};

// Each refused address makes openServerAddress return false and reaches no handler.
TEST(DesktopShell, ServerAddressesOtherThanWebAddressesNeverReachTheOpener) {
    OpenerStandIn opener;
    DesktopShell shell;
    for (const QString& hostile : {u"file:///etc/passwd"_s, u"smb://host/share"_s, u"/usr/bin/xterm"_s, u"xterm"_s,
                                   u"javascript:alert(1)"_s, u"data:text/html,x"_s})
        EXPECT_FALSE(shell.openServerAddress(hostile)) << hostile.toStdString();
    EXPECT_EQ(opener.reached, QStringList{});
    // An accepted address reaches the opener in its normalised form, with the scheme lowercased
    // and query and fragment kept.
    EXPECT_TRUE(shell.openServerAddress(u"HTTPS://news.example/a?b=1#c"_s));
    EXPECT_EQ(opener.reached, QStringList{u"https://news.example/a?b=1#c"_s});
}

// The helper writes a one-byte file, then sets its mode after closing it, so a mode without write
// permission cannot stop the write.
TEST(DesktopShell, OnlyFilesOfOurOwnOpenAsFiles) {
    QTemporaryDir dir;
    const auto file = [&dir](const QString& name, QFile::Permissions mode) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        f.setPermissions(mode);
        return path;
    };
    // ours is readable and writable only by its owner and is not executable. It is the one path
    // the check accepts.
    const QString ours = file(u"zavnews-update.deb"_s, QFile::ReadOwner | QFile::WriteOwner);
    const QString shared = file(u"shared.html"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::WriteOther);
    const QString runnable = file(u"run.deb"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString link = dir.filePath(u"link.deb"_s);
    ASSERT_TRUE(QFile::link(ours, link));
    QDir(dir.path()).mkdir(u"open"_s);
    const QString inOpenFolder = dir.filePath(u"open/page.html"_s);
    QFile::copy(ours, inOpenFolder);
    // The folder's mode is loosened only after the copy into it, making a file that is itself fine
    // sit in a folder that others can write.
    QFile::setPermissions(dir.filePath(u"open"_s),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::WriteOther | QFile::ExeOther);

    // Refused are a file others can write, an executable, a symlink to an accepted file, a file in
    // that open folder, a missing file, a folder, a bare relative name, a file URL and a web
    // address.
    EXPECT_EQ(OwnFileCheck::refusal(ours), QString());
    for (const QString& refused : {shared, runnable, link, inOpenFolder, dir.filePath(u"missing.deb"_s), dir.path(),
                                   u"zavnews-update.deb"_s, u"file://"_s + ours, u"http://news.example/a.deb"_s})
        EXPECT_NE(OwnFileCheck::refusal(refused), QString()) << refused.toStdString();

    OpenerStandIn opener;
    DesktopShell shell;
    // Both refusals return false before anything is handed to the opener.
    EXPECT_FALSE(shell.openLocalFileWeMade(link));
    EXPECT_FALSE(shell.openLocalFileWeMade(u"http://news.example/a.deb"_s));
    EXPECT_EQ(opener.reached, QStringList{});
    // An accepted path is opened as a file URL built with QUrl::fromLocalFile.
    EXPECT_TRUE(shell.openLocalFileWeMade(ours));
    EXPECT_EQ(opener.reached, QStringList{QUrl::fromLocalFile(ours).toString()});
}

} // namespace
} // namespace zavnews

#include "ShellTest.moc"
