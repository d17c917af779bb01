/*
 * Loads the machine and user settings into their structs at start-up, writing a default back into
 * the store for each blank setting that has one. withDefault does the read, write and read back
 * for one name, and falls back to the default in memory when the store does not keep it, so a
 * start still runs on a hive that cannot be written. Some values are read plainly with no default.
 * The server list is seeded from the site defaults until a server version is stored, and the
 * user's speed and start-up values are normalised before use.
 */
#include "SettingsDefaults.h"

#include "SiteDefaults.h"
#include "core/BoundedNumber.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "ticker/SpeedMapping.h"

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

// Reads a value; when it is empty (after trimming) writes the default, reads it back and returns it.
QString withDefault(SettingsStore& settings, Hive hive, const QString& name, const QString& fallback) {
    const QString stored = settings.read(hive, name);
    // A value made only of spaces counts as empty and is replaced by the default.
    if (!stored.trimmed().isEmpty())
        return stored;
    settings.write(hive, name, fallback);
    qCInfo(lcApp) << "default written:" << name << "=" << fallback;
    const QString readBack = settings.read(hive, name);
    // An unwritable hive still runs on the default for this start.
    return readBack.isEmpty() ? fallback : readBack;
}

} // namespace

QString normaliseStartup(const QString& startup) {
    // Maps "on" to "1" and "off" to "0"; any other value, an empty one included, is returned as it
    // stands.
    if (startup == u"on"_s)
        return u"1"_s;
    if (startup == u"off"_s)
        return u"0"_s;
    return startup;
}

int serverCountryCount(const QString& serverCountries) {
    // Counts the entries separated by '$': "a$b$c" gives 3, while a blank string gives 0 rather
    // than the 1 that split would give.
    if (serverCountries.trimmed().isEmpty())
        return 0;
    return int(serverCountries.split(u'$').size());
}

MachineSettings applyMachineDefaults(SettingsStore& settings, const SiteDefaults& site) {
    const Hive m = Hive::Machine;
    MachineSettings s;
    s.bgColorVersion = settings.read(m, u"BgColorVersion"_s);
    s.soundVersion = settings.read(m, u"SoundVersion"_s);
    s.logoVersion = settings.read(m, u"LogoVersion"_s);
    s.frameImgVersion = settings.read(m, u"FrameImgVersion"_s);
    s.defaultVersion = settings.read(m, u"DefaultVersion"_s);
    s.flashVersion = settings.read(m, u"FlashVersion"_s);
    s.deleteCacheVersion = settings.read(m, u"DeleteCacheVersion"_s);

    // UseProxy defaults to "no"; the server, port and credentials are read with no default.
    s.useProxy = withDefault(settings, m, u"UseProxy"_s, u"no"_s);
    s.proxyServerName = settings.read(m, u"ProxyServerName"_s);
    s.proxyPort = settings.read(m, u"ProxyPort"_s);
    // Per user (SettingsCarryOver moves what older versions kept in the machine hive).
    s.proxyUsername = settings.read(Hive::User, u"ProxyUsername"_s);
    s.proxyPassword = settings.read(Hive::User, u"ProxyPassword"_s);

    s.pathToLiveDir = withDefault(settings, m, u"PathToLiveDir"_s, u"quarranews/live/"_s);
    s.pathToRedirect = withDefault(settings, m, u"PathToRedirect"_s, u"quarranews/redirect/"_s);
    s.pathToTouch = withDefault(settings, m, u"PathToTouch"_s, u"quarranews/touch/"_s);

    s.serverVersion = settings.read(m, u"ServerVersion"_s);
    if (s.serverVersion.isEmpty()) {
        // Until a configuration has named its own servers, start from the site's.
        const std::array<QString, 5> defaults{site.primaryServer, site.secondaryServer, u"no"_s, u"no"_s, u"no"_s};
        for (std::size_t i = 0; i < defaults.size(); ++i)
            settings.write(m, u"Server"_s + QString::number(i + 1), defaults[i]);
        qCInfo(lcApp) << "server list reset to the site defaults";
    }
    // Each slot is read back from the store, so the values written above are used only where the
    // store kept them.
    for (std::size_t i = 0; i < s.servers.size(); ++i)
        s.servers[i] = settings.read(m, u"Server"_s + QString::number(i + 1));
    // Same test as above: in memory, the two first slots fall back to the site's servers when the
    // store kept nothing for them.
    if (s.serverVersion.isEmpty()) {
        // Keep running on the site's servers even when the hive could not take them.
        if (s.servers[0].isEmpty())
            s.servers[0] = site.primaryServer;
        if (s.servers[1].isEmpty())
            s.servers[1] = site.secondaryServer;
    }

    s.serverCountries = settings.read(m, u"ServerCountries"_s);
    s.serverCountryCount = serverCountryCount(s.serverCountries);

    s.welcomeImageVersion = withDefault(settings, m, u"WelcomeImageVersion"_s, u"welcome1.0"_s);
    s.aboutImageVersion = withDefault(settings, m, u"AboutImageVersion"_s, u"about1.0"_s);
    s.helpVersion = withDefault(settings, m, u"HelpVersion"_s, u"help1.0"_s);
    s.languageVersion = withDefault(settings, m, u"LanguageVersion"_s, u"lang1.0"_s);
    s.borderColor = withDefault(settings, m, u"BorderColor"_s, u"clBlack"_s);
    return s;
}

