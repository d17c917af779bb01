/*
 * Reads the configuration document into a ServerConfig. The section container is found at a fixed
 * depth, and its first sixteen children are matched by position against the expected element
 * names. Each child under its own name is parsed by readSection, where SectionReader normalises
 * text and NumberCheck bounds numbers and records diagnostics. The six named settings are then
 * looked up by name, and every diagnostic is logged once at the end. resolveAfterServerChange
 * re-parses the slots after the server slot against a new base URL, reusing the slot states of an
 * earlier read.
 */
#include "service/ServerConfigReader.h"

#include "core/BoundedNumber.h"
#include "feeds/FeedText.h"
#include "platform/Log.h"

#include <climits>

namespace zavnews {

using namespace Qt::StringLiterals;

namespace {

// Indexed by ConfigSlot value. The two empty strings mark the reserved positions, which read never
// parses.
constexpr std::array<const char*, kConfigSlotCount> kSlotNames{
    "updates",
    "service",
    "backgrounds",
    "sounds",
    "logos",
    "welcomeimage",
    "",
    "flash-news",
    "delete-cache-images",
    "server",
    "config-label-files",
    "frame-image",
    "default-news",
    "about-image",
    "",
    "more-services",
};

// Minutes end up as milliseconds in timers; beyond this (about 24 days) they would overflow an int.
constexpr int kLargestNumber = INT_MAX / 60000;

// Gives the section parsers three normalisations of a named child's text. It keeps a reference to
// the base URL string, so it must not outlive that string.
class SectionReader {
public:
    SectionReader(XmlNode section, const QString& base) : m_section(section), m_base(base) {}

    QString plain(const char* name) const { return ServerConfigReader::plainValue(m_section.childText(name)); }
    QString key(const char* name) const { return ServerConfigReader::keyValue(m_section.childText(name)); }
    QString url(const char* name) const { return ServerConfigReader::urlValue(m_section.childText(name), m_base); }

private:
    XmlNode m_section;
    const QString& m_base;
};

// One instance serves a whole read, so every malformed number lands in the single diagnostics list
// it references.
class NumberCheck {
public:
    explicit NumberCheck(QList<ConfigDiagnostic>& diagnostics) : m_diagnostics(diagnostics) {}

