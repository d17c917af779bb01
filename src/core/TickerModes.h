#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace zavnews {

// The ticker's modes in one place, without widgets: where the news comes from, whether the
// network is there, whether the ticker is closing, which modal dialogs are up, whether the strip
// is collapsed to its line or paused, and which chain of downloads is the current one. Components
// report what happened (the events below) and ask here instead of keeping their own copies.
// `violations` is the list of rules that must hold in every mode, checked against what the
// windows really show.
class TickerModes {
public:
    enum class Source { Live, Archive };
    // Windows that take the user's whole attention while up; the strip waits for them.
    enum class Dialog { Settings, About, Archive, Update, DefaultNews, FirstRun };
    static constexpr int kDialogCount = 6;

    // Events.
    // A new chain of downloads begins (a reset, a day picked, back to live): what the chains
    // before it bring is no longer wanted.
    void chainStarted(Source source);
    void networkLost() { m_offline = true; }
    void networkBack() { m_offline = false; }
    void closingBegan() { m_closing = true; }
    void dialogOpened(Dialog dialog);
    void dialogClosed(Dialog dialog);
    void collapsedChanged(bool collapsed) { m_collapsed = collapsed; }
    void pausedChanged(bool paused) { m_paused = paused; }
    // Whether a news service is set up (servers named by the site or the settings); without one the
    // strip shows the user's own feeds and nothing asks a server.
    void newsServiceSet(bool configured) { m_newsService = configured; }
    // Beside a service, the user chose the own feeds for the strip (a feed entry of the strip menu,
    // or the default-news choice at start) or a service category again.
    void ownFeedsChosen(bool chosen) { m_ownFeedsChosen = chosen; }
    // Whether the own feeds have headlines for the choice among them; until they do, the service's
    // news stands in for them.
    void ownFeedsHaveNews(bool haveNews) { m_ownFeedsHaveNews = haveNews; }

    // Questions.
    Source source() const { return m_source; }
    bool archive() const { return m_source == Source::Archive; }
    bool offline() const { return m_offline; }
    bool closing() const { return m_closing; }
    bool collapsed() const { return m_collapsed; }
    bool paused() const { return m_paused; }
    bool newsService() const { return m_newsService; }
    bool ownFeedsChosen() const { return m_ownFeedsChosen; }
    // Whether the strip is the own feeds': always without a service (the demo with its hint stands
    // in while they have nothing); beside one, when they were chosen and have headlines, and no
    // archived day is shown.
    bool ownFeedsOnStrip() const { return !m_newsService || (m_ownFeedsChosen && m_ownFeedsHaveNews && !archive()); }
    // Whether the service's news may be fetched for the strip and put on it.
    bool serviceNewsOnStrip() const { return m_newsService && !ownFeedsOnStrip(); }
    bool dialogUp() const;
    bool dialogUp(Dialog dialog) const { return m_dialogs[std::size_t(dialog)] > 0; }
    // Grows with every chain started.
    std::uint64_t chain() const { return m_chain; }
    // What a step that waits (for a modal dialog) notes before, and asks after: whether the ticker
    // began another chain, went offline or began closing meanwhile.
    struct Moment {
        std::uint64_t chain = 0;
        bool offline = false;
        bool closing = false;
    };
    Moment moment() const { return {m_chain, m_offline, m_closing}; }
    bool movedOnSince(const Moment& before) const {
        return m_chain != before.chain || (m_offline && !before.offline) || (m_closing && !before.closing);
    }
    // The strip menu and Refresh act only when no chain is busy and nothing modal is up.
    bool commandsEnabled(bool chainBusy) const { return !chainBusy && !dialogUp() && !m_closing; }
    // The row's clock runs only while the row can be seen and moves.
    bool rowShouldTick(bool rowShown) const { return rowShown && !m_paused && !m_collapsed && !m_closing; }
    // While collapsed the row's clock rests; one wake-up stands in for the end of its pass.
    bool passEndWakeupWanted(bool rowShown) const { return rowShown && !m_paused && m_collapsed && !m_closing; }

    // What the windows and timers show at one moment, read by whoever checks the rules.
    struct Observed {
        bool started = false;            // the start-up has run
        bool progressShown = false;      // the download-progress panel
        bool rowShown = false;           // the scrolling row
        bool failureShown = false;       // a notice or status text in the strip, or the server-failure display
        bool commandsEnabled = false;    // the strip menu opens and Refresh acts
        bool chainBusy = false;          // downloads of the current chain are running or their answers queued
        bool rowTicking = false;         // the row's clock really ticks
        bool passEndWakeup = false;      // the collapsed strip's single wake-up is armed
        bool refreshDue = false;         // a news or configuration refresh waits for the end of a pass
        bool autoHideTimer = false;      // the auto-hide timer runs
        bool lineShown = false;          // the auto-hide line
        bool stripCollapsed = false;     // the window is only the line high
        bool otherSourceRunning = false; // a download of the other source (live or archive) still counts
    };
    // The rules that do not hold for `seen`; empty when all do.
    QStringList violations(const Observed& seen) const;

private:
    Source m_source = Source::Live;
    bool m_offline = false;
    bool m_closing = false;
    bool m_collapsed = false;
    bool m_paused = false;
    bool m_newsService = true;
    bool m_ownFeedsChosen = false;
    bool m_ownFeedsHaveNews = false;
    std::array<int, kDialogCount> m_dialogs{};
    std::uint64_t m_chain = 0;
};

} // namespace zavnews
