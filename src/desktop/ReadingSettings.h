#pragma once

#include <QString>

#include <functional>

namespace zavnews {

class SettingsStore;

// The user's choices about motion and about news that speaks up, kept in the user hive:
// "ReducedMotion" ("yes", "no", or empty to follow the desktop), "NotifyAlerts" ("yes"/"no"),
// "AlertWords" and "MuteWords" (the lists as typed, one entry a line).
struct ReadingSettings {
    bool reducedMotion = false;
    bool notifyAlerts = false;
    QString alertWords;
    QString muteWords;

    bool operator==(const ReadingSettings&) const = default;

    static constexpr qsizetype kLongestList = 64 * 1024; // characters kept of a stored list

    // `desktopReducedMotion` is asked only when the user has not chosen.
    static ReadingSettings read(const SettingsStore& settings, const std::function<bool()>& desktopReducedMotion);
    // Writes what differs from `atOpen`, so an untouched reduced-motion box keeps following the
    // desktop.
    static void write(SettingsStore& settings, const ReadingSettings& chosen, const ReadingSettings& atOpen);
};

} // namespace zavnews
