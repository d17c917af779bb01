#include "PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace zavnews::PrivateFolder {

QString installerFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u"/zavnews/install/"_s;
}

QString make(const QString& path) {
    const QString folder = QDir::cleanPath(path);
    if (!QDir::isAbsolutePath(folder))
        return u"not an absolute path"_s;
    const QString parent = QDir(folder).filePath(u".."_s);
    if (!QDir().mkpath(QDir::cleanPath(parent)))
        return u"cannot make %1"_s.arg(QDir::cleanPath(parent));
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return QString::fromLocal8Bit(std::strerror(errno));
    // Checked and narrowed through one descriptor that refuses a link, so what is checked is
    // what is changed.
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP || errno == ENOTDIR ? u"not a folder of its own (a link or a file)"_s
                                                  : QString::fromLocal8Bit(std::strerror(errno));
    struct stat st {};
    QString refusal;
    if (::fstat(fd, &st) != 0)
        refusal = QString::fromLocal8Bit(std::strerror(errno));
    else if (st.st_uid != geteuid())
        refusal = u"owned by another user"_s;
    // A folder of ours made wider by hand (or by an older version) is narrowed again.
    else if ((st.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0)
        refusal = QString::fromLocal8Bit(std::strerror(errno));
    ::close(fd);
    return refusal;
}

} // namespace zavnews::PrivateFolder
