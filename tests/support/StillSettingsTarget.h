#pragma once

#include "desktop/SettingsTarget.h"

namespace zavnews::test {

// A running ticker as the settings dialog sees it, which takes every preview and keeps nothing.
class StillSettingsTarget final : public SettingsTarget {
public:
    TickerFont font() const override {
        return {QStringLiteral("Tahoma"), QStringLiteral("10"), QStringLiteral("clWhite")};
    }
    void setFont(const TickerFont&) override {}
    TickerScroll scroll() const override { return {QStringLiteral("R to L"), QStringLiteral("2")}; }
    void setScroll(const TickerScroll&) override {}
    TickerProxy proxy() const override { return {QStringLiteral("no"), {}}; }
    void setProxy(const TickerProxy&) override {}
    void settingsWindowOpen(bool) override {}
};

} // namespace zavnews::test
