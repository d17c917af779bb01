#include "net/EncipheredFile.h"

#include "platform/Log.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace zavnews::EncipheredFile {

using namespace Qt::StringLiterals;

namespace {

// Removes the plain working copy on every way out of the caller.
class WorkingCopy {
public:
    explicit WorkingCopy(const QString& path) : m_path(path + u".xml"_s) {}
    ~WorkingCopy() { QFile::remove(m_path); }
    WorkingCopy(const WorkingCopy&) = delete;
    WorkingCopy& operator=(const WorkingCopy&) = delete;
    const QString& path() const { return m_path; }

private:
    QString m_path;
};

// Creates the plain copy afresh, readable by its owner only. Whatever is at the path already (a file
// left by a crash, or a link planted in a shared folder) is removed first and never written
// through: the new file is made exclusively and a link in its place makes the open fail.
bool writeFresh(const QString& path, const QByteArray& bytes) {
    const QByteArray native = QFile::encodeName(path);
    if (::unlink(native.constData()) != 0 && errno != ENOENT) {
        qCWarning(lcNet) << "cannot remove old working copy" << path << std::strerror(errno);
        return false;
    }
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        qCWarning(lcNet) << "cannot create working copy" << path << std::strerror(errno);
        return false;
    }
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    bool ok = true;
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok) {
            data += n;
            left -= n;
        }
    }
    if (!ok)
        qCWarning(lcNet) << "cannot write working copy" << path << std::strerror(errno);
    return ::close(fd) == 0 && ok;
}

} // namespace

std::optional<QByteArray> read(const OneCrypt& crypt, const QString& path) {
    const WorkingCopy copy(path);
    try {
        crypt.DecryptFileA(OneCrypt::builtInKey(), path, copy.path());
    } catch (const CryptWriteError& error) {
        // A full disk must not hide the cache: what could not be written is deciphered in memory.
        qCWarning(lcNet) << "cannot write the working copy of" << path << error.what() << "- deciphering in memory";
        try {
            return crypt.decryptToBytes(OneCrypt::builtInKey(), path);
        } catch (const CryptError& again) {
            qCWarning(lcNet) << "cannot decipher" << path << again.what();
            return std::nullopt;
        }
    } catch (const CryptError& error) {
        qCWarning(lcNet) << "cannot decipher" << path << error.what();
        return std::nullopt;
    }
    QFile plain(copy.path());
    if (!plain.open(QIODevice::ReadOnly)) {
        qCWarning(lcNet) << "cannot read deciphered copy" << copy.path() << plain.errorString();
        return std::nullopt;
    }
    return plain.readAll();
}

bool store(const OneCrypt& crypt, const QByteArray& plainXml, const QString& path) {
    const WorkingCopy copy(path);
    if (!writeFresh(copy.path(), plainXml))
        return false;
    try {
        crypt.EncryptFileA(OneCrypt::builtInKey(), copy.path(), path);
    } catch (const CryptError& error) {
        qCWarning(lcNet) << "cannot encipher" << path << error.what();
        return false;
    }
    return true;
}

} // namespace zavnews::EncipheredFile
