/*
 * Connects the settings dialog to the running ticker. Each getter builds its value from the
 * in-memory TickerState, and each setter writes the fields back and then calls the matching
 * callback so the strip reacts at once. Font and scroll use the callbacks given at construction,
 * while reading settings go through the hooks set later by setReadingHooks. Any callback left
 * empty is skipped, and setProxy only changes memory.
 */
#include "TickerSettingsTarget.h"

#include "core/TickerState.h"

namespace zavnews {

TickerSettingsTarget::TickerSettingsTarget(TickerState& state, std::function<void()> relayout,
                                           std::function<void()> scrollChanged, std::function<void(bool)> windowOpen)
    : m_state(state), m_relayout(std::move(relayout)), m_scrollChanged(std::move(scrollChanged)),
      m_windowOpen(std::move(windowOpen)) {}

TickerFont TickerSettingsTarget::font() const {
    return TickerFont{m_state.user.fontName, m_state.user.fontSize, m_state.user.fontColor};
}

void TickerSettingsTarget::setFont(const TickerFont& font) {
    m_state.user.fontName = font.name;
    m_state.user.fontSize = font.size;
    m_state.user.fontColor = font.color;
    if (m_relayout)
        m_relayout();
}

TickerScroll TickerSettingsTarget::scroll() const {
    return TickerScroll{m_state.user.direction, m_state.user.speedStep};
}

void TickerSettingsTarget::setScroll(const TickerScroll& scroll) {
    m_state.user.direction = scroll.direction;
    m_state.user.speedStep = scroll.speedStep;
    // An empty speed leaves the stored speed as it was, while the direction and step are always
    // taken over.
    if (!scroll.speed.isEmpty())
        m_state.user.speed = scroll.speed;
    if (m_scrollChanged)
        m_scrollChanged();
}

TickerProxy TickerSettingsTarget::proxy() const {
    const MachineSettings& m = m_state.machine;
    return TickerProxy{m.useProxy, ProxySettings{m.proxyServerName, m.proxyPort, m.proxyUsername, m.proxyPassword}};
}

void TickerSettingsTarget::setProxy(const TickerProxy& proxy) {
    MachineSettings& m = m_state.machine;
    m.useProxy = proxy.useProxy;
    m.proxyServerName = proxy.values.server;
    m.proxyPort = proxy.values.port;
    m.proxyUsername = proxy.values.user;
    m.proxyPassword = proxy.values.password;
}

void TickerSettingsTarget::setReadingSettings(const ReadingSettings& settings) {
    // The mute list is copied before the reading settings are applied, so a change shows as a
    // difference between the two lists; an unchanged list calls no hook.
    const QStringList mutedBefore = m_state.muteWords.entries();
    if (m_applyReading)
        m_applyReading(settings);
    // Headlines muted now leave the strip at once, not with the next download.
    if (m_mutesChanged && m_state.muteWords.entries() != mutedBefore)
        m_mutesChanged();
}

void TickerSettingsTarget::settingsWindowOpen(bool open) {
    if (m_windowOpen)
        m_windowOpen(open);
}

} // namespace zavnews
