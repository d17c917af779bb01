/*
 * Chooses the folder the ticker keeps its files in from a requested absolute path. open creates
 * the folder when asked to and resolves it once to its real path. It then judges every folder
 * above it in problemOfAncestors and the folder itself with FolderSafety::judge. A folder of this
 * user's is used as it stands if this user can write into it. A shared sticky one leads to
 * ownSubfolder, which makes or checks a 0700 subfolder named by ownSubfolderName. Each refusal
 * comes back as text in Choice with an empty folder.
 */
#include "MachineFolder.h"

#include "FolderSafety.h"
#include "SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace zavnews::MachineFolder {

namespace {

// The loop judges path before appending parts[i], so for /var/tmp/x it judges /, /var and
// /var/tmp; the folder itself is left for open to judge.
QString problemOfAncestors(const QString& folder) {
    const QStringList parts = folder.split(u'/', Qt::SkipEmptyParts);
    QString path = u"/"_s;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        struct stat st {};
        // stat follows links, but open passes a canonical path, so no part of it is a link.
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return u"lies in "_s + path + u", which cannot be looked at"_s;
        const FolderSafety::Judgement j = FolderSafety::judge(st.st_uid, st.st_mode, ::geteuid());
        if (j.verdict == FolderSafety::Verdict::Unsafe)
            return u"lies in "_s + path + u", which "_s + j.reason;
        path = (path == u"/"_s ? path : path + u'/') + parts[i];
    }
    return {};
}

Choice ownSubfolder(const QString& shared) {
    const QString sub = shared + u'/' + ownSubfolderName();
    const QByteArray native = QFile::encodeName(sub);
    // An existing entry is accepted here and checked through the descriptor opened below.
    if (::mkdir(native.constData(), SafeFile::kFolderMode) != 0 && errno != EEXIST)
        return {{}, u"cannot make the subfolder "_s + sub + u": "_s + QString::fromLocal8Bit(std::strerror(errno))};
    // O_NOFOLLOW and O_DIRECTORY make open fail on a link or a non-folder, so fstat and fchmod act
    // on the very folder that was checked.
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {{}, u"has a subfolder "_s + sub + u" that is not a plain folder"_s};
    struct stat st {};
    QString refusal;
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid())
        refusal = u"has a subfolder "_s + sub + u" that belongs to another user"_s;
    else if ((st.st_mode & 07777) != SafeFile::kFolderMode && ::fchmod(fd, SafeFile::kFolderMode) != 0)
        refusal = u"has a subfolder "_s + sub + u" whose mode cannot be set to 0700"_s;
    ::close(fd);
    if (!refusal.isEmpty())
        return {{}, refusal};
    return {sub, {}};
}

} // namespace

QString ownSubfolderName() {
    const uid_t uid = ::geteuid();
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // If getpwuid_r fails or finds no entry, the name falls back to the user id.
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name) {
        const QString name = QString::fromLocal8Bit(found->pw_name);
        // The name must read as one plain path component, not starting with a dot; a name holding
        // a space or a slash gives the numeric id instead.
        const bool plain =
            !name.isEmpty() && !name.startsWith(u'.') && std::all_of(name.cbegin(), name.cend(), [](QChar c) {
                return c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.';
            });
        if (plain)
            return name;
    }
    return QString::number(uid);
}

Choice open(const QString& requested, Missing missing) {
    if (!requested.startsWith(u'/'))
        return {{}, u"is not an absolute path"_s};
    // Only Missing::Create makes the folder; with Refuse a missing folder ends in "is not an
    // existing folder".
    if (missing == Missing::Create && !QFileInfo(requested).exists()) {
        if (const QString problem = SafeFile::makeFolders(requested); !problem.isEmpty())
            return {{}, u"cannot be made: "_s + problem};
    }
    // Links are resolved once here; the checks and every later use see the same real folder.
    const QString folder = QFileInfo(requested).canonicalFilePath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {{}, u"is not an existing folder"_s};
    if (folder == u"/"_s)
        return {{}, u"is the file-system root"_s};
    if (const QString problem = problemOfAncestors(folder); !problem.isEmpty())
        return {{}, problem};
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return {{}, u"cannot be looked at"_s};
    const FolderSafety::Judgement j = FolderSafety::judge(st.st_uid, st.st_mode, ::geteuid());
    switch (j.verdict) {
    case FolderSafety::Verdict::Own:
        // Write and search permission are both needed to create files inside the folder.
        if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
            return {{}, u"cannot be written by this user"_s};
        return {folder, {}};
    case FolderSafety::Verdict::SharedSticky: return ownSubfolder(folder);
    case FolderSafety::Verdict::Unsafe: break;
    }
    return {{}, j.reason};
}

} // namespace zavnews::MachineFolder
