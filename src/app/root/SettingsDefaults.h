#pragma once

#include "core/MachineSettings.h"
#include "core/UserSettings.h"

#include <QString>

namespace zavnews {

class SettingsStore;
struct SiteDefaults;

// Reads the machine values, writing the default of every empty one in the fixed order.
MachineSettings applyMachineDefaults(SettingsStore& settings, const SiteDefaults& site);
// Reads the user values, writes the defaults of empty ones and normalises Startup.
UserSettings applyUserDefaults(SettingsStore& settings);
// "on" and "off" become "1" and "0"; anything else stays.
QString normaliseStartup(const QString& startup);
// Entries of a "$"-separated list; blanks only count as none.
int serverCountryCount(const QString& serverCountries);

} // namespace zavnews
