#pragma once

#include <QByteArray>
#include <QString>

#include <QStringList>

#include <optional>

// The last good copy of each web feed, enciphered in the cache so the feeds show offline. A copy's
// name is a digest of the subscription's address: nothing a server sends chooses a file name.
namespace zavnews::WebFeedStoreCopy {

// folder + fileNameFor(key); folder ends with "/".
QString pathFor(const QString& folder, const QString& key);
// "<32 hex digits>.feed".
QString fileNameFor(const QString& key);
// Whether name is the shape of a copy's file name.
bool isCopyName(const QString& name);

// Whether a copy exists at path (it may still fail to decipher).
bool exists(const QString& path);

// The deciphered copy; none when missing, foreign or altered (with a log line).
std::optional<QByteArray> read(const QString& path);

// Enciphers body and puts it at path, whole or not at all; false on failure (with a log line).
bool store(const QString& path, const QByteArray& body);

// The copy kept for fromKey becomes the one of toKey (replacing any), when there is one. Only files
// of this user in the folder itself are touched (FolderFiles); false when a copy stayed behind.
bool move(const QString& folder, const QString& fromKey, const QString& toKey);

// Removes the copy of every feed but those of keys from folder; nothing else in it, nothing through
// a link. Returns how many went.
int removeAllBut(const QString& folder, const QStringList& keys);

// Removes the copy of one feed.
void remove(const QString& folder, const QString& key);

} // namespace zavnews::WebFeedStoreCopy
