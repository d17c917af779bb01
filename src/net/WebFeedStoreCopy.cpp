/*
 * Names, reads, writes, moves and removes the enciphered last good copies of web feeds in a cache
 * folder. Every file name comes from fileNameFor, and isCopyName recognizes exactly that shape, so
 * clearing the folder removes nothing else. Deciphering and enciphering go through EncipheredFile
 * with OneCrypt; renaming and removing go through FolderFiles by name within the folder.
 */
#include "net/WebFeedStoreCopy.h"

#include "net/EncipheredFile.h"
#include "net/OneCrypt.h"
#include "platform/FolderFiles.h"
#include "platform/Log.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

namespace zavnews::WebFeedStoreCopy {

QString fileNameFor(const QString& key) {
    // The first 32 hex characters (128 bits) of the SHA-256 of the key's UTF-8; toHex gives
    // lowercase, matching isCopyName's pattern, and the same key always gives the same name.
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QString::fromLatin1(digest.left(32)) + u".feed"_s;
}

QString pathFor(const QString& folder, const QString& key) { return folder + fileNameFor(key); }

bool isCopyName(const QString& name) {
    // Compiled once, on the first call.
    static const QRegularExpression kShape(u"^[0-9a-f]{32}\\.feed$"_s);
    return kShape.match(name).hasMatch();
}

bool exists(const QString& path) { return QFileInfo(path).isFile(); }

std::optional<QByteArray> read(const QString& path) {
    // No file means none without trying to decipher.
    if (!exists(path))
        return std::nullopt;
    return EncipheredFile::read(OneCrypt(), path);
}

bool store(const QString& path, const QByteArray& body) { return EncipheredFile::store(OneCrypt(), body, path); }

bool move(const QString& folder, const QString& fromKey, const QString& toKey) {
    // Nothing to move counts as success.
    if (!exists(pathFor(folder, fromKey)))
        return true;
    const QString problem = FolderFiles::rename(folder, fileNameFor(fromKey), fileNameFor(toKey));
    if (!problem.isEmpty())
        qCWarning(lcNet) << "web feed copy of" << fromKey << "not moved:" << qUtf8Printable(problem);
    return problem.isEmpty();
}

// Builds the set of names to keep from keys; an empty list removes every copy in the folder.
int removeAllBut(const QString& folder, const QStringList& keys) {
    QSet<QString> kept;
    for (const QString& key : keys)
        kept.insert(fileNameFor(key));
    const FolderFiles::Outcome out = FolderFiles::removeIf(
        folder, [&kept](const QString& name) { return isCopyName(name) && !kept.contains(name); });
    if (!out.problem.isEmpty())
        qCWarning(lcNet) << "web feed copies in" << folder << "not cleared:" << qUtf8Printable(out.problem);
    if (out.removed > 0)
        qCInfo(lcNet) << "web feeds:" << out.removed << "copies of feeds no longer subscribed removed";
    return out.removed;
}

void remove(const QString& folder, const QString& key) {
    const QString name = fileNameFor(key);
    // Removes by exact name through removeIf; a failure is logged only, since nothing is returned.
    const FolderFiles::Outcome out = FolderFiles::removeIf(folder, [&name](const QString& n) { return n == name; });
    if (!out.problem.isEmpty())
        qCWarning(lcNet) << "web feed copy of" << key << "not removed:" << qUtf8Printable(out.problem);
}

} // namespace zavnews::WebFeedStoreCopy
