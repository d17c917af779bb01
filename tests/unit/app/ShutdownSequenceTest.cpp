/*
 * Drives ShutdownSequence through its hooks with a fake settings store, a fake sound player and
 * labels loaded with defaults. Each hook appends a marker or shown text to events, so a test can
 * check the order of stop, disable, ping, countdown, display state and end. The close timer is
 * never left to fire: each second is a direct onCloseTimer call. requestClose runs the visible
 * close with sound and countdown, closeNow ends without them, and the image purge runs on both
 * paths when the configured cache version changes.
 */
#include "app/commands/ShutdownSequence.h"
#include "lang/Labels.h"

#include "FakeSettingsStore.h"
#include "FakeSoundPlayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// The closing sequence with its surroundings recorded in order; the countdown's clock is the test
// calling onCloseTimer().
class Closing : public testing::Test {
protected:
    // Tests call SetUp again to get a new sequence. Store, sound and the images folder are not
    // cleared, so a later round sees the files and entries left by the earlier one.
    void SetUp() override {
        labels.loadDefaults(store, u"https://zavnews.test/"_s);
        events.clear();
        closeState.clear();
        closeReason.clear();
        in = ShutdownInputs{};
        in.imagesDir = images.path() + u"/"_s;
        in.sound = u"on"_s;
        in.closingSoundPath = u"no"_s;
        in.online = true;
        ShutdownHooks hooks;
        // Returns a copy of in on every call, so a test can change in after SetUp and the sequence
        // still sees the change.
        hooks.inputs = [this] { return in; };
        hooks.stopStrip = [this] { events << u"stop"_s; };
        hooks.disableButtons = [this] { events << u"disable"_s; };
        // Panel hides are only counted and never appear in events, so the event lists leave them
        // out.
        hooks.hidePanels = [this] { ++panelHides; };
        hooks.showCountdown = [this](const QString& text) { events << text; };
        hooks.sendClosePing = [this] { events << u"ping"_s; };
        hooks.setDisplayState = [this](const QString& state) { events << state; };
        hooks.endApplication = [this] { events << u"end"_s; };
        // The wait is recorded only when a test sets recordAwait, which keeps it out of the other
        // tests' event lists.
        hooks.awaitClosePing = [this](int ms) {
            if (recordAwait)
                events << u"await "_s + QString::number(ms);
        };
        sequence = std::make_unique<ShutdownSequence>(
            ShutdownSequence::Uses{closeState, closeReason, store, sound, labels, std::move(hooks)});
    }

