#pragma once

#include "desktop/ReadingSettings.h"
#include "net/ProxySettings.h"

#include <QString>

namespace zavnews {

// The ticker's font for headlines, as the settings hold it.
struct TickerFont {
    QString name;
    QString size;  // points: "8", "10", "12", "15", ...
    QString color; // colour text, e.g. "clWhite" or "$00BBGGRR"
};

// The running strip's direction and step.
struct TickerScroll {
    QString direction; // "R to L" or "L to R"
    QString speedStep; // pixels per tick
    QString speed = {}; // the stored Speed once it is saved; empty while only previewed
};

struct TickerProxy {
    QString useProxy; // "yes" or "no"
    ProxySettings values;
};

// What the settings dialog reads from and changes on the running ticker.
class SettingsTarget {
public:
    virtual ~SettingsTarget() = default;

    virtual TickerFont font() const = 0;
    // The in-memory font, applied to every text item of the strip at once.
    virtual void setFont(const TickerFont& font) = 0;
    virtual TickerScroll scroll() const = 0;
    virtual void setScroll(const TickerScroll& scroll) = 0;
    virtual TickerProxy proxy() const = 0;
    virtual void setProxy(const TickerProxy& proxy) = 0;
    // While the dialog is open the ticker window and the menu entry that opens it are disabled.
    virtual void settingsWindowOpen(bool open) = 0;
    // Motion, notifications and word lists: what the desktop asks for, and the choices saved.
    virtual bool desktopReducedMotion() const { return false; }
    virtual void setReadingSettings(const ReadingSettings& settings) { Q_UNUSED(settings); }
};

} // namespace zavnews
