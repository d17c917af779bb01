/*
 * Tests how ServerConfigReader turns a parsed configuration document into a ServerConfig. Sections
 * are taken by their position in the section container, and each slot's name is checked against
 * the position it fills. Named settings are looked up by exact name, separately from the slots.
 * Each value goes through one of three classes (plain, key or url), and numbers fall back to
 * defaults with a diagnostic when they are malformed or out of range. resolveAfterServerChange
 * runs after a first read and re-resolves, against a new live directory, the sections that follow
 * the server slot.
 */
#include "service/ServerConfigReader.h"
#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

using namespace zavnews;
using namespace zavnews::test;
using namespace Qt::StringLiterals;

namespace {

// Relative url values are appended to this base, so it has to end with a slash.
const QString kBase = u"http://two.example.org/quarranews/live/"_s;

TEST(ServerConfigReader, ValueClasses) {
    struct Case {
        QString text;
        QString plain;
        QString key;
        QString url;
    };
    // Plain trims. Key trims and lower-cases. Url does the same as key and also prefixes the base,
    // unless the value starts with "http" in any case (even "httpdocs/") or is "no".
    // Whitespace-only text gives a null QString in all three classes.
    const Case cases[] = {
        {u"  Pics/Back.JPG \n"_s, u"Pics/Back.JPG"_s, u"pics/back.jpg"_s, kBase + u"pics/back.jpg"_s},
        {u"HTTPS://X.org/A.gif"_s, u"HTTPS://X.org/A.gif"_s, u"https://x.org/a.gif"_s, u"https://x.org/a.gif"_s},
        {u"Http://x/a"_s, u"Http://x/a"_s, u"http://x/a"_s, u"http://x/a"_s},
        {u" NO "_s, u"NO"_s, u"no"_s, u"no"_s},
        {u" \t"_s, QString(), QString(), QString()},
        {u"httpdocs/a.gif"_s, u"httpdocs/a.gif"_s, u"httpdocs/a.gif"_s, u"httpdocs/a.gif"_s},
        {u"nothing.gif"_s, u"nothing.gif"_s, u"nothing.gif"_s, kBase + u"nothing.gif"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ServerConfigReader::plainValue(c.text), c.plain) << c.text;
        EXPECT_EQ(ServerConfigReader::keyValue(c.text), c.key) << c.text;
        EXPECT_EQ(ServerConfigReader::urlValue(c.text, kBase), c.url) << c.text;
    }
}

TEST(ServerConfigReader, ReadsEverySectionOfACompleteFile) {
    const ServerConfig config = ServerConfigReader::read(fixtureDocument("config-full.xml"), kBase);
    ASSERT_TRUE(config.containerFound);
    EXPECT_EQ(config.missingFrom, -1);
    EXPECT_TRUE(config.diagnostics.isEmpty()) << config.diagnostics.value(0).text();
    // Slots 6 and 14 are always Reserved. Every other slot of a complete file is Read.
    for (int i = 0; i < kConfigSlotCount; ++i)
        EXPECT_EQ(config.slots[std::size_t(i)], i == 6 || i == 14 ? SlotState::Reserved : SlotState::Read) << i;

    ASSERT_TRUE(config.updates && config.service && config.backgrounds && config.sounds && config.logos &&
                config.welcomeImage && config.flashNews && config.deleteCacheImages && config.server &&
                config.configLabelFiles && config.frameImage && config.defaultNews && config.aboutImage &&
                config.moreServices);
    EXPECT_EQ(config.updates->version, u"2.1"_s);
    EXPECT_EQ(config.updates->updateType, u"optional"_s);
    EXPECT_EQ(config.updates->newVerUrl, kBase + u"update/notes.html"_s);
    EXPECT_EQ(config.updates->newVerExe, u"https://dl.example.org/setup.exe"_s);
    EXPECT_EQ(config.updates->releaseDate, u"01-Feb-2010"_s);
    EXPECT_EQ(config.updates->newVerSha256, u"9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"_s);
    EXPECT_EQ(config.service->runNewsService, u"yes"_s);
    EXPECT_EQ(config.service->message, u"Back Soon"_s);
    EXPECT_EQ(config.backgrounds->bgcolorVer, u"bg-3"_s);
    EXPECT_EQ(config.backgrounds->bgcolor, kBase + u"pics/back.jpg"_s);
    EXPECT_EQ(config.sounds->startupSound, kBase + u"start.wav"_s);
    // "no" is kept as it is, not resolved against the base.
    EXPECT_EQ(config.sounds->closeSound, u"no"_s);
    // An empty element leaves a null string, not the base.
    EXPECT_EQ(config.sounds->alertSound, QString());
    EXPECT_EQ(config.logos->logoLink, u"http://www.example.org/"_s); // a key: lower-cased, never resolved
    EXPECT_EQ(config.welcomeImage->displaySeconds, u"4"_s);
    EXPECT_EQ(config.flashNews->displayFlashNews, u"yes"_s);
    EXPECT_EQ(config.flashNews->fMessage, u"مرحبا"_s);
    EXPECT_EQ(config.flashNews->fLink, u"http://news.example.org/Flash"_s); // plain: case kept
    EXPECT_EQ(config.flashNews->fDisplaySeconds, u"8"_s);
    EXPECT_EQ(config.flashNews->fIntervalMinutes, u"5"_s);
    EXPECT_EQ(config.deleteCacheImages->deleteCacheVersion, u"dc2"_s);
    EXPECT_EQ(config.server->serverVer, u"sv9"_s);
    // Server country lists are plain text, so case and the "$" separators stay untouched.
    EXPECT_EQ(config.server->serverCountries, u"Qatar$$no$Oman"_s);
    // Five server entries: "no" stays as it is and a missing entry is null.
    const std::array<QString, 5> servers{u"http://one.example.org/"_s, u"http://two.example.org/"_s, u"no"_s, QString(),
                                         u"no"_s};
    EXPECT_EQ(config.server->servers, servers);
    // Label addresses are url values: relative ones are resolved, while "no" and absolute ones are
    // kept.
    EXPECT_EQ(config.configLabelFiles->addresses, (QStringList{kBase + u"categories/titles-en.xml"_s, u"no"_s,
                                                               u"http://other.example.org/titles-ar.xml"_s}));
    EXPECT_EQ(config.defaultNews->forceCategory, u"Yes"_s);
    EXPECT_EQ(config.defaultNews->defaultCatVer, u"dn1"_s);
    EXPECT_EQ(config.defaultNews->categories, u"World$Sport$اقتصاد"_s);
    EXPECT_EQ(config.moreServices->ministryOfEnergy, u"on"_s);
    EXPECT_EQ(config.moreServices->pathToMeter, u"Meter/Page.aspx"_s); // plain, not resolved
    EXPECT_EQ(config.moreServices->energyTopImage, kBase + u"top.gif"_s);
    EXPECT_EQ(config.moreServices->refreshIntervalInMin, u"10"_s);

    // Named settings are read from the named elements, apart from the slots.
    EXPECT_EQ(config.named.refresh, u"30"_s);
    EXPECT_EQ(config.named.tellAFriend, u"http://friend.example.org/"_s);
    EXPECT_EQ(config.named.userAgent, u"ZavTest/1.0"_s);
    EXPECT_EQ(config.named.archiveMinDate, u"01-06-2009"_s);
    EXPECT_EQ(config.named.borderColor, u"clRed"_s);
    EXPECT_EQ(config.named.closeSec, u"7"_s);
}

TEST(ServerConfigReader, SlotsAreTakenByPositionAndConfirmedByAnyCaseName) {
    QStringList children = sixteenSlots();
    // A slot name matches in any case. Inside the section, run-news-service is a key and so comes
    // out lower-cased, while message is plain and only trimmed.
    children[1] = u"<SERVICE><run-news-service> NO </run-news-service><message> Paused </message></SERVICE>"_s;
    // Logos and sounds are swapped, and "servers" stands where "server" belongs. Each of these
    // slots is Skipped, and its section stays empty.
    children[3] = u"<logos><logo-ver>x</logo-ver></logos>"_s;
    children[4] = u"<sounds><sound-ver>y</sound-ver></sounds>"_s;
    children[9] = u"<servers/>"_s;
    // A reserved slot accepts any element and raises no diagnostic.
    children[6] = u"<anything/>"_s;
    const ServerConfig config = ServerConfigReader::read(configDocument(children), kBase);

    ASSERT_TRUE(config.service);
    EXPECT_EQ(config.service->runNewsService, u"no"_s);
    EXPECT_EQ(config.service->message, u"Paused"_s);
    EXPECT_FALSE(config.logos);
    EXPECT_FALSE(config.sounds);
    EXPECT_FALSE(config.server);
    EXPECT_EQ(config.slotState(ConfigSlot::Sounds), SlotState::Skipped);
    EXPECT_EQ(config.slotState(ConfigSlot::Logos), SlotState::Skipped);
    EXPECT_EQ(config.slotState(ConfigSlot::Reserved6), SlotState::Reserved);
    EXPECT_TRUE(config.moreServices); // later slots keep their positions

    QList<std::pair<int, QString>> reported;
    for (const ConfigDiagnostic& d : config.diagnostics) {
        EXPECT_EQ(d.kind, ConfigDiagnostic::Kind::MisplacedSection);
        reported.append({d.position, d.name});
    }
    // Each misplaced slot yields one diagnostic that carries its position and the name actually
    // found, listed in position order.
    EXPECT_EQ(reported, (QList<std::pair<int, QString>>{{3, u"logos"_s}, {4, u"sounds"_s}, {9, u"servers"_s}}));
}

TEST(ServerConfigReader, ShortContainerStopsAtTheMissingSlot) {
    // The lengths cover an empty container, the edges around the server slot (9) and the label
    // slot (10), and a container one short of the last slot.
    for (const int length : {0, 1, 9, 10, 11, 15}) {
        const QStringList children = sixteenSlots().mid(0, length);
        const ServerConfig config = ServerConfigReader::read(configDocument(children), kBase);
        SCOPED_TRACE(length);
        EXPECT_TRUE(config.containerFound);
        // missingFrom equals the number of children present. Every slot from there on is Missing,
        // and the ones before it are read as usual.
        EXPECT_EQ(config.missingFrom, length);
        for (int i = 0; i < kConfigSlotCount; ++i) {
            const SlotState expected = i >= length           ? SlotState::Missing
                                       : (i == 6 || i == 14) ? SlotState::Reserved
                                                             : SlotState::Read;
            EXPECT_EQ(config.slots[std::size_t(i)], expected) << i;
        }
        EXPECT_EQ(config.server.has_value(), length > 9);
        EXPECT_EQ(config.configLabelFiles.has_value(), length > 10);
        EXPECT_EQ(config.moreServices.has_value(), false);
        // A short container yields exactly one ShortContainer diagnostic, at the first missing
        // position.
        ASSERT_EQ(config.diagnostics.size(), 1);
        EXPECT_EQ(config.diagnostics[0].kind, ConfigDiagnostic::Kind::ShortContainer);
        EXPECT_EQ(config.diagnostics[0].position, length);
        // Named settings do not depend on the slots.
        EXPECT_EQ(config.named.refresh, u"15"_s);
    }
}

TEST(ServerConfigReader, NoContainerReadsNothingAndSaysSo) {
    // The first input lacks the container level, the second has an empty one, and the third does
    // not parse. All three count as no container.
    for (const QByteArray& xml : {QByteArray("<c/>"), QByteArray("<c><s/></c>"), QByteArray("not xml")}) {
        const ServerConfig config = ServerConfigReader::read(XmlDocument::parse(xml), kBase);
        EXPECT_FALSE(config.containerFound) << xml.constData();
        EXPECT_EQ(config.missingFrom, 0);
        ASSERT_EQ(config.diagnostics.size(), 1);
        EXPECT_EQ(config.diagnostics[0].kind, ConfigDiagnostic::Kind::NoContainer);
        // Named settings still take their defaults when no container is found.
        EXPECT_EQ(config.named.closeSec, u"5"_s);
        EXPECT_EQ(config.named.archiveMinDate, u"01-06-2009"_s);
    }
}

TEST(ServerConfigReader, NumbersTakeTheirDefaultWhenEmptyOrMalformed) {
    struct Case {
        QString text;
        QString refresh;
        QString closeSec;
        int diagnostics; // for both
    };
    // Numbers are trimmed, and leading zeros and a "+" sign are accepted. Refresh must lie between
    // 1 and 35791. Close-sec allows 0 but nothing above 10. Every rejected value adds one
    // MalformedNumber diagnostic, so text both settings refuse adds two. Empty text takes the
    // default silently.
    const Case cases[] = {
        {u""_s, u"15"_s, u"5"_s, 0},
        {u" 10 "_s, u"10"_s, u"10"_s, 0},
        {u"007"_s, u"7"_s, u"7"_s, 0},
        // The closing countdown lasts a few seconds at most.
        {u"11"_s, u"11"_s, u"5"_s, 1},
        {u"0"_s, u"15"_s, u"0"_s, 1}, // no refresh period of zero: the file would be fetched every second
        {u"ten"_s, u"15"_s, u"5"_s, 2},
        {u"-5"_s, u"15"_s, u"5"_s, 2},
        {u"+5"_s, u"5"_s, u"5"_s, 0},
        {u"1.5"_s, u"15"_s, u"5"_s, 2},
        {u"99999999999"_s, u"15"_s, u"5"_s, 2},
        {u"35791"_s, u"35791"_s, u"5"_s, 1},
        {u"35792"_s, u"15"_s, u"5"_s, 2},
    };
    for (const Case& c : cases) {
        // Both settings get the same text, so one row tests both ranges.
        const QStringList named{u"<refresh>%1</refresh>"_s.arg(c.text), u"<close-sec>%1</close-sec>"_s.arg(c.text)};
        const ServerConfig config = ServerConfigReader::read(configDocument(sixteenSlots(named)), kBase);
        EXPECT_EQ(config.named.refresh, c.refresh) << c.text;
        EXPECT_EQ(config.named.closeSec, c.closeSec) << c.text;
        EXPECT_EQ(config.diagnostics.size(), c.diagnostics) << c.text;
        for (const ConfigDiagnostic& d : config.diagnostics) {
            EXPECT_EQ(d.kind, ConfigDiagnostic::Kind::MalformedNumber);
            // The diagnostic records the trimmed text that was rejected.
            EXPECT_EQ(d.value, c.text.trimmed());
        }
    }
}

TEST(ServerConfigReader, SectionNumbersTakeTheirDefaults) {
    QStringList children = sixteenSlots();
    // 3600 seconds is refused. Its default is empty, while the flash and more-services numbers
    // fall back to 5.
    children[5] = u"<welcomeimage><display-seconds>3600</display-seconds></welcomeimage>"_s;
    children[7] = u"<flash-news><f-display-seconds>x</f-display-seconds>"
                  "<f-interval-minutes>0</f-interval-minutes></flash-news>"_s;
    children[15] = u"<more-services><refresh-interval-in-min>5m</refresh-interval-in-min></more-services>"_s;
    const ServerConfig config = ServerConfigReader::read(configDocument(children), kBase);
    // The splash would stand over the desktop for an hour: its own default (empty) stands instead.
    EXPECT_EQ(config.welcomeImage->displaySeconds, QString());
    EXPECT_EQ(config.flashNews->fDisplaySeconds, u"5"_s);
    EXPECT_EQ(config.flashNews->fIntervalMinutes, u"5"_s);
    EXPECT_EQ(config.moreServices->refreshIntervalInMin, u"5"_s);
    // Diagnostics name the element that was rejected, in document order.
    QStringList names;
    for (const ConfigDiagnostic& d : config.diagnostics)
        names << d.name;
    EXPECT_EQ(names, (QStringList{u"display-seconds"_s, u"f-display-seconds"_s, u"f-interval-minutes"_s,
                                  u"refresh-interval-in-min"_s}));
}

TEST(ServerConfigReader, LabelFilesAreTakenByNumberNotByPosition) {
    struct Case {
        QString children;
        QStringList addresses;
    };
    // The list has one entry per child element. Entry n is taken from the element named lang(n+1)
    // by exact, case-sensitive name, wherever it stands, and is null when absent. So lang2 and
    // lang3 give two entries, lang3 is never read, and <Lang1> leaves a null entry.
    const Case cases[] = {
        {u"<lang1>a.xml</lang1><lang2>B.xml</lang2><lang3>no</lang3>"_s,
         {kBase + u"a.xml"_s, kBase + u"b.xml"_s, u"no"_s}},
        {u"<lang2>two.xml</lang2><lang3>three.xml</lang3>"_s, {QString(), kBase + u"two.xml"_s}},
        {u"<lang2>two.xml</lang2><lang1>one.xml</lang1>"_s, {kBase + u"one.xml"_s, kBase + u"two.xml"_s}},
        {u"<Lang1>x.xml</Lang1>"_s, {QString()}},
        {QString(), {}},
    };
    for (const Case& c : cases) {
        QStringList children = sixteenSlots();
        children[10] = u"<config-label-files>%1</config-label-files>"_s.arg(c.children);
        const ServerConfig config = ServerConfigReader::read(configDocument(children), kBase);
        ASSERT_TRUE(config.configLabelFiles) << c.children;
        EXPECT_EQ(config.configLabelFiles->addresses, c.addresses) << c.children;
    }
}

TEST(ServerConfigReader, LabelFilesStopAtTheirBound) {
    QString many;
    // 5000 numbered children, far more than the reader keeps.
    for (int i = 1; i <= 5000; ++i)
        many += u"<lang%1>t%1.xml</lang%1>"_s.arg(i);
    QStringList children = sixteenSlots();
    children[10] = u"<config-label-files>%1</config-label-files>"_s.arg(many);
    const ServerConfig config = ServerConfigReader::read(configDocument(children), kBase);
    ASSERT_TRUE(config.configLabelFiles);
    const QStringList& addresses = config.configLabelFiles->addresses;
    ASSERT_EQ(addresses.size(), ServerConfigReader::kMostLabelFiles);
    // The list is cut after entry kMostLabelFiles, which still comes from its own numbered
    // element.
    EXPECT_EQ(addresses.last(), kBase + u"t%1.xml"_s.arg(ServerConfigReader::kMostLabelFiles));
}

TEST(ServerConfigReader, SectionsAfterTheServerFollowANewLiveDirectory) {
    const XmlDocument document = fixtureDocument("config-full.xml");
    ServerConfig config = ServerConfigReader::read(document, kBase);
    const QString moved = u"http://one.example.org/moved/"_s;
    // Only sections after the server slot are resolved again against the new directory: label
    // files, frame image, about image and more services.
    ServerConfigReader::resolveAfterServerChange(config, document, moved);
    // Backgrounds come before the server slot, so they keep the first base.
    EXPECT_EQ(config.backgrounds->bgcolor, kBase + u"pics/back.jpg"_s); // applied before the server step
    EXPECT_EQ(config.frameImage->beginImg, moved + u"begin.gif"_s);
    EXPECT_EQ(config.aboutImage->aboutImagePath, moved + u"about.jpg"_s);
    EXPECT_EQ(config.moreServices->energyTopImage, moved + u"top.gif"_s);
    EXPECT_EQ(config.configLabelFiles->addresses.value(0), moved + u"categories/titles-en.xml"_s);
    EXPECT_TRUE(config.diagnostics.isEmpty());

    // A section skipped in the first read stays skipped.
    QStringList children = sixteenSlots();
    // "frame-images" does not match the slot's name, so slot 11 is skipped in the first read and
    // gives its one diagnostic.
    children[11] = u"<frame-images><begin-img>b.gif</begin-img></frame-images>"_s;
    const XmlDocument odd = configDocument(children);
    ServerConfig skipped = ServerConfigReader::read(odd, kBase);
    ServerConfigReader::resolveAfterServerChange(skipped, odd, moved);
    // Resolving again neither brings back a skipped section nor adds a second diagnostic.
    EXPECT_FALSE(skipped.frameImage);
    EXPECT_EQ(skipped.diagnostics.size(), 1);
}

TEST(ServerConfigReader, NamedSettingsAreFoundByExactName) {
    // "Refresh" differs in case, so it is ignored and refresh keeps its default of 15. Values are
    // trimmed, and an empty element gives a null string, as does an absent one.
    const QStringList named{u"<Refresh>40</Refresh>"_s, u"<border-color> clBlue </border-color>"_s,
                            u"<user-agent></user-agent>"_s};
    const ServerConfig config = ServerConfigReader::read(configDocument(sixteenSlots(named)), kBase);
    EXPECT_EQ(config.named.refresh, u"15"_s);
    EXPECT_EQ(config.named.borderColor, u"clBlue"_s);
    EXPECT_EQ(config.named.userAgent, QString());
    EXPECT_EQ(config.named.tellAFriend, QString());
}

} // namespace
