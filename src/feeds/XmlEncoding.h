#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace zavnews::XmlEncoding {

// Brings a document to UTF-8 before it is parsed. The encoding comes from the byte-order mark
// (UTF-8, UTF-16, UTF-32), else from the layout of its first characters (UTF-16 or UTF-32
// without mark), else from the encoding named in the XML declaration, else UTF-8. UTF-8 and
// US-ASCII are checked in place; every other encoding goes through the C library's iconv, so
// any name it knows is read (windows-125x, ISO-8859-x, KOI8-R, Big5, GBK, GB18030, EUC-KR,
// EUC-JP, Shift_JIS, ...). A name it does not know, bytes invalid in the encoding or cut short
// give no result (and the reason in *error): a document we cannot convert is unreadable, never
// garbage. *encodingUsed receives the encoding read with (lower case), empty when none was.
std::optional<QByteArray> toUtf8(const QByteArray& raw, QString* error = nullptr, QByteArray* encodingUsed = nullptr);

// The encoding named in an XML declaration at the start of an ASCII-compatible document,
// lower-cased; empty when there is none.
QByteArray declaredEncoding(QByteArrayView raw);

} // namespace zavnews::XmlEncoding
