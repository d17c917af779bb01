#include "net/EncipheredFile.h"

#include "platform/Log.h"

#include <QFile>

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

} // namespace

std::optional<QByteArray> read(const OneCrypt& crypt, const QString& path) {
    const WorkingCopy copy(path);
    try {
        crypt.DecryptFileA(OneCrypt::builtInKey(), path, copy.path());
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
    {
        QFile plain(copy.path());
        // A write the disk refuses may only show when the buffer is flushed.
        if (!plain.open(QIODevice::WriteOnly | QIODevice::Truncate) || plain.write(plainXml) != plainXml.size() ||
            !plain.flush()) {
            qCWarning(lcNet) << "cannot write working copy" << copy.path() << plain.errorString();
            return false;
        }
    }
    try {
        crypt.EncryptFileA(OneCrypt::builtInKey(), copy.path(), path);
    } catch (const CryptError& error) {
        qCWarning(lcNet) << "cannot encipher" << path << error.what();
        return false;
    }
    return true;
}

} // namespace zavnews::EncipheredFile
