#pragma once

#include "desktop/SettingsTarget.h"

#include <functional>

namespace zavnews {

struct TickerState;

// The running ticker as the settings dialog changes it: the in-memory settings and the strip.
class TickerSettingsTarget final : public SettingsTarget {
public:
    // relayout: the strip's text items measured and lined up again; scrollChanged: the row's new
    // step shows at once (a run planned ahead at the old step ends); windowOpen: the ticker's own
    // reaction to the dialog opening and closing.
    TickerSettingsTarget(TickerState& state, std::function<void()> relayout, std::function<void()> scrollChanged,
                         std::function<void(bool)> windowOpen);

    TickerFont font() const override;
    void setFont(const TickerFont& font) override;
    TickerScroll scroll() const override;
    void setScroll(const TickerScroll& scroll) override;
    TickerProxy proxy() const override;
    void setProxy(const TickerProxy& proxy) override;
    void settingsWindowOpen(bool open) override;
    bool desktopReducedMotion() const override { return m_desktopReducedMotion && m_desktopReducedMotion(); }
    void setReadingSettings(const ReadingSettings& settings) override;
    // What the desktop asks for, where the saved choices go, and what lays the row on screen out
    // again when other headlines are to be hidden; set once the ticker has them.
    void setReadingHooks(std::function<bool()> desktopReducedMotion, std::function<void(const ReadingSettings&)> apply,
                         std::function<void()> mutesChanged = {}) {
        m_desktopReducedMotion = std::move(desktopReducedMotion);
        m_applyReading = std::move(apply);
        m_mutesChanged = std::move(mutesChanged);
    }

private:
    TickerState& m_state;
    std::function<void()> m_relayout;
    std::function<void()> m_scrollChanged;
    std::function<void(bool)> m_windowOpen;
    std::function<bool()> m_desktopReducedMotion;
    std::function<void(const ReadingSettings&)> m_applyReading;
    std::function<void()> m_mutesChanged;
};

} // namespace zavnews
