/*
 * Checks the rules that turn sections of the server's configuration into stored machine settings
 * and into decisions: service suspension, a one-shot installer cleanup flag, the flash news and
 * default news versions, the image cache purge, the user agent, the archive date, the border
 * colour and the server record. Most tests build a FakeSettingsStore, seed its machine hive
 * directly, call one rule, then read the hive back or inspect its writes list. Most are case
 * tables looped over, with the inputs streamed into the failure message. Two tests also run
 * ServerConfigReader on a document built from sixteenSlots and configDocument, to show what the
 * reader normalises before the rules see it.
 */
#include "service/ConfigRules.h"
#include "FakeSettingsStore.h"
#include "ServiceTestSupport.h"
#include "service/ServerConfigReader.h"
#include "service/ServerRecord.h"

#include <gtest/gtest.h>

using namespace zavnews;
using namespace zavnews::test;
using namespace Qt::StringLiterals;

namespace {

// Every read below goes to the machine hive, so the alias keeps the assertions short.
constexpr Hive kM = Hive::Machine;

TEST(ConfigRules, ServiceSuspension) {
    struct Case {
        QString runNewsService; // as the reader leaves it (a key)
        bool suspended;
        QString runService;
        QString message;
    };
    // Only an exact "no" key suspends. "nope" and an empty value count as running, and in those
    // cases RunService is written "yes". When suspended, the section's message is stored; when
    // running, the old Message is cleared, so reading it returns an empty string.
    const Case cases[] = {
        {u"no"_s, true, u"no"_s, u"Back at noon"_s},
        {u"yes"_s, false, u"yes"_s, QString()},
        {QString(), false, u"yes"_s, QString()},
        {u"nope"_s, false, u"yes"_s, QString()},
    };
    for (const Case& c : cases) {
        FakeSettingsStore settings;
        // The seeded Message shows that a running service wipes an earlier message rather than
        // leaving it in place.
        settings.machine.insert(u"Message"_s, u"old"_s);
        EXPECT_EQ(ConfigRules::storeServiceState(settings, ServiceSection{c.runNewsService, u"Back at noon"_s}),
                  c.suspended)
            << c.runNewsService;
        EXPECT_EQ(settings.read(kM, u"RunService"_s), c.runService);
        EXPECT_EQ(settings.read(kM, u"Message"_s), c.message);
    }
    // Capitals and a trailing blank in the file still suspend: the reader makes it a key.
    QStringList children = sixteenSlots();
    // The service element goes into the slot the reader takes it from. Its value has capitals and
    // a trailing blank, which the reader turns into the key "no".
    children[1] = u"<service><run-news-service>NO </run-news-service></service>"_s;
    // An empty base URL is passed because no relative asset is read here.
    const ServerConfig config = ServerConfigReader::read(configDocument(children), QString());
    EXPECT_TRUE(ConfigRules::isServiceSuspended(*config.service));

    // With no interval given, the suspended ticker falls back to 15; a given value passes through
    // as is.
    EXPECT_EQ(ConfigRules::refreshWhileSuspended(QString()), u"15"_s);
    EXPECT_EQ(ConfigRules::refreshWhileSuspended(u"30"_s), u"30"_s);
}

TEST(ConfigRules, PendingInstallerCleanup) {
    FakeSettingsStore settings;
    // Without an UpdateDownloaded flag nothing is pending, and the store is not written at all.
    EXPECT_FALSE(ConfigRules::takePendingInstallerCleanup(settings));
    EXPECT_TRUE(settings.writes.isEmpty());
    settings.machine.insert(u"UpdateDownloaded"_s, u"yes"_s);
    // The flag is taken: the call reports it once and clears it, so the following call reports
    // nothing.
    EXPECT_TRUE(ConfigRules::takePendingInstallerCleanup(settings));
    EXPECT_EQ(settings.read(kM, u"UpdateDownloaded"_s), QString());
    EXPECT_FALSE(ConfigRules::takePendingInstallerCleanup(settings));
}

TEST(ConfigRules, FlashNewsDue) {
    struct Case {
        QString stored;
        QString version;
        QString display;
        bool due;
    };
    // Due means display is "yes" and the stored version is either empty or different from the
    // file's. Even an empty version is due when nothing is stored (the fifth row). An empty
    // display is never due.
    const Case cases[] = {
        {QString(), u"f1"_s, u"yes"_s, true},   {u"f1"_s, u"f2"_s, u"yes"_s, true},
        {u"f1"_s, u"f1"_s, u"yes"_s, false},    {u"f1"_s, u"f2"_s, u"no"_s, false},
        {QString(), QString(), u"yes"_s, true}, {QString(), u"f1"_s, QString(), false},
    };
    for (const Case& c : cases) {
        FlashNewsSection flash;
        flash.flashVersion = c.version;
        flash.displayFlashNews = c.display;
        EXPECT_EQ(ConfigRules::isFlashNewsDue(c.stored, flash), c.due) << c.stored << c.version << c.display;
    }
}

TEST(ConfigRules, DeleteCacheVersion) {
    struct Case {
        QString stored;
        QString kept;
        bool storesNow;
        bool purgeAtClose;
    };
    // storeFirstDeleteCacheVersion writes only when nothing is stored and the file has a version.
    // shouldPurgeImageCache then compares the file's version with the stored one, ignoring case:
    // d1 against d2 purges, D1 against d1 does not. An empty version on either side never purges.
    const Case cases[] = {
        {QString(), u"d1"_s, true, false}, // first run: remembered, nothing deleted
        {u"d1"_s, u"d1"_s, false, false},   {u"d1"_s, u"d2"_s, false, true},
        {u"D1"_s, u"d1"_s, false, false}, // stored as written, compared lower-cased at close
        {u"d1"_s, QString(), false, false}, {QString(), QString(), false, false},
    };
    for (const Case& c : cases) {
        FakeSettingsStore settings;
        if (!c.stored.isEmpty())
            settings.machine.insert(u"DeleteCacheVersion"_s, c.stored);
        EXPECT_EQ(ConfigRules::storeFirstDeleteCacheVersion(settings, DeleteCacheImagesSection{c.kept}), c.storesNow)
            << c.stored << c.kept;
        // The first row shows why the order matters: the close compares against the version stored
        // just now, so a first run purges nothing.
        EXPECT_EQ(ConfigRules::shouldPurgeImageCache(c.kept, settings.read(kM, u"DeleteCacheVersion"_s)),
                  c.purgeAtClose)
            << c.stored << c.kept;
    }
    // These names survive a purge, and the match is case-sensitive: About.jpg is not about.jpg and
    // is removed.
    for (const QString& kept : {u"welcome-image.jpg"_s, u"about.jpg"_s, u"clock.swf"_s})
        EXPECT_TRUE(ConfigRules::survivesImagePurge(kept));
    for (const QString& gone : {u"About.jpg"_s, u"ad1.gif"_s, u"logo.gif"_s})
        EXPECT_FALSE(ConfigRules::survivesImagePurge(gone));
}

TEST(ConfigRules, DefaultNewsVersion) {
    struct Case {
        QString stored;
        QString version;
        bool stored_;
        bool dialog;
    };
    // A version is stored whenever it is non-empty and differs from the stored one. The dialog is
    // shown only when nothing was stored before (the first row); a changed version is updated
    // silently.
    const Case cases[] = {
        {QString(), u"v1"_s, true, true},
        {u"v1"_s, u"v2"_s, true, false},
        {u"v1"_s, u"v1"_s, false, false},
        // No version in the file: nothing to remember, and no dialog on every refresh.
        {QString(), QString(), false, false},
        {u"v1"_s, QString(), false, false},
    };
    for (const Case& c : cases) {
        FakeSettingsStore settings;
        if (!c.stored.isEmpty())
            settings.machine.insert(u"DefaultVersion"_s, c.stored);
        // Categories starts as "old" so that each row can tell whether the section's categories
        // were written along with the version.
        settings.machine.insert(u"Categories"_s, u"old"_s);
        // The categories text mixes scripts and a $ separator, and it must be stored exactly as
        // given.
        const auto outcome =
            ConfigRules::storeDefaultNews(settings, DefaultNewsSection{u"yes"_s, u"1"_s, c.version, u"أخبار$Sport"_s});
        EXPECT_EQ(outcome.stored, c.stored_) << c.stored << c.version;
        EXPECT_EQ(outcome.showDialog, c.dialog) << c.stored << c.version;
        EXPECT_EQ(settings.read(kM, u"Categories"_s), c.stored_ ? u"أخبار$Sport"_s : u"old"_s);
        // A row that stores nothing expects DefaultVersion to keep its seeded value, which is
        // empty where nothing was seeded.
        EXPECT_EQ(settings.read(kM, u"DefaultVersion"_s), c.stored_ ? c.version : c.stored);
    }
}

TEST(ConfigRules, AUserAgentWithControlCharactersIsNeverStoredNorSent) {
    // A configured agent containing CR, LF or NUL is neither written to the machine hive nor
    // returned. The builtin agent is sent instead, and any stored agent stays. A clean value is
    // both stored and sent.
    const struct {
        const char* name;
        QString stored;     // the machine hive's UserAgent before
        QString configured; // the file's user-agent
        QString sent;       // what the ticker sends from now on
    } cases[] = {
        {"CR LF adds header lines", u"Agent/1"_s, u"Agent/2\r\nX-Injected: 1"_s, u"builtin"_s},
        {"a lone LF", QString(), u"Agent/2\nX-Injected: 1"_s, u"builtin"_s},
        {"a NUL", QString(), QString(u"Agent\0/2"_s), u"builtin"_s},
        {"a clean one", u"Agent/1"_s, u"Agent/2 (X11; Linux)"_s, u"Agent/2 (X11; Linux)"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSettingsStore settings;
        if (!c.stored.isEmpty())
            settings.machine.insert(u"UserAgent"_s, c.stored);
        EXPECT_EQ(ConfigRules::storeUserAgent(settings, c.configured, u"builtin"_s), c.sent);
        // Rows that fall back to builtin expect the hive unchanged.
        EXPECT_EQ(settings.read(kM, u"UserAgent"_s), c.sent == u"builtin"_s ? c.stored : c.sent);
    }
}

TEST(ConfigRules, TheUserAgentAtStartPassesOverOneWithControlCharacters) {
    // startUserAgent takes the first of stored, site and builtin that has no control characters. A
    // clean stored agent wins; an empty or tainted one gives way to the site's; when both are
    // tainted, the builtin is used.
    const struct {
        const char* name;
        QString stored; // the machine hive's, which another user may have written
        QString site;
        QString sent;
    } cases[] = {
        {"the stored one", u"Agent/1"_s, u"Site/1"_s, u"Agent/1"_s},
        {"none stored", QString(), u"Site/1"_s, u"Site/1"_s},
        {"a stored one with CR LF", u"Agent/1\r\nX-Injected: 1"_s, u"Site/1"_s, u"Site/1"_s},
        {"and the site's too", u"Agent/1\r\nX: 1"_s, u"Site/1\nX: 1"_s, u"builtin"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSettingsStore settings;
        if (!c.stored.isEmpty())
            settings.machine.insert(u"UserAgent"_s, c.stored);
        EXPECT_EQ(ConfigRules::startUserAgent(settings, c.site, u"builtin"_s), c.sent);
    }
}

TEST(ConfigRules, UserAgentArchiveDateAndBorder) {
    FakeSettingsStore settings;
    // An empty configured agent yields builtin without any write.
    EXPECT_EQ(ConfigRules::storeUserAgent(settings, QString(), u"builtin"_s), u"builtin"_s);
    EXPECT_TRUE(settings.writes.isEmpty());
    EXPECT_EQ(ConfigRules::storeUserAgent(settings, u"Agent/2"_s, u"builtin"_s), u"Agent/2"_s);
    // Storing the same agent again writes nothing more, so the writes list holds a single
    // UserAgent entry.
    EXPECT_EQ(ConfigRules::storeUserAgent(settings, u"Agent/2"_s, u"builtin"_s), u"Agent/2"_s);
    EXPECT_EQ(settings.writes, QStringList{u"UserAgent"_s});

    // The archive date is stored and read back unchanged.
    ConfigRules::storeArchiveMinDate(settings, u"01-06-2009"_s);
    EXPECT_EQ(settings.read(kM, u"ArchiveMinDate"_s), u"01-06-2009"_s);

    struct Case {
        QString stored;
        QString configured;
        bool repaint;
        QString after;
    };
    // A border colour repaints only when the file gives one that differs from the stored one,
    // ignoring case. CLBLACK leaves clBlack as stored, while ClWhite over an empty value is stored
    // as written.
    const Case cases[] = {
        {u"clBlack"_s, u"CLBLACK"_s, false, u"clBlack"_s},
        {u"clBlack"_s, u"clRed"_s, true, u"clRed"_s},
        {u"clBlack"_s, QString(), false, u"clBlack"_s},
        {QString(), u"ClWhite"_s, true, u"ClWhite"_s},
    };
    for (const Case& c : cases) {
        FakeSettingsStore s;
        // Unlike the earlier tables, the stored value is inserted even when it is empty.
        s.machine.insert(u"BorderColor"_s, c.stored);
        EXPECT_EQ(ConfigRules::storeBorderColor(s, c.configured), c.repaint) << c.configured;
        EXPECT_EQ(s.read(kM, u"BorderColor"_s), c.after);
    }
}

TEST(ServerRecord, StoredOnlyWhenTheVersionChanges) {
    FakeSettingsStore settings;
    settings.machine.insert(u"ServerVersion"_s, u"sv1"_s);
    settings.machine.insert(u"Server1"_s, u"http://old.example/"_s);
    ServerSection section;
    section.serverVer = u"sv1"_s;
    section.servers = {u"http://a.example/"_s, u"http://b.example/"_s, u"no"_s, u"no"_s, u"no"_s};
    section.pathToLiveDir = u"n/live/"_s;
    section.pathToRedirect = u"n/redirect/"_s;
    section.pathToTouch = u"n/touch/"_s;
    section.serverCountries = u"A$B"_s;
    // A version equal to the stored one means nothing is written at all, even though the servers
    // differ from the stored Server1.
    EXPECT_FALSE(ServerRecord::storeWhenChanged(settings, section));
    EXPECT_TRUE(settings.writes.isEmpty());

    section.serverVer = u"sv2"_s;
    EXPECT_TRUE(ServerRecord::storeWhenChanged(settings, section));
    // ServerVersion is the last key written.
    EXPECT_EQ(settings.writes.last(), u"ServerVersion"_s);
    const ServerRecord record = ServerRecord::load(settings);
    EXPECT_EQ(record.serverVersion, u"sv2"_s);
    EXPECT_EQ(record.servers, section.servers);
    // Index "2" picks the second server and puts it in front of each path. The countries text is
    // the second $-separated piece, B.
    const ServiceAddresses second = record.addressesFor(u"2"_s);
    EXPECT_EQ(second.liveBaseUrl, u"http://b.example/n/live/"_s);
    EXPECT_EQ(second.redirectBaseUrl, u"http://b.example/n/redirect/"_s);
    EXPECT_EQ(second.touchBaseUrl, u"http://b.example/n/touch/"_s);
    EXPECT_EQ(second.countriesText, u"B"_s);

    // A relative asset read while server 2 is in use lands in server 2's live directory.
    QStringList children = sixteenSlots();
    // The background is given as a relative path with capitals.
    children[2] = u"<backgrounds><bgcolor>Blue/BG.JPG</bgcolor></backgrounds>"_s;
    const ServerConfig config = ServerConfigReader::read(configDocument(children), second.liveBaseUrl);
    // The reader joins the relative path to the live base passed in and lower-cases it:
    // Blue/BG.JPG ends up as blue/bg.jpg under server 2's live directory.
    EXPECT_EQ(config.backgrounds->bgcolor, u"http://b.example/n/live/blue/bg.jpg"_s);
}

TEST(ServerRecord, AddressesForAnIndex) {
    ServerRecord record;
    record.servers = {u"http://a/"_s, u"no"_s, QString(), u"http://d/"_s, u"http://e/"_s};
    record.pathToLiveDir = u"live/"_s;
    record.serverCountries = u"One$$no$Four"_s;
    // Indexes are 1-based strings. A "no" or empty server gives an empty URL, and so do 0, an
    // index past the five servers, and an empty or non-numeric index.
    const std::pair<QString, QString> cases[] = {
        {u"1"_s, u"http://a/live/"_s}, {u"2"_s, QString()}, {u"3"_s, QString()},    {u"4"_s, u"http://d/live/"_s},
        {u"0"_s, QString()},           {u"6"_s, QString()}, {QString(), QString()}, {u"x"_s, QString()},
    };
    for (const auto& [index, live] : cases)
        EXPECT_EQ(record.addressesFor(index).liveBaseUrl, live) << index;
    EXPECT_EQ(record.addressesFor(u"1"_s).countriesText, u"One"_s);
    // Empty pieces are skipped, so One$$no$Four has three pieces and index 4 has none.
    EXPECT_EQ(record.addressesFor(u"4"_s).countriesText, QString()); // pieces: One, no, Four
    EXPECT_EQ(record.addressesFor(u"5"_s).countriesText, QString());
}

TEST(ServerRecord, CountriesText) {
    struct Case {
        QString countries;
        int n;
        QString text;
    };
    // n counts non-empty $-pieces from 1. A piece that is exactly lower-case "no" reads as none,
    // while "No" is kept. An n past the end, an n of 0, or an empty list gives an empty text.
    const Case cases[] = {
        {u"Qatar$Oman"_s, 2, u"Oman"_s}, {u"Qatar$$Oman"_s, 2, u"Oman"_s}, {u"$Qatar"_s, 1, u"Qatar"_s},
        {u"Qatar$no"_s, 2, QString()},   {u"Qatar$No"_s, 2, u"No"_s},      {u"Qatar"_s, 2, QString()},
        {QString(), 1, QString()},       {u"Qatar"_s, 0, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServerRecord::countriesText(c.countries, c.n), c.text) << c.countries << c.n;
}

} // namespace
