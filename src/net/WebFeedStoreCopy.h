#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The last good copy of each web feed, enciphered in the cache so the feeds show offline. A copy's
// name is a digest of the subscription's address: nothing a server sends chooses a file name.
namespace zavnews::WebFeedStoreCopy {

// folder + "<32 hex digits>.feed"; folder ends with "/".
QString pathFor(const QString& folder, const QString& key);

// Whether a copy exists at path (it may still fail to decipher).
bool exists(const QString& path);

// The deciphered copy; none when missing, foreign or altered (with a log line).
std::optional<QByteArray> read(const QString& path);

// Enciphers body and puts it at path, whole or not at all; false on failure (with a log line).
bool store(const QString& path, const QByteArray& body);

} // namespace zavnews::WebFeedStoreCopy
