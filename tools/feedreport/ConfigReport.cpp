/*
 * Turns a parsed XML document into a JSON report of how the ticker reads it. For a server
 * configuration it lists each slot position, each section's fields, the named settings and the
 * category table; for a category title file it lists the entries. Parsing is left to
 * ServerConfigReader, CategoryTable and CategoryTitleFile; this code only maps their results to
 * JSON. It also appends warnings for cases the readers accept silently: reader diagnostics,
 * categories that can never be shown, stray nodes, truncation and empty tables. looksLikeConfig
 * tells a configuration apart by its shape, and each report returns whether its document was found
 * or loaded.
 */
#include "ConfigReport.h"

#include "feeds/CategoryTable.h"
#include "feeds/CategoryTitleFile.h"
#include "feeds/FeedLimits.h"
#include "service/ServerConfigReader.h"

#include <optional>
#include <vector>

namespace zavnews::ConfigReport {

using namespace Qt::StringLiterals;

namespace {

using Fields = std::vector<std::pair<const char16_t*, QString>>;

// An absent section is written as JSON null, so every section key appears in the report. A present
// one is mapped by the callback to (key, value) pairs in order; if a key repeats, the later pair
// overwrites the earlier one.
template <typename Section>
void putSection(QJsonObject& sections, const char16_t* name, const std::optional<Section>& section,
                const auto& fields) {
    if (!section) {
        sections[QString::fromUtf16(name)] = QJsonValue::Null;
        return;
    }
    QJsonObject object;
    for (const auto& [key, value] : fields(*section))
        object[QString::fromUtf16(key)] = value;
    sections[QString::fromUtf16(name)] = object;
}

// Any value outside the four cases falls through to an empty string.
QString stateName(SlotState state) {
    switch (state) {
    case SlotState::Read: return u"read"_s;
    case SlotState::Reserved: return u"reserved"_s;
    case SlotState::Skipped: return u"skipped"_s;
    case SlotState::Missing: return u"missing"_s;
    }
    return {};
}

QJsonObject sectionsOf(const ServerConfig& c) {
    QJsonObject s;
    putSection(s, u"updates", c.updates, [](const UpdatesSection& x) {
        return Fields{{u"version", x.version},          {u"update-type", x.updateType},
                      {u"new-ver-url", x.newVerUrl},    {u"new-ver-exe", x.newVerExe},
                      {u"release-date", x.releaseDate}, {u"new-ver-sha256", x.newVerSha256}};
    });
    putSection(s, u"service", c.service, [](const ServiceSection& x) {
        return Fields{{u"run-news-service", x.runNewsService}, {u"message", x.message}};
    });
    putSection(s, u"backgrounds", c.backgrounds, [](const BackgroundsSection& x) {
        return Fields{{u"bgcolor-ver", x.bgcolorVer}, {u"bgcolor", x.bgcolor}};
    });
    putSection(s, u"sounds", c.sounds, [](const SoundsSection& x) {
        return Fields{{u"sound-ver", x.soundVer},
                      {u"startup-sound", x.startupSound},
                      {u"close-sound", x.closeSound},
                      {u"alert-sound", x.alertSound}};
    });
    putSection(s, u"logos", c.logos, [](const LogosSection& x) {
        return Fields{{u"logo-ver", x.logoVer}, {u"logoname", x.logoname}, {u"logo-link", x.logoLink}};
    });
    putSection(s, u"welcomeimage", c.welcomeImage, [](const WelcomeImageSection& x) {
        return Fields{{u"image-ver", x.imageVer}, {u"imagename", x.imagename}, {u"display-seconds", x.displaySeconds}};
    });
    putSection(s, u"flash-news", c.flashNews, [](const FlashNewsSection& x) {
        return Fields{{u"flash-version", x.flashVersion},
                      {u"display-flash-news", x.displayFlashNews},
                      {u"f-title", x.fTitle},
                      {u"f-message", x.fMessage},
                      {u"f-link", x.fLink},
                      {u"f-display-seconds", x.fDisplaySeconds},
                      {u"f-interval-minutes", x.fIntervalMinutes},
                      {u"f-sound", x.fSound}};
    });
    putSection(s, u"delete-cache-images", c.deleteCacheImages, [](const DeleteCacheImagesSection& x) {
        return Fields{{u"delete-cache-version", x.deleteCacheVersion}};
    });
    // The five server addresses come from servers[0] to servers[4] and are named primary through
    // fifth.
    putSection(s, u"server", c.server, [](const ServerSection& x) {
        return Fields{{u"server-ver", x.serverVer},
                      {u"pathtolivedir", x.pathToLiveDir},
                      {u"pathtoredirect", x.pathToRedirect},
                      {u"pathtotouch", x.pathToTouch},
                      {u"server-countries", x.serverCountries},
                      {u"primary", x.servers[0]},
                      {u"secondary", x.servers[1]},
                      {u"third", x.servers[2]},
                      {u"fourth", x.servers[3]},
                      {u"fifth", x.servers[4]}};
    });
    // This section is a list of addresses rather than key/value fields, so it is written as a JSON
    // array, or null when absent.
    if (c.configLabelFiles)
        s[u"config-label-files"_s] = QJsonArray::fromStringList(c.configLabelFiles->addresses);
    else
        s[u"config-label-files"_s] = QJsonValue::Null;
    putSection(s, u"frame-image", c.frameImage, [](const FrameImageSection& x) {
        return Fields{{u"frame-img-ver", x.frameImgVer}, {u"begin-img", x.beginImg}, {u"end-img", x.endImg}};
    });
    putSection(s, u"default-news", c.defaultNews, [](const DefaultNewsSection& x) {
        return Fields{{u"force-category", x.forceCategory},
                      {u"force-cat-number", x.forceCatNumber},
                      {u"default-cat-ver", x.defaultCatVer},
                      {u"categories", x.categories}};
    });
    putSection(s, u"about-image", c.aboutImage, [](const AboutImageSection& x) {
        return Fields{{u"about-image-ver", x.aboutImageVer}, {u"about-image-path", x.aboutImagePath}};
    });
    putSection(s, u"more-services", c.moreServices, [](const MoreServicesSection& x) {
        return Fields{
            {u"ministry-of-energy", x.ministryOfEnergy},   {u"path-to-meter", x.pathToMeter},
            {u"link-to-website", x.linkToWebsite},         {u"energy-top-image", x.energyTopImage},
            {u"energy-bottom-image", x.energyBottomImage}, {u"refresh-interval-in-min", x.refreshIntervalInMin}};
    });
    return s;
}

// The table keeps parallel arrays indexed by category number, so levels[n], parents[n] and
// categories[n] describe the same category.
QJsonArray categoriesOf(const CategoryTable& table, QJsonArray& warnings) {
    QJsonArray out;
    for (int n = 0; n < table.categoryCount(); ++n) {
        const Category& c = table.categories[n];
        out.append(QJsonObject{{u"number"_s, n},
                               {u"level"_s, table.levels[n]},
                               {u"parent"_s, table.parents[n]},
                               {u"caption"_s, c.caption},
                               {u"labelFile"_s, c.labelFile},
                               {u"tag"_s, c.tag},
                               {u"urlnews"_s, c.urlnews},
                               {u"refreshEveryCycle"_s, c.refreshEveryCycle},
                               {u"scrollDirection"_s, c.scrollDirection},
                               {u"urladvt"_s, c.urladvt},
                               {u"refreshMins"_s, c.refreshMins}});
        // Only the next entry is checked: a category counts as having children when the entry
        // right after it names it as parent. For example, parents[4] == 3 gives category 3 a
        // child.
        const bool hasChildren = n + 1 < table.categoryCount() && table.parents[n + 1] == n;
        if (c.urlnews.isEmpty() && !hasChildren)
            warnings.append(u"category %1 has no urlnews and no sub-categories: it can never be shown"_s.arg(n));
    }
    return out;
}

} // namespace

// wrapper is the document element's first child. The shape matches when wrapper's first child has
// a <server> child, or when wrapper's second child has a <newsupdated> child.
bool looksLikeConfig(const XmlDocument& document) {
    const XmlNode wrapper = document.documentElement().firstChild();
    return !wrapper.firstChild().child("server").isNull() || !wrapper.child(1).child("newsupdated").isNull();
}

bool reportConfig(const XmlDocument& document, const QString& base, QJsonObject& out, QJsonArray& warnings) {
    const ServerConfig config = ServerConfigReader::read(document, base);
    out[u"containerFound"_s] = config.containerFound;
    // Follows the same path as looksLikeConfig: document element, then its first child, then that
    // child's first child.
    const XmlNode container = document.documentElement().firstChild().firstChild();
    QJsonArray slots;
    XmlNode node = container.firstChild();
    // The container's children are paired with slot indices by position. A slot with no child at
    // that position reports found as null, and a slot with no name is shown as reserved.
    for (int i = 0; i < kConfigSlotCount; ++i, node = node.nextSibling()) {
        const QString expected = configSlotName(static_cast<ConfigSlot>(i));
        slots.append(QJsonObject{{u"position"_s, i},
                                 {u"expected"_s, expected.isEmpty() ? u"(reserved)"_s : expected},
                                 {u"found"_s, node.isNull() ? QJsonValue() : QJsonValue(node.nameText())},
                                 {u"state"_s, stateName(config.slots[std::size_t(i)])}});
    }
    out[u"slots"_s] = slots;
    out[u"sections"_s] = sectionsOf(config);
    const NamedSettings& n = config.named;
    out[u"named"_s] = QJsonObject{{u"refresh"_s, n.refresh},          {u"tell-a-friend"_s, n.tellAFriend},
                                  {u"user-agent"_s, n.userAgent},     {u"archive-min-date"_s, n.archiveMinDate},
                                  {u"border-color"_s, n.borderColor}, {u"close-sec"_s, n.closeSec}};
    for (const ConfigDiagnostic& d : config.diagnostics)
        warnings.append(d.text());

    const CategoryTable table = CategoryTable::read(document, base);
    out[u"categoryCount"_s] = table.categoryCount();
    out[u"categories"_s] = categoriesOf(table, warnings);
    const XmlNode categories = CategoryTable::categoriesContainer(document);
    // -1 when there is no <item> child, and the loop below then never runs.
    const int first = categories.indexOf("item");
    int index = 0;
    // Flags non-<item> children after the first <item>. For children <a>, <item>, <b>, first is 1
    // and <b> at index 2 is warned about; <a> is not.
    for (XmlNode c = categories.firstChild(); first >= 0 && !c.isNull(); c = c.nextSibling(), ++index)
        if (index > first && c.name() != "item")
            warnings.append(
                u"categories child %1 <%2> follows the first <item> and is read as a category"_s.arg(index).arg(
                    c.nameText()));
    if (table.truncated)
        warnings.append(u"more than %1 categories: the ticker reads the first %1"_s.arg(FeedLimits::kMostCategories));
    if (table.categoryCount() == 0)
        warnings.append(u"no categories: the menu holds the fixed entries only"_s);
    // The result reflects only whether the configuration container was found, not whether any
    // warnings were raised.
    return config.containerFound;
}

bool reportTitles(const XmlDocument& document, QJsonObject& out, QJsonArray& warnings) {
    const CategoryTitleFile file = CategoryTitleFile::read(document);
    out[u"loaded"_s] = file.loaded;
    out[u"entryCount"_s] = file.entryCount;
    QJsonArray entries;
    for (const CategoryTitleEntry& e : file.entries) {
        entries.append(QJsonObject{{u"link"_s, e.link},
                                   {u"title"_s, e.title},
                                   {u"last-modified-date"_s, e.lastModifiedDate},
                                   {u"last-modified-time"_s, e.lastModifiedTime}});
        // An entry with an empty title is still listed, but a warning is added for it.
        if (e.title.isEmpty())
            warnings.append(u"entry %1 has no title: the configuration's caption stays"_s.arg(e.link));
    }
    out[u"entries"_s] = entries;
    if (!file.loaded)
        warnings.append(u"no entries: the ticker keeps the configuration's captions"_s);
    // Returns whether the title file loaded; when it did not, the warning above has already been
    // added.
    return file.loaded;
}

} // namespace zavnews::ConfigReport
