#include "TickerDialogs.h"

#include "app/chains/CategoryChain.h"
#include "app/strip/StripControls.h"
#include "app/strip/StripNames.h"
#include "app/strip/StripView.h"
#include "core/TickerState.h"
#include "lang/InterfaceLanguage.h"
#include "lang/Labels.h"
#include "lang/ProductIcon.h"
#include "net/ProxyChoice.h"
#include "platform/DialogRunner.h"
#include "platform/Platform.h"
#include "ticker/TickerPanel.h"
#include "webfeeds/SubscriptionStore.h"
#include "windows/DefaultNewsDialog.h"

#include <QWidget>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {
// The icon of the first-run questions, as the language question shows it.
constexpr int kQuestionIconSize = 28;
} // namespace

TickerDialogs::TickerDialogs(Uses uses)
    : m_platform(uses.platform), m_labels(uses.labels), m_state(uses.state), m_window(uses.window), m_view(uses.view),
      m_categories(uses.categories), m_defaultNewsOffer(std::move(uses.defaultNewsOffer)),
      m_settingsTarget(
          m_state, std::move(uses.reflow),
          // A run planned ahead at the old step ends: the preview shows with the next tick.
          [this] { m_view.controls().rowPanel->endRun(); },
          [this](bool open) {
              // The strip keeps scrolling and previewing; only its controls wait for the dialog.
              if (open)
                  m_state.modes.dialogOpened(TickerModes::Dialog::Settings);
              else
                  m_state.modes.dialogClosed(TickerModes::Dialog::Settings);
              m_window.setEnabled(!open);
              Q_EMIT settingsWindowChanged(open);
          }) {
    if (uses.ownFeeds) {
        m_feedsTarget = std::make_unique<FeedsSettingsTarget>(FeedsSettingsTarget::Uses{
            *uses.ownFeeds, SubscriptionStore::defaultPath(), [this] {
                // The proxy and agent the own feeds are fetched with.
                const MachineSettings& m = m_state.machine;
                std::optional<HttpProxy> proxy;
                if (m.useProxy == u"yes"_s)
                    proxy =
                        proxyChoice({m.proxyServerName.trimmed(), m.proxyPort, m.proxyUsername, m.proxyPassword}).proxy;
                return FeedAddressLookUp(m_state.userAgent, proxy);
            }});
    }
    uses.language.setClosingCheck([this] { return m_state.closeState == u"Closed"_s; });
    uses.language.setRebuild([this] { rebuildAfterLanguageSwitch(); });
}

TickerDialogs::~TickerDialogs() { delete m_settingsWindow.data(); }

void TickerDialogs::openSettings() {
    if (m_settingsWindow) {
        m_settingsWindow->raise();
        m_settingsWindow->activateWindow();
        return;
    }
    // Not a child of the strip: the strip is disabled while the dialog is open.
    m_settingsWindow = new SettingsDialog(m_labels, m_platform.settings, m_platform.prompter, m_settingsTarget);
    if (m_feedsTarget)
        m_settingsWindow->addFeedsPage(*m_feedsTarget);
    if (m_defaultNewsOffer)
        m_settingsWindow->setDefaultNewsOffer(m_defaultNewsOffer());
    m_settingsWindow->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_settingsWindow, &QDialog::finished, m_settingsWindow, &QObject::deleteLater);
    m_settingsWindow->show();
    // Asked for from a menu of the desktop's (the tray's) or a shortcut's command, it would open
    // behind the keyboard focus, and a keyboard or screen reader user could not reach it.
    m_settingsWindow->activateWindow();
}

void TickerDialogs::showDefaultNewsDialog() {
    DefaultNewsDialog dialog(m_platform.settings,
                             DefaultNewsCaptions{m_labels.text(u"default-news-title"_s),
                                                 m_labels.text(u"select-default-news"_s), m_labels.text(u"cmd-ok"_s),
                                                 productIcon(kQuestionIconSize)});
    if (m_defaultNewsOffer)
        dialog.setOffer(m_defaultNewsOffer());
    dialog.prepareToShow();
    m_state.modes.dialogOpened(TickerModes::Dialog::DefaultNews);
    m_platform.dialogs.exec(dialog);
    m_state.modes.dialogClosed(TickerModes::Dialog::DefaultNews);
}

void TickerDialogs::rebuildAfterLanguageSwitch() {
    m_categories.relabel(m_state.archiveMode == u"Yes"_s);
    m_view.controls().applyHints(m_labels);
    StripNames::apply(m_window, m_view.controls(), m_labels);
    m_view.setStatus(m_state.statusKey);
    Q_EMIT languageChanged();
}

} // namespace zavnews
