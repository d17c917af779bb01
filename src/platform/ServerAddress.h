#pragma once

#include <QString>
#include <QUrl>

namespace zavnews::ServerAddress {

// Longer than any honest link; past this nothing is handed on (and xdg-open's argument would
// not hold it anyway).
inline constexpr qsizetype kLongest = 16 * 1024;

struct Verdict {
    QUrl url;        // what the browser is given; empty when refused
    QString refusal; // why not, for the log
    bool accepted() const { return refusal.isEmpty(); }
};

// An address a news service sent may reach the desktop's opener only as an absolute http or https
// URL with a host, the scheme in any case. Blanks around it are dropped; a blank or a control
// character inside it, another scheme (file, smb, javascript, data...), a bare path or word, or
// no host refuse it.
Verdict check(const QString& address);

} // namespace zavnews::ServerAddress