    // A trimmed value that is empty takes its default silently; one that is not a decimal number
    // from `smallest` to `largest` takes its default and is reported.
    QString number(const char* name, const QString& value, const QString& fallback, int smallest,
                   int largest = kLargestNumber) {
        // The reading is empty, in range, or anything else. For example, "x" or "0" with smallest
        // 1 falls through to the reported default.
        const NumberReading reading = readBoundedNumber(value, smallest, largest);
        if (reading.kind == NumberReading::Kind::Empty)
            return fallback;
        // Rebuilt from the parsed integer rather than passing the text through.
        if (reading.kind == NumberReading::Kind::InRange)
            return QString::number(reading.value);
        // The diagnostic keeps both the raw value and the default taken, so its text can show
        // both.
        ConfigDiagnostic d;
        d.kind = ConfigDiagnostic::Kind::MalformedNumber;
        d.name = QString::fromLatin1(name);
        d.value = value;
        d.expected = fallback;
        m_diagnostics.append(d);
        return fallback;
    }

private:
    QList<ConfigDiagnostic>& m_diagnostics;
};

// The container is the document element's first child's first child. An unloaded document gives a
// null node.
XmlNode sectionContainer(const XmlDocument& document) {
    if (!document.isLoaded())
        return {};
    return document.documentElement().firstChild().firstChild();
}

// Fills the one optional section for this slot, replacing any earlier value; both callers pass
// only slots marked Read. Each number goes through numbers with its own default and bounds.
void readSection(ServerConfig& config, ConfigSlot slot, XmlNode node, const QString& base, NumberCheck& numbers) {
    const SectionReader r(node, base);
    switch (slot) {
    case ConfigSlot::Updates:
        config.updates = UpdatesSection{r.key("version"),     r.key("update-type"),    r.url("new-ver-url"),
                                        r.url("new-ver-exe"), r.plain("release-date"), r.key("new-ver-sha256")};
        break;
    case ConfigSlot::Service: config.service = ServiceSection{r.key("run-news-service"), r.plain("message")}; break;
    case ConfigSlot::Backgrounds:
        config.backgrounds = BackgroundsSection{r.key("bgcolor-ver"), r.url("bgcolor")};
        break;
    case ConfigSlot::Sounds:
        config.sounds =
            SoundsSection{r.key("sound-ver"), r.url("startup-sound"), r.url("close-sound"), r.url("alert-sound")};
        break;
    case ConfigSlot::Logos:
        config.logos = LogosSection{r.key("logo-ver"), r.url("logoname"), r.key("logo-link")};
        break;
    case ConfigSlot::WelcomeImage:
        // The default is empty rather than a number, 0 is accepted, and the upper bound is
        // kLongestWelcomeSeconds.
        config.welcomeImage =
            WelcomeImageSection{r.key("image-ver"), r.url("imagename"),
                                numbers.number("display-seconds", r.plain("display-seconds"), QString(), 0,
                                               ServerConfigReader::kLongestWelcomeSeconds)};
        break;
    case ConfigSlot::FlashNews: {
        FlashNewsSection s;
        s.flashVersion = r.key("flash-version");
        s.displayFlashNews = r.key("display-flash-news");
        s.fTitle = r.plain("f-title");
        s.fMessage = r.plain("f-message");
        s.fLink = r.plain("f-link");
        // Flash timings must be at least 1. A "0" or "x" yields the default and a diagnostic.
        s.fDisplaySeconds = numbers.number("f-display-seconds", r.plain("f-display-seconds"),
                                           ServerConfigReader::kDefaultFlashDisplaySeconds, 1);
        s.fIntervalMinutes = numbers.number("f-interval-minutes", r.plain("f-interval-minutes"),
                                            ServerConfigReader::kDefaultFlashIntervalMinutes, 1);
        s.fSound = r.url("f-sound");
        config.flashNews = s;
        break;
    }
    case ConfigSlot::DeleteCacheImages:
        config.deleteCacheImages = DeleteCacheImagesSection{r.key("delete-cache-version")};
        break;
    case ConfigSlot::Server: {
        ServerSection s;
        s.serverVer = r.key("server-ver");
        // The server paths stay plain and are not joined to the base URL.
        s.pathToLiveDir = r.plain("pathtolivedir");
        s.pathToRedirect = r.plain("pathtoredirect");
        s.pathToTouch = r.plain("pathtotouch");
        s.serverCountries = r.plain("server-countries");
        s.servers = {r.plain("primary"), r.plain("secondary"), r.plain("third"), r.plain("fourth"), r.plain("fifth")};
        config.server = s;
        break;
    }
    case ConfigSlot::ConfigLabelFiles: {
        ConfigLabelFilesSection s;
        // The loop is bounded by the number of children, whatever their names. Children lang1,
        // lang3 and one other give three addresses: lang1, an empty lang2, and lang3.
        int count = node.childCount();
        // The cap keeps a huge child count from growing the list without bound; the excess is only
        // warned about.
        if (count > ServerConfigReader::kMostLabelFiles) {
            qCWarning(lcService) << "configuration names" << count << "title files: only the first"
                                 << ServerConfigReader::kMostLabelFiles << "are read";
            count = ServerConfigReader::kMostLabelFiles;
        }
        for (int i = 1; i <= count; ++i) {
            const QByteArray name = "lang" + QByteArray::number(i);
            s.addresses.append(r.url(name.constData()));
        }
        config.configLabelFiles = s;
        break;
    }
    case ConfigSlot::FrameImage:
        config.frameImage = FrameImageSection{r.key("frame-img-ver"), r.url("begin-img"), r.url("end-img")};
        break;
    case ConfigSlot::DefaultNews:
        config.defaultNews = DefaultNewsSection{r.plain("force-category"), r.plain("force-cat-number"),
                                                r.key("default-cat-ver"), r.plain("categories")};
        break;
    case ConfigSlot::AboutImage:
        config.aboutImage = AboutImageSection{r.key("about-image-ver"), r.url("about-image-path")};
        break;
    case ConfigSlot::MoreServices: {
        MoreServicesSection s;
        s.ministryOfEnergy = r.key("ministry-of-energy");
        // path-to-meter is kept plain and is not joined to the base URL.
        s.pathToMeter = r.plain("path-to-meter");
        s.linkToWebsite = r.plain("link-to-website");
        s.energyTopImage = r.url("energy-top-image");
        s.energyBottomImage = r.url("energy-bottom-image");
        s.refreshIntervalInMin = numbers.number("refresh-interval-in-min", r.plain("refresh-interval-in-min"),
                                                ServerConfigReader::kDefaultEnergyRefreshMinutes, 1);
        config.moreServices = s;
        break;
    }
    // These cases only complete the switch; read never passes a reserved slot here.
    case ConfigSlot::Reserved6:
    case ConfigSlot::Reserved14: break;
    }
}

// read calls this even when no container was found, passing the null node, so named always
// receives its defaults through these lookups.
void readNamedSettings(ServerConfig& config, XmlNode container, NumberCheck& numbers) {
    const auto plain = [&](const char* name) { return ServerConfigReader::plainValue(container.childText(name)); };
    NamedSettings& n = config.named;
    n.refresh = numbers.number("refresh", plain("refresh"), ServerConfigReader::kDefaultRefresh, 1);
    n.tellAFriend = plain("tell-a-friend");
    n.userAgent = plain("user-agent");
    n.archiveMinDate = plain("archive-min-date");
    // An empty date takes the default; unlike the numbers, the date's form is not checked.
    if (n.archiveMinDate.isEmpty())
        n.archiveMinDate = ServerConfigReader::kDefaultArchiveMinDate;
    n.borderColor = plain("border-color");
    // close-sec accepts 0 and is capped by kLongestCloseSec instead of the minutes bound.
    n.closeSec = numbers.number("close-sec", plain("close-sec"), ServerConfigReader::kDefaultCloseSec, 0,
                                ServerConfigReader::kLongestCloseSec);
}

} // namespace

// Uses the slot value as an index into kSlotNames; the result is empty for the reserved slots.
QString configSlotName(ConfigSlot slot) { return QString::fromLatin1(kSlotNames[static_cast<std::size_t>(slot)]); }

QString ServerConfigReader::plainValue(const QString& text) { return FeedText::trimBlanks(text); }

QString ServerConfigReader::keyValue(const QString& text) { return FeedText::trimBlanks(text).toLower(); }

// The whole value is lower-cased, path included. A text of " Logo.PNG " becomes the base followed
// by "logo.png", and "NO" stays "no".
QString ServerConfigReader::urlValue(const QString& text, const QString& liveBaseUrl) {
    const QString key = keyValue(text);
    // Empty, "no" and anything starting with "http" are returned as they are. Otherwise the base
    // is prefixed with no separator added.
    if (key.isEmpty() || key == u"no"_s || key.startsWith(u"http"_s))
        return key;
    return liveBaseUrl + key;
}

ServerConfig ServerConfigReader::read(const XmlDocument& document, const QString& liveBaseUrl) {
    ServerConfig config;
    NumberCheck numbers(config.diagnostics);
    const XmlNode container = sectionContainer(document);
    // With no container, every slot is Missing, missingFrom is 0, and one default-built diagnostic
    // is added, whose kind is NoContainer.
    config.containerFound = !container.isNull();
    if (!config.containerFound) {
        config.slots.fill(SlotState::Missing);
        config.missingFrom = 0;
        config.diagnostics.append(ConfigDiagnostic{});
    } else {
        XmlNode node = container.firstChild();
        // node advances together with position, so the n-th child is tried as slot n whatever its
        // name.
        for (int position = 0; position < kConfigSlotCount; ++position, node = node.nextSibling()) {
            const auto slot = static_cast<ConfigSlot>(position);
            if (node.isNull()) {
                // The slots are positional: once one is missing, none after it can be trusted.
                for (int rest = position; rest < kConfigSlotCount; ++rest)
                    config.slots[static_cast<std::size_t>(rest)] = SlotState::Missing;
                config.missingFrom = position;
                ConfigDiagnostic d;
                d.kind = ConfigDiagnostic::Kind::ShortContainer;
                d.position = position;
                d.expected = configSlotName(slot);
                config.diagnostics.append(d);
                break;
            }
            const QString expected = configSlotName(slot);
            // A reserved position uses up one child of any name without a diagnostic.
            if (expected.isEmpty()) {
                config.slots[static_cast<std::size_t>(position)] = SlotState::Reserved;
                continue;
            }
            // Names are compared ignoring case. A mismatch skips only this slot, and the next
            // child is still matched against the next slot.
            if (node.nameText().compare(expected, Qt::CaseInsensitive) != 0) {
                config.slots[static_cast<std::size_t>(position)] = SlotState::Skipped;
                ConfigDiagnostic d;
                d.kind = ConfigDiagnostic::Kind::MisplacedSection;
                d.position = position;
                d.name = node.nameText();
                d.expected = expected;
                config.diagnostics.append(d);
                continue;
            }
            config.slots[static_cast<std::size_t>(position)] = SlotState::Read;
            readSection(config, slot, node, liveBaseUrl, numbers);
        }
    }
    // Looked up by name, so they do not depend on the slots being complete.
    readNamedSettings(config, container, numbers);
    // Logged here, after the named settings, so their number diagnostics are included too.
    for (const ConfigDiagnostic& d : std::as_const(config.diagnostics))
        qCWarning(lcService).noquote() << "configuration:" << d.text();
    return config;
}

// Re-parses every slot after Server that an earlier read marked Read, using newLiveBaseUrl so
// their URLs point at the new directory. Earlier slots and the named settings keep their values.
// config must come from read on this same document.
void ServerConfigReader::resolveAfterServerChange(ServerConfig& config, const XmlDocument& document,
                                                  const QString& newLiveBaseUrl) {
    // This second pass's number diagnostics go into a list that is then dropped, because read has
    // already logged them.
    QList<ConfigDiagnostic> reportedAlready;
    NumberCheck numbers(reportedAlready);
    // Starts at the child after Server and walks siblings in step with positions, just as read
    // did.
    XmlNode node = sectionContainer(document).child(static_cast<int>(ConfigSlot::Server) + 1);
    for (int position = static_cast<int>(ConfigSlot::Server) + 1; position < kConfigSlotCount;
         ++position, node = node.nextSibling())
        if (config.slots[static_cast<std::size_t>(position)] == SlotState::Read)
            readSection(config, static_cast<ConfigSlot>(position), node, newLiveBaseUrl, numbers);
}

} // namespace zavnews
