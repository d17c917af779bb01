// The rules behind the archive, the update check, the flash news and the about window.
#include "feeds/ArchiveRules.h"
#include "feeds/XmlDocument.h"
#include "service/AboutLayout.h"
#include "service/ArchiveConfigReader.h"
#include "service/FlashRules.h"
#include "service/UpdateRules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zavnews {
namespace {

// The range ends on the day before today, which is also where the calendar opens. The minimum is
// read as dd-MM-yyyy. Folder paths name the day as yyyy-MM-dd, and livePath ends with a slash so a
// file name can follow it.
TEST(ArchiveRules, CalendarEndsYesterdayAndDayNamesTheServerFolders) {
    const ArchiveRules::CalendarRange range = ArchiveRules::calendarRange(QDate(2010, 3, 15), u"01-06-2009"_s);
    EXPECT_EQ(range.maximum, QDate(2010, 3, 14));
    EXPECT_EQ(range.initial, QDate(2010, 3, 14));
    EXPECT_EQ(range.minimum, QDate(2009, 6, 1));
    const QDate day = range.maximum;
    EXPECT_EQ(ArchiveRules::dayText(day), u"14-03-2010"_s);
    EXPECT_EQ(u"http://s1.example/"_s + ArchiveRules::livePath(day) + u"config.xml"_s,
              u"http://s1.example/quarranews/backup/2010-03-14/live/config.xml"_s);
    EXPECT_EQ(ArchiveRules::redirectPath(day), u"quarranews/backup-redirect/2010-03-14/redirect/"_s);
}

TEST(ArchiveRules, MinimumDateThatIsMissingMalformedOrTooLate) {
    const QDate today(2010, 3, 15);
    EXPECT_FALSE(ArchiveRules::calendarRange(today, QString()).minimum.isValid());
    // Text in any other date form counts as no minimum, which leaves the date invalid.
    EXPECT_FALSE(ArchiveRules::calendarRange(today, u"2009-06-01"_s).minimum.isValid());
    // A minimum after yesterday still leaves yesterday to choose.
    EXPECT_EQ(ArchiveRules::calendarRange(today, u"20-03-2010"_s).minimum, QDate(2010, 3, 14));
    // New year: yesterday is in the year before.
    EXPECT_EQ(ArchiveRules::calendarRange(QDate(2011, 1, 1), QString()).maximum, QDate(2010, 12, 31));
}

TEST(ArchiveRules, FailOverTakesOnlyTheVeryNextConfiguredServer) {
    const std::array<QString, 5> servers{u"http://a/"_s, u"no"_s, u"http://c/"_s, u"http://d/"_s, QString()};
    const struct {
        QString current;
        QString next;
    } cases[] = {
        {u"1"_s, QString()},                      // server 2 is "no": the search ends although server 3 is set
        {u"3"_s, u"4"_s},    {u"4"_s, QString()}, // server 5 empty
        {u"5"_s, QString()},                      // the last one
        {u"x"_s, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArchiveRules::nextServer(c.current, servers), c.next) << c.current.toStdString();
}

// "Up" puts the dialog just below the button at the button's x, giving y 730 for a button spanning
// y 700 to 722. "Down" ends it at the button's top, 700 - 200 = 500. Any other edge value returns
// the fallback point unchanged.
TEST(ArchiveRules, DialogOpensByTheMenuButtonOnTheDockedEdge) {
    const QRect button(100, 700, 80, 22);
    EXPECT_EQ(ArchiveRules::dialogPosition(u"Up"_s, button, 200, QPoint(5, 5)), QPoint(100, 730));
    EXPECT_EQ(ArchiveRules::dialogPosition(u"Down"_s, button, 200, QPoint(5, 5)), QPoint(100, 500));
    EXPECT_EQ(ArchiveRules::dialogPosition(QString(), button, 200, QPoint(5, 5)), QPoint(5, 5));
}

// Builds a day configuration whose container holds 16 children, with the service section at slot
// 1, the label section at slot 10 and filler elements named slotN elsewhere.
QByteArray archiveConfig(const QByteArray& service, const QByteArray& labels) {
    QByteArray slots;
    for (int i = 0; i < 16; ++i) {
        if (i == 1)
            slots += service;
        else if (i == 10)
            slots += labels;
        else
            slots += "<slot" + QByteArray::number(i) + "/>";
    }
    return "<q><c><s>" + slots + "</s><categories/></c></q>";
}

TEST(ArchiveConfigReader, TitleFilesJoinedToTheDayFolderAndASuspendedService) {
    const QString base = u"http://s1/quarranews/backup/2010-03-14/live/"_s;
    // Title file addresses are resolved like url values, so " Cat/T1.xml " becomes the base plus
    // "cat/t1.xml". "no" and absolute addresses are kept.
    const ArchiveConfig day = ArchiveConfigReader::read(
        XmlDocument::parse(archiveConfig("<SERVICE><run-news-service>yes</run-news-service><message/></SERVICE>",
                                         "<config-label-files><lang1> Cat/T1.xml </lang1><lang2>no</lang2>"
                                         "<lang3>http://x/t3.xml</lang3></config-label-files>")),
        base);
    EXPECT_FALSE(day.suspended);
    ASSERT_TRUE(day.hasTitleFiles);
    EXPECT_EQ(day.titleFileAddresses, (QStringList{base + u"cat/t1.xml"_s, u"no"_s, u"http://x/t3.xml"_s}));

    // run-news-service matches "no" after trimming and in any case, which marks the day suspended.
    // A suspended day yields no title addresses and keeps its message.
    const ArchiveConfig stopped = ArchiveConfigReader::read(
        XmlDocument::parse(archiveConfig("<service><run-news-service> No </run-news-service>"
                                         "<message>Back soon</message></service>",
                                         "<config-label-files><lang1>t.xml</lang1></config-label-files>")),
        base);
    EXPECT_TRUE(stopped.suspended);
    EXPECT_EQ(stopped.message, u"Back soon"_s);
    EXPECT_TRUE(stopped.titleFileAddresses.isEmpty());

    const ArchiveConfig noLabels =
        ArchiveConfigReader::read(XmlDocument::parse(archiveConfig("<service/>", "<labels/>")), base);
    EXPECT_FALSE(noLabels.hasTitleFiles);
}

TEST(UpdateRules, DecisionTable) {
    const QString running = UpdateRules::kRunningVersion;
    const struct {
        QString version;
        QString type;
        QString exe;
        bool declinedBefore;
        bool show;
        bool major;
    } cases[] = {
        {running, u"major"_s, u"http://s/setup.deb"_s, false, false, false},   // equal version
        {QString(), u"major"_s, u"http://s/setup.deb"_s, false, false, false}, // no version
        {u"quarranews-final-2.0"_s, u"major"_s, u"no"_s, false, false, false}, // no installer
        {u"quarranews-final-2.0"_s, u"major"_s, QString(), false, false, false},
        {u"quarranews-final-2.0"_s, u" Major "_s, u"http://s/setup.deb"_s, false, true, true},
        {u"quarranews-final-2.0"_s, u"major"_s, u"http://s/setup.deb"_s, true, true, true},
        {u"quarranews-final-1.1"_s, u"minor"_s, u"http://s/setup.deb"_s, false, true, false},
        {u"quarranews-final-1.2"_s, u"minor"_s, u"http://s/setup.deb"_s, true, false, false}, // declined this run
        {u"quarranews-final-2.0"_s, u"urgent"_s, u"http://s/setup.deb"_s, false, false, false},
    };
    for (const auto& c : cases) {
        const UpdatesSection updates{c.version, c.type, u"no"_s, c.exe, u"01-01-2026"_s, {}};
        const UpdateRules::Decision d = UpdateRules::decide(updates, running, c.declinedBefore);
        EXPECT_EQ(d.showDialog, c.show) << c.version.toStdString() << c.type.toStdString() << c.exe.toStdString();
        EXPECT_EQ(d.major, c.major) << c.version.toStdString() << c.type.toStdString();
    }
}

// Only a minor update answered "not now" keeps the ticker running. It marks the minor update as
// declined, which decide then sees as declinedBefore and uses to hide the offer.
TEST(UpdateRules, MajorAlwaysClosesMinorNotNowGoesOn) {
    using UpdateRules::afterDialog;
    EXPECT_TRUE(afterDialog(true, UpdateRules::kResultNotNow).closeTicker);
    EXPECT_TRUE(afterDialog(true, UpdateRules::kResultDownload).closeTicker);
    EXPECT_TRUE(afterDialog(false, UpdateRules::kResultDownload).closeTicker);
    const UpdateRules::Outcome minorNotNow = afterDialog(false, UpdateRules::kResultNotNow);
    EXPECT_FALSE(minorNotNow.closeTicker);
    EXPECT_TRUE(minorNotNow.markMinorDeclined);
}

TEST(UpdateRules, ShownVersionDropsTheProductPrefix) {
    // A text of ten characters or fewer gives an empty result.
    EXPECT_EQ(UpdateRules::shownVersion(UpdateRules::kRunningVersion), u"-final-1.0"_s);
    EXPECT_EQ(UpdateRules::shownVersion(u"short"_s), QString());
    EXPECT_EQ(UpdateRules::shownVersion(u"0123456789"_s), QString());
}

// The installer is saved under the ticker's own name, with the extension of a package type whose
// opener asks before installing, taken from the address's path alone.
TEST(UpdateRules, InstallerNameIsOursWithAPackageExtensionFromThePath) {
    const struct {
        QString address;
        QString name; // empty: not fetched
    } cases[] = {
        {u"http://s/dl/zavnews_2.0.deb"_s, u"zavnews-update.deb"_s},
        {u"HTTPS://S/DL/ZAVNEWS_2.0.DEB"_s, u"zavnews-update.deb"_s},
        {u"http://s/dl/zavnews-2.0.x86_64.rpm?mirror=2#top"_s, u"zavnews-update.rpm"_s},
        {u"https://s/org.zavnews.Ticker.flatpakref"_s, u"zavnews-update.flatpakref"_s},
        {u"http://s/dl/"_s, {}},
        {u"http://s/.."_s, {}},
        {u"http://s/.bashrc"_s, {}},
        {u"http://s/.deb"_s, {}},
        {u"http://s/evil.desktop"_s, {}},
        {u"http://s/evil.DESKTOP"_s, {}},
        {u"http://s/evil.desktop?x.deb"_s, {}},
        {u"http://s/evil.desktop#x.deb"_s, {}},
        {u"http://s/evil.sh"_s, {}},
        {u"http://s/evil.deb.sh"_s, {}},
        {u"http://s/setup.exe"_s, {}},
        {u"http://s/zavnews.AppImage"_s, {}},
        {u"http://s/x.deb/"_s, {}},
        {u"file:///tmp/x.deb"_s, {}},
        {u"setup.deb"_s, {}},
        {u"no"_s, {}},
        {QString(), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpdateRules::installerFileName(c.address), c.name) << c.address.toStdString();
}

// An empty result means accepted. With no announcement, or "no", nothing is checked. Otherwise the
// announced text, trimmed, must equal the 64-character digest in any letter case, with no prefix
// and no extra or missing characters.
TEST(UpdateRules, AnAnnouncedSha256MustMatch) {
    const QString digest = u"9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"_s;
    const struct {
        QString announced;
        bool accepted;
    } cases[] = {
        {QString(), true}, // none announced
        {u"no"_s, true},
        {digest, true},
        {digest.toUpper(), true},
        {u"  "_s + digest + u"\n"_s, true},
        {digest.left(63), false},
        {digest.left(63) + u"0"_s, false},
        {digest + u"0"_s, false},
        {u"sha256:"_s + digest, false},
        {u"z"_s.repeated(64), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpdateRules::installerHashRefusal(c.announced, digest).isEmpty(), c.accepted)
            << c.announced.toStdString();
}

TEST(UpdateRules, DownloadErrorText) {
    // Without an error message the fixed key text is used, and any other message is passed through
    // unchanged.
    EXPECT_EQ(UpdateRules::downloadErrorText(QString()), u"DownloadUpdateProblem"_s);
    EXPECT_EQ(UpdateRules::downloadErrorText(u"read time-out"_s), u"read time-out"_s);
}

// A "no" path or a missing file never plays. Otherwise the first showing plays whatever the
// setting, and later showings play only when the setting is "on" in any case.
TEST(FlashRules, FirstShowingPlaysWhateverTheSettingLaterOnesFollowIt) {
    const struct {
        bool first;
        QString path;
        bool exists;
        QString setting;
        bool plays;
    } cases[] = {
        {true, u"/i/flash.wav"_s, true, u"off"_s, true},  {false, u"/i/flash.wav"_s, true, u"off"_s, false},
        {false, u"/i/flash.wav"_s, true, u"ON"_s, true},  {true, u"no"_s, true, u"on"_s, false},
        {true, u"/i/flash.wav"_s, false, u"on"_s, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FlashRules::playsSound(c.first, c.path, c.exists, c.setting), c.plays)
            << c.first << c.setting.toStdString();
}

TEST(FlashRules, LinksIntervalAndSeconds) {
    // Links split on "$" and empty pieces are dropped. "NO" in any case gives no links.
    EXPECT_EQ(FlashRules::splitLinks(u"http://a/$$http://b/$"_s), (QStringList{u"http://a/"_s, u"http://b/"_s}));
    EXPECT_TRUE(FlashRules::splitLinks(u"NO"_s).isEmpty());
    EXPECT_TRUE(FlashRules::splitLinks(QString()).isEmpty());
    // Minutes become milliseconds (5 × 60000). Zero or non-numeric text falls back to one minute,
    // and display seconds never go below 0.
    EXPECT_EQ(FlashRules::intervalMs(u"5"_s), 300000);
    // Zero would fire the timer without pause.
    EXPECT_EQ(FlashRules::intervalMs(u"0"_s), 60000);
    EXPECT_EQ(FlashRules::intervalMs(u"soon"_s), 60000);
    EXPECT_EQ(FlashRules::displaySeconds(u"0"_s), 0);
    EXPECT_EQ(FlashRules::displaySeconds(u"-3"_s), 0);
}

TEST(FlashRules, LinksAreCutAtAHandfulAndTheRestCounted) {
    // dropped is set on every call, including 0 when nothing was cut or for "No". It counts only
    // the non-empty pieces beyond kMostLinks.
    qsizetype dropped = -1;
    EXPECT_EQ(FlashRules::splitLinks(u"http://a/$http://b/"_s, &dropped),
              (QStringList{u"http://a/"_s, u"http://b/"_s}));
    EXPECT_EQ(dropped, 0);
    const QString many = u"$$http://x/"_s.repeated(200000);
    EXPECT_EQ(FlashRules::splitLinks(many, &dropped), QStringList(FlashRules::kMostLinks, u"http://x/"_s));
    EXPECT_EQ(dropped, 200000 - FlashRules::kMostLinks) << "empty pieces are not counted";
    EXPECT_TRUE(FlashRules::splitLinks(u"No"_s, &dropped).isEmpty());
    EXPECT_EQ(dropped, 0);
}

TEST(FlashRules, PopupByTheDockedEdge) {
    const QRect workArea(0, 30, 1024, 738);
    const QRect strip(0, 0, 1024, 30);
    // "Up" places the popup 204 pixels left of the right edge and 2 pixels below the strip (30 +
    // 2). "Down" uses the same x, 820, with its top 69 pixels above the strip. With no edge the
    // result is (503, 185) for this work area.
    EXPECT_EQ(FlashRules::popupPosition(u"Up"_s, workArea, strip), QPoint(1024 - 202 - 2, 32));
    EXPECT_EQ(FlashRules::popupPosition(u"Down"_s, QRect(0, 0, 1024, 738), QRect(0, 738, 1024, 30)),
              QPoint(820, 738 - 69));
    EXPECT_EQ(FlashRules::popupPosition(QString(), workArea, strip), QPoint(503, 185));
}

TEST(AboutLayout, PictureSizePlusFrameOrTheTextLayout) {
    // The window is the picture plus 6 pixels each way, and an invalid picture size falls back to
    // 470 × 360.
    EXPECT_EQ(AboutLayout::windowSize(QSize(300, 200)), QSize(306, 206));
    EXPECT_EQ(AboutLayout::windowSize(QSize()), QSize(470, 360));
    // In a 306-wide window the three items sit on y 15, at x 10, 160 and 236.
    const AboutLayout::TopLine line = AboutLayout::topLine(306, 120, 40);
    EXPECT_EQ(line.webSite, QPoint(10, 15));
    EXPECT_EQ(line.version, QPoint(160, 15));
    EXPECT_EQ(line.close, QPoint(236, 15));
}

} // namespace
} // namespace zavnews
