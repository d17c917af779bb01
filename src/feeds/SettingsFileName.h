#pragma once

#include <QString>

namespace zavnews::SettingsFileName {

// Settings that name a file in one of the data folders (XMLNewsFile, XMLAdsFile, ...) are shared by
// everyone who can write the machine hive, so their values are never trusted as paths.

// The value when it is a plain file name; empty (absent) when it is empty, ".", or holds "/",
// "\\", ".." or a control character. An unsafe value is logged once per call with the setting's name.
QString plain(const QString& settingName, const QString& value);

// Whether path names a file directly inside folder (a folder path ending in "/"): folder followed
// by a plain file name. Settings that hold a whole path are only ever deleted through when so.
bool directlyIn(const QString& path, const QString& folder);

} // namespace zavnews::SettingsFileName
