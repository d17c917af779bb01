#include "SafeFile.h"

#include "FolderSafety.h"
#include "Log.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace zavnews::SafeFile {

namespace {

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now; false when the close reports a failed write.
    bool reset() {
        const bool ok = m_fd < 0 || ::close(m_fd) == 0;
        m_fd = -1;
        return ok;
    }

private:
    int m_fd;
};

QString systemError(const QString& what) { return what + u": "_s + QString::fromLocal8Bit(std::strerror(errno)); }

// A folder files are written into must be this user's, or root's without others' write access
// (or sticky, like /tmp). Writes themselves never follow a link, so the mode of the user's own
// folder (group-writable under a umask of 002) is no reason to refuse it.
QString folderProblem(const struct stat& st) {
    if (!S_ISDIR(st.st_mode))
        return u"is not a folder"_s;
    const uid_t euid = ::geteuid();
    if (st.st_uid == euid)
        return {};
    const FolderSafety::Judgement judgement = FolderSafety::judge(st.st_uid, st.st_mode, euid);
    return judgement.verdict == FolderSafety::Verdict::Unsafe ? judgement.reason : QString();
}

QString refuse(const QString& path, const QString& why) {
    qCWarning(lcPlatform) << "refusing to write" << path << "because it" << qUtf8Printable(why);
    return why;
}

// Opens the folder a file is written into. A link in its place is followed only when this user (or
// root) made it: a link another user planted is never a way in.
QString openFolder(const QString& folder, Descriptor& out) {
    const QByteArray native = QFile::encodeName(folder);
    struct stat link {};
    if (::lstat(native.constData(), &link) != 0)
        return systemError(u"cannot look at the folder"_s);
    if (S_ISLNK(link.st_mode) && link.st_uid != ::geteuid() && link.st_uid != 0)
        return refuse(folder, u"is a link made by another user"_s);
    // A folder that was no link a moment ago must not have become one.
    const int follow = S_ISLNK(link.st_mode) ? 0 : O_NOFOLLOW;
    Descriptor fd(::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | follow));
    if (!fd.valid())
        return systemError(u"cannot open the folder"_s);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return systemError(u"cannot look at the folder"_s);
    if (const QString problem = folderProblem(st); !problem.isEmpty())
        return refuse(folder, u"lies in a folder that "_s + problem);
    out = std::move(fd);
    return {};
}

bool writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}

// Where renameat2 cannot refuse to replace (a file system without it), a hard link can.
int renameKeeping(int dirfd, const char* from, const char* to) {
    if (::renameat2(dirfd, from, dirfd, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    if (::linkat(dirfd, from, dirfd, to, 0) != 0)
        return -1;
    ::unlinkat(dirfd, from, 0);
    return 0;
}

// Writes, flushes to disk and sets the mode; empty on success.
QString fill(int fd, const QByteArray& bytes, mode_t mode) {
    if (!writeAll(fd, bytes))
        return systemError(u"cannot write"_s);
    if (::fsync(fd) != 0)
        return systemError(u"cannot flush to disk"_s);
    if (::fchmod(fd, mode) != 0)
        return systemError(u"cannot set the mode"_s);
    return {};
}

// A temporary name carries a short digest of the name it stands in for, so that the next write of
// the same file clears what a process killed between naming and renaming left behind.
QByteArray temporaryPrefix(const QByteArray& name) {
    return ".zavnews-" + QCryptographicHash::hash(name, QCryptographicHash::Sha1).toHex().left(8) + '-';
}

QByteArray temporaryName(const QByteArray& name) {
    return temporaryPrefix(name) + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + ".part";
}

// Leftovers of earlier writes of the same file. A write of it that another process of this user has
// under way at this moment loses its temporary file and fails whole, leaving the old file.
void clearLeftovers(int dirfd, const QByteArray& name) {
    const int fd = ::openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR* folder = ::fdopendir(fd);
    if (!folder) {
        ::close(fd);
        return;
    }
    const QByteArray prefix = temporaryPrefix(name);
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArray entryName(entry->d_name);
        if (entryName.startsWith(prefix) && entryName.endsWith(".part"))
            ::unlinkat(dirfd, entry->d_name, 0);
    }
    ::closedir(folder);
}

QString placeError(const char* what) {
    return errno == EEXIST ? u"is there already"_s : systemError(QString::fromLatin1(what));
}

// The file opened with O_TMPFILE gets a name only once it is whole. nullopt when the name cannot be
// given through /proc (not mounted): the caller writes a named temporary file instead.
std::optional<QString> placeAnonymous(int dirfd, Descriptor& file, const QByteArray& name, const QByteArray& bytes,
                                      mode_t mode, Existing existing) {
    if (QString problem = fill(file.get(), bytes, mode); !problem.isEmpty())
        return problem;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(file.get());
    const auto link = [&](const QByteArray& as) {
        return ::linkat(AT_FDCWD, self.constData(), dirfd, as.constData(), AT_SYMLINK_FOLLOW) == 0;
    };
    if (existing == Existing::Keep) {
        // linkat never replaces anything, a dangling link included.
        if (link(name))
            return file.reset() ? QString() : systemError(u"cannot close"_s);
        return errno == ENOENT ? std::nullopt : std::optional(placeError("cannot name the file"));
    }
    QByteArray temp;
    bool linked = false;
    for (int attempt = 0; attempt < 16 && !linked; ++attempt) {
        temp = temporaryName(name);
        linked = link(temp);
        if (!linked && errno != EEXIST)
            return errno == ENOENT ? std::nullopt : std::optional(systemError(u"cannot name the file"_s));
    }
    if (!linked)
        return u"cannot find a free temporary name"_s;
    if (::renameat(dirfd, temp.constData(), dirfd, name.constData()) != 0) {
        const QString problem = systemError(u"cannot rename into place"_s);
        ::unlinkat(dirfd, temp.constData(), 0);
        return problem;
    }
    return file.reset() ? QString() : systemError(u"cannot close"_s);
}

// A named temporary file (O_CREAT | O_EXCL | O_NOFOLLOW) renamed into place.
QString placeNamed(int dirfd, const QByteArray& name, const QByteArray& bytes, mode_t mode, Existing existing) {
    QByteArray temp;
    Descriptor out;
    for (int attempt = 0; attempt < 16 && !out.valid(); ++attempt) {
        temp = temporaryName(name);
        out = Descriptor(
            ::openat(dirfd, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode));
        if (!out.valid() && errno != EEXIST)
            return systemError(u"cannot create a file in the folder"_s);
    }
    if (!out.valid())
        return u"cannot find a free temporary name"_s;
    QString problem = fill(out.get(), bytes, mode);
    if (problem.isEmpty() && !out.reset())
        problem = systemError(u"cannot close"_s);
    if (problem.isEmpty()) {
        const int renamed = existing == Existing::Keep ? renameKeeping(dirfd, temp.constData(), name.constData())
                                                       : ::renameat(dirfd, temp.constData(), dirfd, name.constData());
        if (renamed != 0)
            problem = placeError("cannot rename into place");
    }
    if (!problem.isEmpty()) {
        out.reset();
        ::unlinkat(dirfd, temp.constData(), 0);
    }
    return problem;
}

} // namespace

