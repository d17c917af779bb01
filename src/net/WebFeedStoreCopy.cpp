#include "net/WebFeedStoreCopy.h"

#include "net/EncipheredFile.h"
#include "net/OneCrypt.h"
#include "platform/Log.h"

#include <QCryptographicHash>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace zavnews::WebFeedStoreCopy {

QString pathFor(const QString& folder, const QString& key) {
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
    return folder + QString::fromLatin1(digest.left(32)) + u".feed"_s;
}

bool exists(const QString& path) { return QFileInfo(path).isFile(); }

std::optional<QByteArray> read(const QString& path) {
    if (!exists(path))
        return std::nullopt;
    return EncipheredFile::read(OneCrypt(), path);
}

bool store(const QString& path, const QByteArray& body) { return EncipheredFile::store(OneCrypt(), body, path); }

} // namespace zavnews::WebFeedStoreCopy
