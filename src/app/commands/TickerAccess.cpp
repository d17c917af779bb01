/*
 * Builds the Headlines menu over the shared ticker state, routes its pause, refresh, settings and
 * close requests to the pause setter, the commands and the dialogs, and hangs it at the end of the
 * options menu. The menu's entry and pause callbacks read the state by reference each time they
 * are called, so the state must outlive the menu. openHeadlinesAtStrip rebuilds the menu and pops
 * it up under the strip with its first entry active.
 */
#include "TickerAccess.h"

#include "TickerCommands.h"
#include "app/dialogs/TickerDialogs.h"
#include "core/TickerState.h"
#include "desktop/HeadlinesMenu.h"
#include "desktop/OptionsMenu.h"
#include "platform/Log.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace zavnews {

TickerAccess::TickerAccess(Uses uses) : m_in(std::move(uses)) {
    TickerState& state = m_in.state;
    // Each entry comes from the current news row, with state.muted asked about each item.
    m_headlines = std::make_unique<HeadlinesMenu>(HeadlinesMenu::Uses{
        m_in.labels, m_in.shell,
        [&state] { return HeadlineEntries::ofRow(state.news, [&state](const NewsItem& item) { return state.muted(item); }); },
        [&state] { return state.modes.paused(); }, m_in.categories});
    connect(m_headlines.get(), &HeadlinesMenu::pauseRequested, this, [this](bool paused) { m_in.setPaused(paused); });
    connect(m_headlines.get(), &HeadlinesMenu::refreshRequested, &m_in.commands, &TickerCommands::onRefreshClicked);
    connect(m_headlines.get(), &HeadlinesMenu::settingsRequested, &m_in.dialogs, &TickerDialogs::openSettings);
    connect(m_headlines.get(), &HeadlinesMenu::closeRequested, &m_in.commands, &TickerCommands::optionsClose);
    // A language change rebuilds the menu so its texts follow the new labels.
    connect(&m_in.dialogs, &TickerDialogs::languageChanged, m_headlines.get(), &HeadlinesMenu::rebuild);
    m_in.options.addTrailingMenu(m_headlines->menu());
}

TickerAccess::~TickerAccess() = default;

bool TickerAccess::openHeadlinesAtStrip() {
    if (!m_in.strip.isVisible()) {
        qCInfo(lcDesktop) << "Headlines menu asked for while the strip is hidden";
        return false;
    }
    QMenu* menu = m_headlines->menu();
    m_headlines->rebuild();
    // Keyboard focus goes with the menu: a shortcut's start leaves no window of ours active.
    m_in.strip.activateWindow();
    // The strip's bottom-left corner on the screen; a strip 30 pixels high at global (0, 1050)
    // gives (0, 1080).
    const QPoint at = m_in.strip.mapToGlobal(QPoint(0, m_in.strip.height()));
    // value(0) is null on an empty menu; the popup is then placed without an anchor action and no
    // entry is made active.
    menu->popup(at, menu->actions().value(0));
    if (QAction* first = menu->actions().value(0))
        menu->setActiveAction(first);
    return true;
}

} // namespace zavnews
