#pragma once

#include "core/NotificationGate.h"
#include "desktop/ReadingSettings.h"
#include "feeds/NewsItem.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

namespace zavnews {

class DesktopNotifier;
class DesktopPreferences;
class Labels;
class Shell;
struct FlashNewsSection;
struct TickerState;

// News that speaks up: the flash news and, when the user asks for it, headlines with one of their
// alert words become desktop notifications, through the gate (once each, a bounded rate, nothing
// under do-not-disturb); the mute words leave headlines out of the strip. A notification's action
// opens the news through the shell, as a click on the strip does.
class NewsAlerts {
public:
    struct Uses {
        TickerState& state;
        Shell& shell;
        const Labels& labels;
        DesktopNotifier* notifier;       // null: nothing is sent
        DesktopPreferences* preferences; // null: the desktop is never quiet
    };
    explicit NewsAlerts(Uses uses, NotificationGate::Limits limits = {});

    // The user's choices, as stored; the words are read afresh. Alert words new since the last
    // choice are looked for in the live row on screen at once.
    void apply(const ReadingSettings& settings);
    // A live row was laid out from these headlines.
    void headlinesArrived(const NewsList& news);
    // The flash news popup opened for this item.
    void flashShown(const FlashNewsSection& flash);

private:
    void consider(const NotificationGate::News& news, const QString& openAddress, const QString& source);

    Uses m_in;
    NotificationGate m_gate;
    QElapsedTimer m_clock;
    bool m_alertsWanted = false;
    QStringList m_alertEntries;
};

} // namespace zavnews
