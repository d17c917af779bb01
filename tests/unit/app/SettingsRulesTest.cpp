/*
 * Checks the pure settings rules: counting dollar-separated country names, rewriting startup words
 * and slider speeds, converting colour names and numbers, and filling machine and user settings
 * from defaults. Each defaults case runs against a FakeSettingsStore. Its machine and user maps
 * hold the values, and its writes list records which keys were set and in what order. Machine
 * defaults take their servers from site(), so the expected server text is known. The user speed is
 * also passed through scrollTick, which ties the stored value to how far the strip moves.
 */
#include "FakeSettingsStore.h"
#include "app/root/SettingsDefaults.h"
#include "app/root/SiteDefaults.h"
#include "ticker/ColorText.h"
#include "ticker/ScrollRules.h"
#include "ticker/SpeedMapping.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;
using zavnews::test::FakeSettingsStore;

namespace {

// Starts from the built-in site values and replaces only the two server addresses, so Server1 and
// Server2 can be checked against known text while every other field stays as builtIn() gives it.
SiteDefaults site() {
    SiteDefaults s = SiteDefaults::builtIn();
    s.primaryServer = u"http://one.test/"_s;
    s.secondaryServer = u"http://two.test/"_s;
    return s;
}

} // namespace

// The count is the number of dollar-separated pieces, empty pieces included: "$" and "a$" both
// give 2. Empty or all-blank text gives 0 rather than 1.
TEST(SettingsRules, serverCountryCountSplitsAtEveryDollar) {
    const struct {
        QString text;
        int count;
    } cases[] = {{u""_s, 0}, {u"   "_s, 0}, {u"Jordan"_s, 1}, {u"Jordan$Egypt$Oman"_s, 3}, {u"$"_s, 2}, {u"a$"_s, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(serverCountryCount(c.text), c.count) << c.text.toStdString();
}

TEST(SettingsRules, startupWordsAndSpeedSteps) {
    // Only the exact lowercase words are rewritten: "on" becomes "1" and "off" becomes "0". "On"
    // and an existing digit pass through unchanged.
    EXPECT_EQ(normaliseStartup(u"on"_s), u"1"_s);
    EXPECT_EQ(normaliseStartup(u"off"_s), u"0"_s);
    EXPECT_EQ(normaliseStartup(u"On"_s), u"On"_s);
    EXPECT_EQ(normaliseStartup(u"1"_s), u"1"_s);

    // The steps mirror around 5, so speed s gives |5 - s|: speed 7 gives step 2, and speeds 0 and
    // 10 both give 5.
    const char* steps[] = {"5", "4", "3", "2", "1", "0", "1", "2", "3", "4", "5"};
    for (int speed = 0; speed <= 10; ++speed)
        EXPECT_EQ(speedStepForSpeed(QString::number(speed)), QString::fromLatin1(steps[speed])) << speed;
    // A value outside 0..10, or text that is not a number, is returned as given rather than
    // clamped.
    EXPECT_EQ(speedStepForSpeed(u"11"_s), u"11"_s);
    EXPECT_EQ(speedStepForSpeed(u"fast"_s), u"fast"_s);
}

// Colours are stored as cl-prefixed names or as numbers, decimal or dollar-prefixed hex, with red
// in the lowest byte. For example, $00FF8000 gives red 0x00, green 0x80 and blue 0xFF, and decimal
// 255 is pure red.
TEST(SettingsRules, colourNamesAndNumbersRoundTrip) {
    EXPECT_EQ(colorFromText(u"clBlack"_s), QColor(0, 0, 0));
    EXPECT_EQ(colorFromText(u"clWhite"_s), QColor(255, 255, 255));
    EXPECT_EQ(colorFromText(u"clNavy"_s), QColor(0, 0, 128));
    // Numbers keep blue in the high byte.
    EXPECT_EQ(colorFromText(u"$000000FF"_s), QColor(255, 0, 0));
    EXPECT_EQ(colorFromText(u"$00FF8000"_s), QColor(0, 0x80, 0xFF));
    EXPECT_EQ(colorFromText(u"255"_s), QColor(255, 0, 0));
    EXPECT_FALSE(colorFromText(u"clNoSuchColour"_s).isValid());
    EXPECT_FALSE(colorFromText(u""_s).isValid());
    // A set top byte makes the number invalid, just as an unknown name or empty text does.
    EXPECT_FALSE(colorFromText(u"$FF000000"_s).isValid());

    // colorToText writes a name when one matches, such as clBlack, and otherwise writes eight hex
    // digits in the same byte order that colorFromText reads.
    EXPECT_EQ(colorToText(QColor(0, 0, 0)), u"clBlack"_s);
    EXPECT_EQ(colorToText(QColor(0, 0x80, 0xFF)), u"$00FF8000"_s);
    // A colour with no name survives the trip through hex text unchanged.
    EXPECT_EQ(colorFromText(colorToText(QColor(1, 2, 3))), QColor(1, 2, 3));
}

// On an empty store every machine key is filled. Server1 and Server2 come from the site, Server3
// to Server5 become "no", and the four version strings and a black border are added. The user hive
// is left untouched.
TEST(SettingsRules, freshMachineGetsEveryDefault) {
    FakeSettingsStore store;
    const MachineSettings m = applyMachineDefaults(store, site());
    EXPECT_EQ(m.useProxy, u"no"_s);
    EXPECT_EQ(m.pathToLiveDir, u"quarranews/live/"_s);
    EXPECT_EQ(m.pathToRedirect, u"quarranews/redirect/"_s);
    EXPECT_EQ(m.pathToTouch, u"quarranews/touch/"_s);
    EXPECT_EQ(m.servers[0], u"http://one.test/"_s);
    EXPECT_EQ(m.servers[1], u"http://two.test/"_s);
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(m.servers[std::size_t(i)], u"no"_s);
    EXPECT_EQ(store.machine.value(u"WelcomeImageVersion"_s), u"welcome1.0"_s);
    EXPECT_EQ(store.machine.value(u"AboutImageVersion"_s), u"about1.0"_s);
    EXPECT_EQ(store.machine.value(u"HelpVersion"_s), u"help1.0"_s);
    EXPECT_EQ(store.machine.value(u"LanguageVersion"_s), u"lang1.0"_s);
    EXPECT_EQ(store.machine.value(u"BorderColor"_s), u"clBlack"_s);
    EXPECT_TRUE(store.user.isEmpty());
    // The order in which defaults are written.
    const QStringList expected{
        u"UseProxy"_s,          u"PathToLiveDir"_s, u"PathToRedirect"_s,  u"PathToTouch"_s, u"Server1"_s,
        u"Server2"_s,           u"Server3"_s,       u"Server4"_s,         u"Server5"_s,     u"WelcomeImageVersion"_s,
        u"AboutImageVersion"_s, u"HelpVersion"_s,   u"LanguageVersion"_s, u"BorderColor"_s};
    // The writes list records each set call in order, so this comparison also fixes the order in
    // which the defaults are written.
    EXPECT_EQ(store.writes, expected);
}

// With no ServerVersion stored, every call rewrites the server list from the site: a moved Server1
// is set back and a stored Server3 becomes "no".
TEST(SettingsRules, serversResetOnEveryStartUntilAConfigurationSetsTheVersion) {
    FakeSettingsStore store;
    store.machine.insert(u"Server1"_s, u"http://moved.test/"_s);
    store.machine.insert(u"Server3"_s, u"http://three.test/"_s);
    EXPECT_EQ(applyMachineDefaults(store, site()).servers[0], u"http://one.test/"_s);
    EXPECT_EQ(store.machine.value(u"Server3"_s), u"no"_s);

    // Once any ServerVersion is present, the stored servers are kept, so the moved Server1
    // survives.
    store.machine.insert(u"ServerVersion"_s, u"7"_s);
    store.machine.insert(u"Server1"_s, u"http://moved.test/"_s);
    EXPECT_EQ(applyMachineDefaults(store, site()).servers[0], u"http://moved.test/"_s);
}

// A value made only of blanks counts as missing and gets its default, while a stored non-default
// such as clRed is kept as it is.
TEST(SettingsRules, blankValuesCountAsEmptyButStoredTextsStay) {
    FakeSettingsStore store;
    store.machine.insert(u"UseProxy"_s, u"  "_s);
    store.machine.insert(u"HelpVersion"_s, u" "_s);
    store.machine.insert(u"BorderColor"_s, u"clRed"_s);
    const MachineSettings m = applyMachineDefaults(store, site());
    EXPECT_EQ(m.useProxy, u"no"_s);
    EXPECT_EQ(m.helpVersion, u"help1.0"_s);
    EXPECT_EQ(m.borderColor, u"clRed"_s);
}

TEST(SettingsRules, freshUserOnAUsedMachineGetsTheUserDefaults) {
    FakeSettingsStore store;
    store.machine.insert(u"GlobalDirectory"_s, u"/srv/zavnews"_s);
    // Copying the machine map before the call shows that user defaults never write to it, even
    // when GlobalDirectory already exists.
    const auto machineBefore = store.machine;
    const UserSettings u = applyUserDefaults(store);
    EXPECT_EQ(store.machine, machineBefore);
    EXPECT_EQ(u.fontSize, u"12"_s);
    EXPECT_EQ(u.fontName, u"Times New Roman"_s);
    EXPECT_EQ(u.fontColor, u"clWhite"_s);
    EXPECT_EQ(u.direction, u"L to R"_s);
    EXPECT_EQ(u.speed, u"7"_s);
    EXPECT_EQ(u.speedStep, u"2"_s);
    EXPECT_EQ(u.sound, u"on"_s);
    EXPECT_TRUE(u.soundChecked);
    EXPECT_EQ(store.user.value(u"AlwaysOnTop"_s), u"yes"_s);
    // AlwaysOnTop is written to the store as "yes", but the returned text stays empty while the
    // checkbox flag is set.
    EXPECT_TRUE(u.alwaysOnTop.isEmpty()) << "this start keeps the stacking it was created with";
    EXPECT_TRUE(u.alwaysOnTopChecked);
    EXPECT_EQ(u.startup, u"1"_s);
    // Applying the default Startup of "1" also turns on autostart in the store.
    EXPECT_TRUE(store.autoStart);
    // The user keys are written in this order, Startup last.
    const QStringList expected{u"Sound"_s, u"AlwaysOnTop"_s, u"FontSize"_s, u"Direction"_s,
                               u"Speed"_s, u"FontColor"_s,   u"FontName"_s, u"Startup"_s};
    EXPECT_EQ(store.writes, expected);
}

// A stored Startup word is rewritten to its digit in both the result and the store.
// autoStartWrites stays 0 in every case, so only the default, as in the previous test, touches the
// autostart entry.
TEST(SettingsRules, startupWordsAreRewrittenAndOnlyTheDefaultWritesTheAutostartEntry) {
    const struct {
        QString stored;
        QString after;
    } cases[] = {{u"on"_s, u"1"_s}, {u"off"_s, u"0"_s}, {u"1"_s, u"1"_s}, {u"0"_s, u"0"_s}};
    for (const auto& c : cases) {
        FakeSettingsStore store;
        store.user.insert(u"Startup"_s, c.stored);
        EXPECT_EQ(applyUserDefaults(store).startup, c.after);
        EXPECT_EQ(store.user.value(u"Startup"_s), c.after);
        EXPECT_EQ(store.autoStartWrites, 0) << c.stored.toStdString();
    }
}

// A stored speed is trimmed and read as a whole number from 0 to 10, and a leading zero is
// accepted ("07" gives 7). Words, 11, negatives, fractions and a number too large for int all fall
// back to speed 7 and step 2.
TEST(SettingsRules, aSpeedThatIsNoSliderPositionMeansTheDefaultAndTheRowMoves) {
    const struct {
        QString stored;
        QString speed;
        QString step;
    } cases[] = {
        {u"3"_s, u"3"_s, u"2"_s},  {u" 0 "_s, u"0"_s, u"5"_s}, {u"10"_s, u"10"_s, u"5"_s},
        {u"07"_s, u"7"_s, u"2"_s}, {u"abc"_s, u"7"_s, u"2"_s}, {u"11"_s, u"7"_s, u"2"_s},
        {u"-1"_s, u"7"_s, u"2"_s}, {u"5.5"_s, u"7"_s, u"2"_s}, {u"99999999999"_s, u"7"_s, u"2"_s},
    };
    for (const auto& c : cases) {
        FakeSettingsStore store;
        store.user.insert(u"Speed"_s, c.stored);
        const UserSettings u = applyUserDefaults(store);
        EXPECT_EQ(u.speed, c.speed) << c.stored.toStdString();
        EXPECT_EQ(u.speedStep, c.step) << c.stored.toStdString();
        // With the default direction "L to R", the tick moves left by the step: a stored "3" gives
        // 102 and " 0 " gives 105.
        const ScrollTick tick = scrollTick(100, 500, 800, u.direction, u.speedStep);
        EXPECT_EQ(tick.left, 100 + c.step.toInt()) << c.stored.toStdString();
    }
}

// "off" clears the sound tick. An unknown AlwaysOnTop word such as "maybe" is kept as text but
// leaves its box unticked.
TEST(SettingsRules, storedSoundOffAndOtherWordsClearTheTick) {
    FakeSettingsStore store;
    store.user.insert(u"Sound"_s, u"off"_s);
    store.user.insert(u"AlwaysOnTop"_s, u"maybe"_s);
    const UserSettings u = applyUserDefaults(store);
    EXPECT_FALSE(u.soundChecked);
    EXPECT_EQ(u.sound, u"off"_s);
    EXPECT_EQ(u.alwaysOnTop, u"maybe"_s);
    EXPECT_FALSE(u.alwaysOnTopChecked);
}
