// The desktop's reduced motion and do-not-disturb: GNOME's settings through a stand-in gsettings
// program, KDE's kdeglobals, and the notification service's Inhibited property on a private bus.
#include "PrivateSessionBus.h"
#include "StandInNotificationService.h"
#include "platform/LinuxDesktopPreferences.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace zavnews {
namespace {

// A gsettings that answers `animations` for enable-animations and `banners` for show-banners, as
// GNOME's does; an empty answer is a schema it does not know (status 1).
QString standInGsettings(const QString& animations, const QString& banners, const QString& extra = {}) {
    // The script is written to the home directory as "gsettings", and each call truncates it, so
    // every LinuxDesktopPreferences built inside a loop runs the script written just before it.
    // The third argument becomes a line run before the case statement, so "exec sleep 30" replaces
    // the shell and no answer ever comes.
    const QString path = QDir::home().filePath(u"gsettings"_s);
    QFile script(path);
    script.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The case key joins the first three arguments, so only "get <schema> <key>" for the two known
    // keys yields a value. An empty value for either key, for example animations given as {},
    // falls through to the exit-1 branch, just like an unknown key.
    script.write(u"#!/bin/sh\n%3\n"
                 "case \"$1 $2 $3\" in\n"
                 "  'get org.gnome.desktop.interface enable-animations') v='%1' ;;\n"
                 "  'get org.gnome.desktop.notifications show-banners') v='%2' ;;\n"
                 "  *) v='' ;;\n"
                 "esac\n"
                 "[ -n \"$v\" ] || { echo 'No such schema' >&2; exit 1; }\n"
                 "echo \"$v\"\n"_s.arg(animations, banners, extra)
                     .toUtf8());
    script.close();
    // Read, write and execute for the owner only; without the execute bit the preferences could
    // not start it as a program.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// Empty text leaves an empty kdeglobals file. The QFile closes when it goes out of scope, so the
// text is on disk before the returned path is used.
QString kdeGlobals(const QByteArray& text) {
    const QString path = QDir::home().filePath(u"kdeglobals"_s);
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
    return path;
}

// The cases pin the parsing. A key under [General] is ignored and the [KDE] value 0.5 is taken.
// The [$i] and [$e] markers and the surrounding spaces are tolerated. Of two duplicate keys the
// last wins (1.0). A longer group or key name, a word, nan and empty text all give no factor.
TEST(DesktopPreferences, kdeAnimationSpeedIsReadFromItsGroupOnly) {
    const struct {
        QByteArray text;
        std::optional<double> factor;
    } cases[] = {
        {"[KDE]\nAnimationDurationFactor=0\n", 0.0},
        {"[General]\nAnimationDurationFactor=0\n[KDE]\nAnimationDurationFactor=0.5\n", 0.5},
        {"[KDE][$i]\n AnimationDurationFactor[$e] = 0 \n", 0.0},
        {"[KDE]\nAnimationDurationFactor=0\nAnimationDurationFactor=1\n", 1.0},
        {"[KDEx]\nAnimationDurationFactor=0\n", std::nullopt},
        {"[KDE]\nAnimationDurationFactorX=0\n", std::nullopt},
        {"[KDE]\nAnimationDurationFactor=slow\n", std::nullopt},
        {"[KDE]\nAnimationDurationFactor=nan\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinuxDesktopPreferences::kdeAnimationFactor(c.text), c.factor) << c.text.constData();
}

// Only a factor of exactly 0 counts as reduced; 0.25 does not. GNOME on with KDE off is still
// reduced, so either desktop reporting animations off is enough. Banners stay "true" so they play
// no part, and the named connection is never opened, so only the script and the file are
// consulted.
TEST(DesktopPreferences, reducedMotionFollowsGnomeOrKdeAndIsOffWhereNeitherSays) {
    const struct {
        const char* what;
        QString animations;
        QByteArray kde;
        bool reduced;
    } cases[] = {
        {"GNOME animations off", u"false"_s, {}, true},
        {"GNOME animations on", u"true"_s, {}, false},
        {"KDE animations off", {}, "[KDE]\nAnimationDurationFactor=0\n", true},
        {"KDE animations slowed, not off", {}, "[KDE]\nAnimationDurationFactor=0.25\n", false},
        {"GNOME on, KDE off", u"true"_s, "[KDE]\nAnimationDurationFactor=0\n", true},
        {"neither desktop", {}, {}, false},
    };
    for (const auto& c : cases) {
        LinuxDesktopPreferences preferences(QDBusConnection(u"none"_s), standInGsettings(c.animations, u"true"_s),
                                            kdeGlobals(c.kde));
        EXPECT_EQ(preferences.reducedMotion(), c.reduced) << c.what;
    }
}

// A path with no file behind it must read as "not reduced" and "not quiet". The stuck script would
// eventually print "false", which means reduced, so the expected false shows that the late answer
// is discarded.
TEST(DesktopPreferences, aMissingOrStuckGsettingsCountsAsUnknown) {
    const QString missing = QDir::home().filePath(u"no-gsettings-here"_s);
    LinuxDesktopPreferences withoutProgram(QDBusConnection(u"none"_s), missing, kdeGlobals({}));
    EXPECT_FALSE(withoutProgram.reducedMotion());
    EXPECT_FALSE(withoutProgram.doNotDisturb());
    // It would answer "false", but only after its time is up.
    LinuxDesktopPreferences stuck(QDBusConnection(u"none"_s),
                                  standInGsettings(u"false"_s, u"false"_s, u"exec sleep 30"_s), kdeGlobals({}));
    EXPECT_FALSE(stuck.reducedMotion());
}

// The stand-in on a thread of its own, made, started and ended there: the property is read with
// a blocking call from this one.
struct ServiceOnItsThread {
    // The anchor moves to the thread before the thread starts, so the lambda queued on it runs
    // there. BlockingQueuedConnection makes the constructor wait, which is why capturing locals by
    // reference works and why `started` is already set when the caller reads it.
    ServiceOnItsThread(QDBusConnection bus, bool inhibit) {
        anchor.moveToThread(&thread);
        thread.start();
        QMetaObject::invokeMethod(
            &anchor,
            [&] {
                service = std::make_unique<test::StandInNotificationService>(bus);
                service->inhibit = inhibit;
                started = service->start();
            },
            Qt::BlockingQueuedConnection);
    }
    // The service is destroyed on its own thread, before the thread is asked to quit and is
    // joined.
    ~ServiceOnItsThread() {
        QMetaObject::invokeMethod(
            &anchor, [&] { service.reset(); }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }
    QThread thread;
    QObject anchor;
    std::unique_ptr<test::StandInNotificationService> service;
    bool started = false;
};

// Empty banners make the script exit 1, so GNOME is unknown and the Inhibited property alone
// decides. When a service is started, it lives on its own thread because doNotDisturb blocks this
// thread while reading the property.
TEST(DesktopPreferences, doNotDisturbFollowsGnomesBannersOrTheServicesInhibitedProperty) {
    test::PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning()) << qPrintable(bus.error());
    const struct {
        const char* what;
        QString banners;
        std::optional<bool> inhibited; // no service when unset
        bool quiet;
    } cases[] = {
        {"GNOME banners off", u"false"_s, std::nullopt, true},
        {"GNOME banners on, no service", u"true"_s, std::nullopt, false},
        {"service inhibited", u"true"_s, true, true},
        {"service not inhibited", {}, false, false},
        {"service inhibited, no GNOME", {}, true, true},
    };
    for (const auto& c : cases) {
        // Destroyed at the end of each iteration, so every case begins with no service on the bus.
        std::optional<ServiceOnItsThread> running;
        if (c.inhibited) {
            running.emplace(bus.connect(), *c.inhibited);
            ASSERT_TRUE(running->started);
        }
        LinuxDesktopPreferences preferences(bus.connect(), standInGsettings(u"true"_s, c.banners), kdeGlobals({}));
        EXPECT_EQ(preferences.doNotDisturb(), c.quiet) << c.what;
    }
}

} // namespace
} // namespace zavnews
