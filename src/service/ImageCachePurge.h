#pragma once

#include <QString>

namespace zavnews {

class SettingsStore;

// At close: when the service announced a new picture-cache version, every file of the pictures
// folder goes except the welcome and about pictures and the clock movie, and the new version is
// stored. Files that cannot be deleted stay; subfolders are not entered. Returns whether it purged.
bool purgeImageCache(SettingsStore& settings, const QString& imagesDir, const QString& configuredVersion);

} // namespace zavnews
