/*
 * Turns headlines and flash news into desktop notifications. apply() parses the user's alert and
 * mute words into the gate and the shared ticker state. headlinesArrived() and flashShown() reduce
 * each item to a title, a source and an address to open, and consider() asks the gate whether to
 * send it. Without a notifier every item is dropped before the gate sees it.
 */
#include "NewsAlerts.h"

#include "core/TickerState.h"
#include "core/WordList.h"
#include "lang/ExtraLabels.h"
#include "platform/DesktopNotifier.h"
#include "platform/DesktopPreferences.h"
#include "platform/Log.h"
#include "platform/Shell.h"
#include "service/ConfigSections.h"
#include "service/FlashRules.h"
#include "ticker/PopupRules.h"

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

// Parses a word list and keeps only the accepted entries; refused ones are logged under the given
// name and left out.
WordList wordsOf(const QString& text, const char* what) {
    const WordList::Parsed parsed = WordList::parse(text);
    if (!parsed.refused.isEmpty())
        qCWarning(lcApp) << what << "left out:" << parsed.refused;
    return parsed.list;
}

} // namespace

NewsAlerts::NewsAlerts(Uses uses, NotificationGate::Limits limits) : m_in(uses), m_gate(limits) {
    m_clock.start();
    if (m_in.notifier) {
        Shell& shell = m_in.shell;
        // The handler holds the shell by reference, so the shell must outlive the notifier's use
        // of it; a failed open is only logged.
        m_in.notifier->setActionHandler([&shell](const QString& link) {
            const bool ok = shell.openServerAddress(link);
            qCInfo(lcApp) << "notification taken: opening" << link << (ok ? "" : "failed");
        });
    }
}

void NewsAlerts::apply(const ReadingSettings& settings) {
    WordList alertWords = wordsOf(settings.alertWords, "alert words");
    WordList mutes = wordsOf(settings.muteWords, "mute words");
    // True when alerts were off before, so switching them on counts as a change, or when either
    // word list differs from the last one stored.
    const bool wordsChanged =
        !m_alertsWanted || alertWords.entries() != m_alertEntries || mutes.entries() != m_in.state.muteWords.entries();
    m_alertsWanted = settings.notifyAlerts;
    m_alertEntries = alertWords.entries();
    m_gate.setAlertsWanted(settings.notifyAlerts);
    m_gate.setAlertWords(std::move(alertWords));
    m_gate.setMuteWords(mutes);
    m_in.state.muteWords = std::move(mutes);
    // Changed words speak up for the live row on screen now, not with its next download; the
    // gate still lets each headline through once.
    if (settings.notifyAlerts && wordsChanged && m_in.state.displayMode == u"Online"_s)
        headlinesArrived(m_in.state.news);
}

void NewsAlerts::headlinesArrived(const NewsList& news) {
    // Bounded by both the declared count and the items held: a newsCount of 30 with 25 items reads
    // 25.
    const int count = std::min<int>(news.newsCount, int(news.newsItems.size()));
    for (int i = 0; i < count; ++i) {
        const NewsItem& item = news.newsItems.at(i);
        // The redirect, when present, is what the notification opens; the plain link still goes to
        // the gate with the headline.
        const QString open = item.redirect.trimmed().isEmpty() ? item.link.trimmed() : item.redirect.trimmed();
        consider({item.title.simplified(), item.description.simplified(), item.link.trimmed(), false}, open,
                 siteOfAddress(headingAddress(item)));
    }
}

void NewsAlerts::flashShown(const FlashNewsSection& flash) {
    // The link text may name several addresses joined by "$", or be "no": the bubble's one action
    // opens the first, as the first one the popup opens.
    const QString link = FlashRules::splitLinks(flash.fLink).value(0).trimmed();
    const QString title = flash.fTitle.simplified().isEmpty() ? ExtraLabels::text(m_in.labels, u"flash-news"_s)
                                                              : flash.fTitle.simplified();
    consider({title, flash.fMessage.simplified(), link, true}, link, ExtraLabels::text(m_in.labels, u"flash-news"_s));
}

void NewsAlerts::consider(const NotificationGate::News& news, const QString& openAddress, const QString& source) {
    if (!m_in.notifier)
        return;
    DesktopPreferences* preferences = m_in.preferences;
    // Do-not-disturb is passed as a callback for the gate to call, and a null preferences object
    // counts as never quiet.
    const NotificationGate::Decision decision = m_gate.consider(
        news, [preferences] { return preferences && preferences->doNotDisturb(); }, m_clock.elapsed());
    using Verdict = NotificationGate::Verdict;
    switch (decision.verdict) {
    case Verdict::Send: break;
    case Verdict::TooMany:
        // Only the first drop of a run is logged, so a burst of headlines leaves one line.
        if (decision.firstDropped)
            qCInfo(lcApp) << "notifications past the rate are dropped for now";
        return;
    case Verdict::Quiet: qCInfo(lcApp) << "do-not-disturb: no notification for" << news.title.left(80); return;
    default: return;
    }
    // The body names the source, then the matched alert word when there is one, as "source ·
    // word".
    QString body = source;
    if (!decision.alertWord.isEmpty())
        body += u" · "_s + decision.alertWord;
    qCInfo(lcApp) << (news.flash ? "flash news" : "alert headline") << "notified:" << news.title.left(80);
    m_in.notifier->notify({news.title, body, openAddress, ExtraLabels::text(m_in.labels, u"open"_s)});
}

} // namespace zavnews
