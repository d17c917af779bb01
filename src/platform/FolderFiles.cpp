/*
 * Removes or renames files inside one folder. The folder is opened once with O_NOFOLLOW, vetted by
 * fstat on that descriptor, and then addressed only through *at() calls on it. openOwnFolder opens
 * and vets the folder, while isPlainName and isOwnRegularFile gate each name before anything is
 * removed or renamed.
 */
#include "FolderFiles.h"

#include "FolderSafety.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace zavnews::FolderFiles {

namespace {

QString lastError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The folder opened for *at() calls, once it is known to be this user's alone; -1 and why not.
int openOwnFolder(const QString& folder, QString* problem) {
    // A trailing "/" would have the last component resolved, link or not: O_NOFOLLOW sees it bare.
    QByteArray path = QFile::encodeName(folder);
    // For example, "/home/u/data//" becomes "/home/u/data", while "/" stays as it is because a
    // size of 1 stops the loop.
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // A missing folder leaves problem empty, which callers read as nothing to do.
        if (errno != ENOENT)
            *problem = u"cannot open the folder: %1"_s.arg(lastError());
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        *problem = u"cannot look at the folder: %1"_s.arg(lastError());
        ::close(fd);
        return -1;
    }
    const uid_t euid = ::geteuid();
    const FolderSafety::Judgement judgement = FolderSafety::judge(st.st_uid, st.st_mode, euid);
    // judge() also returns Own for a root-owned folder, so this extra uid test limits the result
    // to folders of the effective user.
    if (st.st_uid != euid || judgement.verdict != FolderSafety::Verdict::Own) {
        *problem = judgement.reason.isEmpty() ? u"is not this user's own folder"_s : judgement.reason;
        ::close(fd);
        return -1;
    }
    return fd;
}

bool isPlainName(const QString& name) {
    return !name.isEmpty() && name != u"."_s && name != u".."_s && !name.contains(u'/') && !name.contains(QChar(0));
}

bool isOwnRegularFile(int folderFd, const QByteArray& name) {
    struct stat st {};
    // With AT_SYMLINK_NOFOLLOW, a link to a file is seen as a link, fails S_ISREG, and is never
    // removed or renamed.
    return ::fstatat(folderFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
           st.st_uid == ::geteuid();
}

} // namespace

Outcome removeIf(const QString& folder, const std::function<bool(const QString& name)>& wanted) {
    Outcome out;
    const int fd = openOwnFolder(folder, &out.problem);
    if (fd < 0)
        return out;
    // The listing gets a descriptor of its own: closedir() closes it.
    const int listFd = ::dup(fd);
    DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!dir) {
        out.problem = u"cannot list the folder: %1"_s.arg(lastError());
        if (listFd >= 0)
            ::close(listFd);
        ::close(fd);
        return out;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        const QString text = QFile::decodeName(name);
        // wanted is only asked about plain names, and a null function means nothing is removed.
        if (!isPlainName(text) || !wanted || !wanted(text) || !isOwnRegularFile(fd, name))
            continue;
        // A failed unlink does not stop the loop. Later files are still tried, and only the first
        // failure is reported.
        if (::unlinkat(fd, name.constData(), 0) == 0)
            ++out.removed;
        else if (out.problem.isEmpty())
            out.problem = u"cannot remove %1: %2"_s.arg(text, lastError());
    }
    ::closedir(dir);
    ::close(fd);
    return out;
}

QString rename(const QString& folder, const QString& from, const QString& to) {
    if (!isPlainName(from) || !isPlainName(to))
        return u"not a plain file name"_s;
    QString problem;
    const int fd = openOwnFolder(folder, &problem);
    if (fd < 0)
        return problem.isEmpty() ? u"no such folder"_s : problem;
    const QByteArray fromName = QFile::encodeName(from);
    const QByteArray toName = QFile::encodeName(to);
    // Only the source name is checked against ownership. renameat then replaces any existing entry
    // named to in one step.
    if (!isOwnRegularFile(fd, fromName))
        problem = u"%1 is not a file of this user"_s.arg(from);
    else if (::renameat(fd, fromName.constData(), fd, toName.constData()) != 0)
        problem = u"cannot rename %1: %2"_s.arg(from, lastError());
    ::close(fd);
    return problem;
}

} // namespace zavnews::FolderFiles