    // Creates an empty file in the images folder and returns its path. The QFile closes it when it
    // goes out of scope.
    QString file(const QString& name) {
        QFile f(images.path() + u"/"_s + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return f.fileName();
    }
    // Lists only plain files, sorted by name, so files in subfolders never show up here.
    QStringList imageFiles() const { return QDir(images.path()).entryList(QDir::Files, QDir::Name); }

    test::FakeSettingsStore store;
    test::FakeSoundPlayer sound;
    Labels labels;
    QTemporaryDir images;
    ShutdownInputs in;
    QString closeState;
    QString closeReason;
    QStringList events;
    int panelHides = 0;
    bool recordAwait = false;
    std::unique_ptr<ShutdownSequence> sequence;
};

// The first close returns false, so the window stays open. It stops the strip, disables buttons,
// pings, shows 5 at once and sets the display state, then starts a 1000 ms timer.
TEST_F(Closing, oneCloseGivesACountdownThatEndsTheApplication) {
    EXPECT_FALSE(sequence->requestClose());
    EXPECT_EQ(closeState, u"Closed"_s);
    EXPECT_EQ(events,
              (QStringList{u"stop"_s, u"disable"_s, u"ping"_s, u"Closing QuarraNews...5"_s, u"Closing_QuarraNews"_s}));
    EXPECT_TRUE(sequence->closeTimer().isActive());
    EXPECT_EQ(sequence->closeTimer().interval(), 1000);

    events.clear();
    // Five ticks give four more numbers and then the end, so about five seconds pass from showing
    // 5 to ending.
    for (int second = 0; second < 5; ++second)
        sequence->onCloseTimer();
    // 5 was shown at once; 4, 3, 2, 1 follow, and one second after 1 the application ends.
    EXPECT_EQ(events, (QStringList{u"Closing QuarraNews...4"_s, u"Closing QuarraNews...3"_s,
                                   u"Closing QuarraNews...2"_s, u"Closing QuarraNews...1"_s, u"end"_s}));
    EXPECT_EQ(closeReason, u"Timer"_s);
    EXPECT_FALSE(sequence->closeTimer().isActive());
    // With closeReason set to "Timer", a further close request is let through.
    EXPECT_TRUE(sequence->requestClose()) << "with a reason set the window really closes";
}

// closeSeconds is 10, so after one tick the countdown is still running. A second request ends at
// once, stops the timer and returns true.
TEST_F(Closing, aSecondCloseDuringTheCountdownEndsAtOnce) {
    in.closeSeconds = u"10"_s;
    EXPECT_FALSE(sequence->requestClose());
    sequence->onCloseTimer();
    events.clear();
    // The window's close handler lets this close through: the application ends now.
    EXPECT_TRUE(sequence->requestClose());
    EXPECT_EQ(events, QStringList{u"end"_s});
    EXPECT_FALSE(sequence->closeTimer().isActive());
    EXPECT_EQ(closeReason, u"Timer"_s);
}

TEST_F(Closing, theCountdownStartsOnlyAfterTheClosingSoundEnded) {
    in.closingSoundPath = file(u"closing.wav"_s);
    QStringList seenWhilePlaying;
    bool timerRanWhilePlaying = true;
    // onPlay captures events and the timer state while the sound plays. Only "stop" had happened
    // and the timer was still off, so the countdown follows the sound.
    sound.onPlay = [&](const QString&) {
        seenWhilePlaying = events;
        timerRanWhilePlaying = sequence->closeTimer().isActive();
    };
    sequence->requestClose();
    EXPECT_EQ(sound.played, QStringList{in.closingSoundPath});
    EXPECT_EQ(seenWhilePlaying, QStringList{u"stop"_s});
    EXPECT_FALSE(timerRanWhilePlaying);
    // A broken sound that never reports its end holds the close for a few seconds at most.
    EXPECT_LE(sound.lastLimit.count(), 5000);
}

// A sound word of "ON" plays, so the word is compared without regard to case. A missing file plays
// nothing, and the ping is sent only when online.
TEST_F(Closing, soundOnlyWhenOnAndPresentPingOnlyWhenOnline) {
    struct Case {
        const char* what;
        QString sound;
        bool soundFile;
        bool online;
        bool plays;
        bool pings;
    };
    const Case cases[] = {
        {"sound off", u"off"_s, true, true, false, true},
        {"sound ON in capitals", u"ON"_s, true, false, true, false},
        {"no sound file", u"on"_s, false, true, false, true},
    };
    for (const Case& c : cases) {
        // SetUp runs per case so each request starts a fresh sequence. The played list is cleared
        // by hand because the sound fake is kept.
        SetUp();
        in.sound = c.sound;
        in.online = c.online;
        in.closingSoundPath = c.soundFile ? file(u"closing.wav"_s) : images.path() + u"/missing.wav"_s;
        sequence->requestClose();
        EXPECT_EQ(!sound.played.isEmpty(), c.plays) << c.what;
        EXPECT_EQ(events.contains(u"ping"_s), c.pings) << c.what;
        sound.played.clear();
    }
}

// Five image files and a subfolder with its own file. With no DeleteCacheVersion stored, nothing
// is deleted and no version is written, whatever version is configured.
TEST_F(Closing, thePictureCachePurgeKeepsTheNamedFilesAndNeedsAStoredVersion) {
    for (const QString& name : {u"ad1.gif"_s, u"about.jpg"_s, u"welcome-image.jpg"_s, u"clock.swf"_s, u"bg.jpg"_s})
        file(name);
    QDir(images.path()).mkdir(u"keep"_s);
    QFile inner(images.path() + u"/keep/inner.gif"_s);
    ASSERT_TRUE(inner.open(QIODevice::WriteOnly));
    inner.close();

    // Nothing stored yet: nothing is deleted or written, whatever the configuration says.
    in.configuredDeleteCacheVersion = u"V7"_s;
    sequence->requestClose();
    EXPECT_EQ(imageFiles().size(), 5);
    EXPECT_FALSE(store.machine.contains(u"DeleteCacheVersion"_s));

    // The same version in other letters is no change.
    SetUp();
    // A stored "v7" against a configured "V7" is no change, so the five files stay.
    in.configuredDeleteCacheVersion = u"V7"_s;
    store.machine.insert(u"DeleteCacheVersion"_s, u"v7"_s);
    sequence->requestClose();
    EXPECT_EQ(imageFiles().size(), 5);

    // The store still holds "v7" from the previous round, so "V8" is a change. Every top-level
    // file except about.jpg, clock.swf and welcome-image.jpg is removed.
    SetUp();
    in.configuredDeleteCacheVersion = u"V8"_s;
    sequence->requestClose();
    EXPECT_EQ(imageFiles(), (QStringList{u"about.jpg"_s, u"clock.swf"_s, u"welcome-image.jpg"_s}));
    EXPECT_TRUE(QFile::exists(inner.fileName())) << "subfolders are not entered";
    // The new version is stored in lowercase, which is why the earlier "V7" against "v7" counted
    // as equal.
    EXPECT_EQ(store.machine.value(u"DeleteCacheVersion"_s), u"v8"_s);
}

// The text is trimmed and read as a whole number. Words, negatives, 35791 and values beyond 32
// bits fall back to 5, while 10 is accepted.
TEST_F(Closing, aClosingTimeThatIsNoNumberOrTooLongStillEndsSoon) {
    EXPECT_EQ(ShutdownSequence::closingSeconds(QString()), 5);
    EXPECT_EQ(ShutdownSequence::closingSeconds(u"three"_s), 5);
    EXPECT_EQ(ShutdownSequence::closingSeconds(u" 3 "_s), 3);
    // A server cannot hold the strip on its edge after the user has closed it.
    EXPECT_EQ(ShutdownSequence::closingSeconds(u"10"_s), 10);
    EXPECT_EQ(ShutdownSequence::closingSeconds(u"35791"_s), 5);
    EXPECT_EQ(ShutdownSequence::closingSeconds(u"4294967301"_s), 5);
    EXPECT_EQ(ShutdownSequence::closingSeconds(u"-3"_s), 5);
    // With zero seconds, a single tick ends the application.
    in.closeSeconds = u"0"_s;
    sequence->requestClose();
    sequence->onCloseTimer();
    EXPECT_EQ(events.last(), u"end"_s);
}

// closeNow plays no sound and shows no countdown, but still stops, disables, pings, purges the
// changed cache version from 1 to 2, and ends.
TEST_F(Closing, aSignalCleansUpAtOnceWithoutSoundOrCountdown) {
    in.closingSoundPath = file(u"closing.wav"_s);
    in.configuredDeleteCacheVersion = u"2"_s;
    store.machine.insert(u"DeleteCacheVersion"_s, u"1"_s);
    file(u"ad.gif"_s);
    sequence->closeNow();
    EXPECT_TRUE(sound.played.isEmpty());
    EXPECT_EQ(events, (QStringList{u"stop"_s, u"disable"_s, u"ping"_s, u"end"_s}));
    EXPECT_TRUE(imageFiles().isEmpty()) << "the purge ran";
    EXPECT_FALSE(sequence->closeTimer().isActive());

    // A signal during the countdown ends it now.
    SetUp();
    // During a running countdown, closeNow adds only the end and stops the timer.
    sequence->requestClose();
    events.clear();
    sequence->closeNow();
    EXPECT_EQ(events, QStringList{u"end"_s});
    EXPECT_FALSE(sequence->closeTimer().isActive());
}

// A signal ends the ticker at once, but the close ping it sends gets the few seconds the visible
// sequence would have given it; offline nothing is sent and nothing is waited for.
TEST_F(Closing, aSignalGivesTheClosePingTheClosingSecondsBeforeTheEnd) {
    // With closeSeconds of 3, the ping gets a 3000 ms wait before the end.
    recordAwait = true;
    in.closeSeconds = u"3"_s;
    sequence->closeNow();
    EXPECT_EQ(events, (QStringList{u"stop"_s, u"disable"_s, u"ping"_s, u"await 3000"_s, u"end"_s}));

    // Offline there is neither a ping nor a wait, only stop, disable and end.
    SetUp();
    recordAwait = true;
    in.online = false;
    sequence->closeNow();
    EXPECT_EQ(events, (QStringList{u"stop"_s, u"disable"_s, u"end"_s}));
}

} // namespace
