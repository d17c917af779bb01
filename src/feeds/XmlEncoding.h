#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace zavnews::XmlEncoding {

// Brings a document to UTF-8 before it is parsed. The encoding comes from the byte-order mark,
// else from the encoding named in the XML declaration, else UTF-8. Understood: UTF-8, UTF-16
// (LE/BE, with or without mark), windows-1256, ISO-8859-6, ISO-8859-1, windows-1252, US-ASCII.
// Anything else, malformed UTF-8/UTF-16 or a byte the code page leaves undefined gives no
// result (and the reason in *error): a document we cannot convert is unreadable, never garbage.
std::optional<QByteArray> toUtf8(const QByteArray& raw, QString* error = nullptr);

// The encoding named in an XML declaration at the start of an ASCII-compatible document,
// lower-cased; empty when there is none.
QByteArray declaredEncoding(QByteArrayView raw);

} // namespace zavnews::XmlEncoding
