/*
 * Builds the Headlines submenu from callbacks and turns its commands into signals. rebuild refills
 * the menu each time it is about to show, so the entries and the Stop/Play caption follow the
 * current row and pause state. The QMenu has no parent and is deleted by the destructor.
 */
#include "HeadlinesMenu.h"

#include "lang/ExtraLabels.h"
#include "lang/Labels.h"
#include "platform/Log.h"
#include "platform/Shell.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace zavnews {

HeadlinesMenu::HeadlinesMenu(Uses uses, QObject* parent)
    // Carried by the options menu, which is no child of the strip either: a dialog that disables
    // the strip must leave it usable.
    : QObject(parent), m_in(std::move(uses)), m_menu(new QMenu) {
    m_menu->setObjectName(u"headlinesMenu"_s);
    connect(m_menu, &QMenu::aboutToShow, this, &HeadlinesMenu::rebuild);
    // Built once now as well, so the menu already has entries before it is first opened.
    rebuild();
}

HeadlinesMenu::~HeadlinesMenu() { delete m_menu; }

void HeadlinesMenu::addCommand(const QString& text, const std::function<void()>& run) {
    QAction* action = m_menu->addAction(text);
    connect(action, &QAction::triggered, this, run);
}

void HeadlinesMenu::rebuild() {
    const Labels& labels = m_in.labels;
    const QString title = ExtraLabels::text(labels, u"headlines"_s);
    m_menu->setTitle(title);
    m_menu->setWindowTitle(title);
    m_menu->clear();
    // A missing headlines callback counts as an empty row, which shows only the disabled
    // "no-headlines" entry.
    const QList<HeadlineEntry> headlines = m_in.headlines ? m_in.headlines() : QList<HeadlineEntry>();
    for (const HeadlineEntry& entry : headlines) {
        QAction* action = m_menu->addAction(entry.caption);
        action->setToolTip(entry.title);
        // An entry without an address stays in the list to be read but cannot be clicked.
        action->setEnabled(!entry.address.isEmpty());
        // Copied into the lambda because the list is local to rebuild and is gone by the time the
        // action fires.
        const QString address = entry.address;
        connect(action, &QAction::triggered, this, [this, address] {
            const bool ok = m_in.shell.openServerAddress(address);
            qCInfo(lcDesktop) << "headline opened from the Headlines menu" << address << (ok ? "" : "failed");
        });
    }
    if (headlines.isEmpty())
        m_menu->addAction(ExtraLabels::text(labels, u"no-headlines"_s))->setEnabled(false);
    m_menu->addSeparator();
    // Read at build time. While paused the entry says "play" and asks for pause false; otherwise
    // it says "stop" and asks for true.
    const bool paused = m_in.paused && m_in.paused();
    addCommand(ExtraLabels::text(labels, paused ? u"play"_s : u"stop"_s),
               [this, paused] { Q_EMIT pauseRequested(!paused); });
    addCommand(labels.text(u"refresh"_s), [this] { Q_EMIT refreshRequested(); });
    if (QMenu* categories = m_in.categories ? m_in.categories() : nullptr) {
        QAction* entry = m_menu->addAction(ExtraLabels::text(labels, u"categories"_s));
        entry->setMenu(categories);
        // The categories entry is shown but disabled while the strip's category menu has no
        // actions.
        entry->setEnabled(!categories->actions().isEmpty());
    }
    m_menu->addSeparator();
    addCommand(labels.text(u"settings"_s), [this] { Q_EMIT settingsRequested(); });
    addCommand(labels.text(u"close"_s), [this] { Q_EMIT closeRequested(); });
}

} // namespace zavnews
