/*
 * Turns the strip's status words into hint text in the current language. Ten status words map
 * through a table to two label keys shown on two lines; four more are built in code, adding the
 * server index and archive day from the context. Matching is exact, and an unknown word gives
 * nullopt so the caller keeps the old hint.
 */
#include "StatusHint.h"

#include "ExtraLabels.h"
#include "Labels.h"

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

// UTF-16 literals let the table be constexpr without building any QString.
struct TwoLineHint {
    const char16_t* statusKey;
    const char16_t* first;
    const char16_t* second;
};

// The status words are identifiers: compared letter for letter, spellings included.
constexpr TwoLineHint kTwoLineHints[] = {
    {u"Server UnAvailable Displaying Cache", u"server-unavailable", u"displaying-cache"},
    {u"Server UnAvailable Cache Not Present", u"server-unavailable", u"cache-not-present"},
    {u"Connection Not Established Diplaying Demo", u"conn-not-est", u"displaying-demo"},
    {u"Connection Not Established Demo Not Present", u"conn-not-est", u"demo-not-present"},
    {u"No Internet Displaying Cache", u"no-internet", u"displaying-cache"},
    {u"No Internet Cache Not Present", u"no-internet", u"cache-not-present"},
    {u"No Internet Cache Corrupted", u"no-internet", u"cache-corrupt"},
    {u"No Internet Demo Not Present", u"no-internet", u"demo-not-present"},
    {u"Connection Not Establshed Displaying Demo", u"conn-not-est", u"displaying-demo"},
    {u"No Internet Displaying Demo", u"no-internet", u"displaying-demo"},
};

// Builds the key's QString on each lookup.
QString label(const Labels& labels, const char16_t* key) { return labels.text(QString::fromUtf16(key)); }

} // namespace

std::optional<QString> statusHint(const QString& statusKey, const Labels& labels, const StatusHintContext& context) {
    for (const TwoLineHint& hint : kTwoLineHints) {
        // Exact, case-sensitive comparison; the table is walked in order and the first match wins.
        if (statusKey == QStringView(hint.statusKey))
            return label(labels, hint.first) + u'\n' + label(labels, hint.second);
    }
    if (statusKey == u"No Service Displaying Demo"_s)
        // With the demo while no news service is set up and no feed of the user's has news yet.
        return labels.text(u"displaying-demo"_s) + u'\n' + ExtraLabels::text(labels, u"add-feeds-hint"_s);
    if (statusKey == u"Running online From Server"_s)
        return labels.text(u"running-online"_s) + u'\n' + labels.text(u"from-server"_s) + context.serverIndex;
    if (statusKey == u"Running online Archive From Server"_s)
        return labels.text(u"running-online"_s) + u'\n' + labels.text(u"archive"_s) + u' ' + context.archiveDay +
               u'\n' + labels.text(u"from-server"_s) + context.archiveServerIndex;
    if (statusKey == u"Archive Server UnAvailable"_s)
        return labels.text(u"archive"_s) + u' ' + context.archiveDay + u' ' + labels.text(u"server-unavailable"_s);
    return std::nullopt;
}

} // namespace zavnews
