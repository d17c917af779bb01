/*
 * Declares PrintTo overloads for Qt types: strings and byte arrays go out quoted, text as UTF-8,
 * and rectangles and points as their coordinates.
 */
#pragma once

// Lets GoogleTest print Qt values readably in failure messages; every test includes it.
#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toUtf8().constData() << '"'; }
inline void PrintTo(const QByteArray& bytes, std::ostream* out) { *out << '"' << bytes.constData() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '[' << list.join(QStringLiteral("\", \"")).toUtf8().constData() << ']';
}
// QRect(1, 2, 30, 40) prints as "QRect(1,2 30x40)".
inline void PrintTo(const QRect& r, std::ostream* out) {
    *out << "QRect(" << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height() << ')';
}
inline void PrintTo(const QPoint& p, std::ostream* out) { *out << "QPoint(" << p.x() << ',' << p.y() << ')'; }