UserSettings applyUserDefaults(SettingsStore& settings) {
    const Hive u = Hive::User;
    UserSettings s;
    // Docked, Startup and AlwaysOnTop keep these plain reads; the other fields are replaced
    // through withDefault below.
    s.direction = settings.read(u, u"Direction"_s);
    s.docked = settings.read(u, u"Docked"_s);
    s.fontName = settings.read(u, u"FontName"_s);
    s.fontColor = settings.read(u, u"FontColor"_s);
    s.fontSize = settings.read(u, u"FontSize"_s);
    s.sound = settings.read(u, u"Sound"_s);
    s.speed = settings.read(u, u"Speed"_s);
    s.startup = settings.read(u, u"Startup"_s);
    s.alwaysOnTop = settings.read(u, u"AlwaysOnTop"_s);

    s.sound = withDefault(settings, u, u"Sound"_s, u"on"_s);
    s.soundChecked = s.sound == u"on"_s;

    // A blank AlwaysOnTop stores "yes" for later starts, but this start's string is emptied while
    // its checked flag is set.
    if (s.alwaysOnTop.trimmed().isEmpty()) {
        settings.write(u, u"AlwaysOnTop"_s, u"yes"_s);
        // This start keeps the stacking the window was created with.
        s.alwaysOnTop.clear();
        s.alwaysOnTopChecked = true;
    } else {
        s.alwaysOnTopChecked = s.alwaysOnTop == u"yes"_s;
    }

    s.fontSize = withDefault(settings, u, u"FontSize"_s, u"12"_s);
    s.direction = withDefault(settings, u, u"Direction"_s, u"L to R"_s);
    s.speed = withDefault(settings, u, u"Speed"_s, u"7"_s);
    // A speed that is no slider position would leave the row standing; the default moves it.
    s.speed = QString::number(boundedInt(s.speed, {"Speed", 0, 10, 7}, lcApp()));
    // The step is taken from the bounded speed string, so it matches the speed this start actually
    // uses.
    s.speedStep = speedStepForSpeed(s.speed);
    s.fontColor = withDefault(settings, u, u"FontColor"_s, u"clWhite"_s);
    s.fontName = withDefault(settings, u, u"FontName"_s, u"Times New Roman"_s);

    // Only a blank Startup writes the default and turns autostart on; an existing value leaves
    // autostart as it is.
    if (s.startup.trimmed().isEmpty()) {
        s.startup = withDefault(settings, u, u"Startup"_s, u"1"_s);
        settings.setAutoStart();
    }
    const QString normalised = normaliseStartup(s.startup);
    // An "on" or "off" value is rewritten in the store as "1" or "0", so later starts read the
    // numeric form.
    if (normalised != s.startup) {
        s.startup = normalised;
        settings.write(u, u"Startup"_s, normalised);
    }
    return s;
}

} // namespace zavnews
