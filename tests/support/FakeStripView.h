#pragma once

#include "app/strip/StripControls.h"
#include "app/strip/StripView.h"
#include "core/TickerState.h"

#include <QStringList>
#include <QWidget>

namespace zavnews::test {

// The strip's controls on a plain widget; the shared words go to the state as the ticker puts
// them, and every other call is recorded by name.
class FakeStripView final : public StripView {
public:
    explicit FakeStripView(TickerState& state) : m_state(state), m_controls(&window) {}

    StripControls& controls() override { return m_controls; }
    void layoutStrip() override { calls << QStringLiteral("layoutStrip"); }
    void showLamps(bool green, bool red, bool serverFailure) override {
        calls << QStringLiteral("showLamps %1%2%3").arg(int(green)).arg(int(red)).arg(int(serverFailure));
    }
    void setBorderColor(const QString& colorText) override {
        calls << QStringLiteral("setBorderColor ") + colorText;
    }
    void setDisplayMode(const QString& mode) override { m_state.displayMode = mode; }
    void setDisplayState(const QString& state) override { m_state.displayState = state; }
    void setStatus(const QString& statusKey) override { m_state.statusKey = statusKey; }
    void buildLiveRow() override { calls << QStringLiteral("buildLiveRow"); }
    void buildCachedRow() override {
        calls << QStringLiteral("buildCachedRow");
        // The row shows the cache when it has headlines, as the real layout decides.
        if (m_state.news.newsCount > 0)
            m_state.displayMode = QStringLiteral("Cache");
    }
    void buildDemoRow() override { calls << QStringLiteral("buildDemoRow"); }

    QWidget window;
    QStringList calls;

private:
    TickerState& m_state;
    StripControls m_controls;
};

} // namespace zavnews::test
