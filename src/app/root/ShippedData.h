#pragma once

#include <QString>

namespace zavnews {

struct DataDirectories;

// The files installed with the ticker (demo news, language files, help) are copied into the data
// tree when missing there; a file the user already has is never replaced.
class ShippedData {
public:
    // $ZAVNEWS_DATA_DIR, else share/zavnews beside the executable's bin folder.
    static QString locate(const QString& executableDir);
    static void placeMissing(const QString& shareDir, const DataDirectories& dirs);
    // Only the language files: the welcome splash reads them before the rest of the tree is made.
    static void placeMissingLanguages(const QString& shareDir, const DataDirectories& dirs);
};

} // namespace zavnews
