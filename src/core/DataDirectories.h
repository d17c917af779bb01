#pragma once

#include <QString>

namespace zavnews {

// The data tree below the all-users folder; every path ends with "/" so a file name can follow.
struct DataDirectories {
    QString base;
    QString data;
    QString images;
    QString cache;
    QString newsCache;
    QString adsCache;
    QString help;
    QString languages;
    QString demo;

    static DataDirectories fromGlobal(const QString& globalDirectory);
    // Creates each missing folder one level at a time, in order; failures are left for the
    // readers and writers to meet. The demo folder belongs to the installation and is not made.
    void create() const;
};

} // namespace zavnews
