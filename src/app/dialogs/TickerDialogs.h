#pragma once

#include "FeedsSettingsTarget.h"
#include "TickerSettingsTarget.h"
#include "desktop/SettingsDialog.h"
#include "feeds/DefaultNewsChoices.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QWidget;

namespace zavnews {

class CategoryChain;
class InterfaceLanguage;
class Labels;
class OwnFeeds;
class StripView;
struct Platform;
struct TickerState;

// The ticker's own dialogs and the language switch: the settings dialog (one at a time, the
// strip's controls wait while it is open), the default-news question, and the strip's texts
// built again after the interface language changed.
class TickerDialogs : public QObject {
    Q_OBJECT
public:
    struct Uses {
        Platform& platform;
        const Labels& labels;
        TickerState& state;
        InterfaceLanguage& language;
        QWidget& window; // the strip window, disabled while the settings dialog is open
        StripView& view;
        CategoryChain& categories;
        std::function<void()> reflow; // the row lined up again after a font change
        OwnFeeds* ownFeeds = nullptr; // the settings dialog has a Feeds page when given
        // What the default-news lists offer: the service's categories, the user's own feeds.
        std::function<DefaultNewsChoices::Offer()> defaultNewsOffer = {};
    };
    explicit TickerDialogs(Uses uses);
    // An open settings dialog goes first: its Feeds page still speaks to the feeds target.
    ~TickerDialogs() override;

    // The settings entry: opens the dialog, or raises the one that is open.
    void openSettings();
    bool settingsWindowOpen() const { return m_settingsWindow != nullptr; }
    SettingsDialog* settingsWindow() const { return m_settingsWindow; }
    TickerSettingsTarget& settingsTarget() { return m_settingsTarget; }
    // The Feeds page's way to the own feeds; null without them.
    FeedsSettingsTarget* feedsTarget() { return m_feedsTarget.get(); }
    // Asked once, when the service first publishes its start categories.
    void showDefaultNewsDialog();
    // After a language switch: the strip menu's fixed tail, the control hints and the status hint,
    // then every other menu built from the labels through languageChanged().
    void rebuildAfterLanguageSwitch();

Q_SIGNALS:
    void languageChanged();
    void settingsWindowChanged(bool open);

private:
    Platform& m_platform;
    const Labels& m_labels;
    TickerState& m_state;
    QWidget& m_window;
    StripView& m_view;
    CategoryChain& m_categories;
    std::function<DefaultNewsChoices::Offer()> m_defaultNewsOffer;
    TickerSettingsTarget m_settingsTarget;
    std::unique_ptr<FeedsSettingsTarget> m_feedsTarget;
    QPointer<SettingsDialog> m_settingsWindow;
};

} // namespace zavnews