QString write(const QString& path, const QByteArray& bytes, mode_t mode, Existing existing) {
    const QFileInfo info(path);
    const QByteArray name = QFile::encodeName(info.fileName());
    if (name.isEmpty() || name == "." || name == "..")
        return refuse(path, u"names no file"_s);
    Descriptor dir;
    if (QString problem = openFolder(info.absolutePath(), dir); !problem.isEmpty())
        return problem;

    struct stat old {};
    if (::fstatat(dir.get(), name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
        if (existing == Existing::Keep)
            return u"is there already"_s;
        if (S_ISDIR(old.st_mode))
            return refuse(path, u"is a folder"_s);
        if (old.st_uid != ::geteuid())
            return refuse(path, u"belongs to another user"_s);
    } else if (errno != ENOENT) {
        return systemError(u"cannot look at the file"_s);
    }

    clearLeftovers(dir.get(), name);
    // Without a name until it is whole: a process killed while writing leaves nothing behind.
    Descriptor anonymous(::openat(dir.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, kFileMode));
    if (anonymous.valid()) {
        if (std::optional<QString> done = placeAnonymous(dir.get(), anonymous, name, bytes, mode, existing))
            return *done;
    }
    return placeNamed(dir.get(), name, bytes, mode, existing);
}

QString makeFolders(const QString& folder, mode_t mode) {
    const QString clean = QFileInfo(folder).absoluteFilePath();
    const QStringList parts = clean.split(u'/', Qt::SkipEmptyParts);
    QString path;
    for (const QString& part : parts) {
        path += u'/' + part;
        const QByteArray native = QFile::encodeName(path);
        if (::mkdir(native.constData(), mode) == 0) {
            // The umask may have taken bits away; the mode is set on the folder just made.
            Descriptor fd(::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!fd.valid() || ::fchmod(fd.get(), mode) != 0)
                return systemError(u"cannot set the mode of "_s + path);
        } else if (errno != EEXIST) {
            return systemError(u"cannot create "_s + path);
        }
    }
    struct stat st {};
    if (::stat(QFile::encodeName(clean).constData(), &st) != 0)
        return systemError(u"cannot look at "_s + clean);
    const QString problem = folderProblem(st);
    if (!problem.isEmpty())
        qCWarning(lcPlatform) << "refusing the folder" << clean << "because it" << qUtf8Printable(problem);
    return problem;
}

QString makePrivateFolder(const QString& folder) {
    Descriptor fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (fd.valid() && ::fstat(fd.get(), &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 07777) != kFolderMode) {
        if (::fchmod(fd.get(), kFolderMode) == 0)
            qCInfo(lcPlatform) << "the folder" << folder << "is now private to its owner (0700)";
    }
    return makeFolders(folder, kFolderMode);
}

std::optional<QByteArray> readRegular(const QString& path, qint64 maxBytes) {
    // Non-blocking, so a planted FIFO cannot hold the open.
    Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxBytes)
        return std::nullopt;
    QByteArray bytes(static_cast<qsizetype>(st.st_size), Qt::Uninitialized);
    qsizetype have = 0;
    while (have < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + have, static_cast<size_t>(bytes.size() - have));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        have += n;
    }
    bytes.truncate(have);
    return bytes;
}

} // namespace zavnews::SafeFile
