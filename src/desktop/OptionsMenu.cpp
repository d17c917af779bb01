/*
 * Builds the options menu from the optionsMenuItems table and turns each click into one signal.
 * m_checks holds the check state last set through the setters. applyChecks copies it onto the
 * actions, and run calls it before emitting, so a click never leaves a mark the ticker did not
 * set. The actions exist only after build, so the setters find nothing to change before then. The
 * language submenu and the trailing menus survive each rebuild and are added again at their
 * places.
 */
#include "OptionsMenu.h"

#include "lang/Labels.h"
#include "platform/Log.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace zavnews {

OptionsMenu::OptionsMenu(const Labels& labels, QWidget* parent)
    // The menu is the tray icon's own, not a child of the strip: a dialog that disables the strip
    // (settings, about, archive) must leave it usable.
    : QObject(parent), m_labels(labels), m_menu(new QMenu), m_languageMenu(new QMenu(m_menu)) {
    m_menu->setObjectName(u"optionsMenu"_s);
    m_menu->setWindowTitle(u"QuarraNews options menu"_s);
    // The language submenu is a child of the top menu, so it is deleted with it in the destructor.
    m_languageMenu->setObjectName(u"languageMenu"_s);
    m_languageMenu->setTitle(u"Language"_s);
    m_languageMenu->setWindowTitle(u"QuarraNews language menu"_s);
    connect(m_menu, &QMenu::aboutToShow, this, [] { qCInfo(lcDesktop) << "options menu shown"; });
    connect(m_menu, &QMenu::aboutToHide, this, [] { qCInfo(lcDesktop) << "options menu hidden"; });
}

OptionsMenu::~OptionsMenu() { delete m_menu; }

void OptionsMenu::build() {
    // The submenu's own action would die with clear(); take it out first.
    m_menu->removeAction(m_languageMenu->menuAction());
    // Trailing menus are not owned: they are taken out so that clear() leaves them alive, then
    // added again at the end.
    for (QMenu* trailing : std::as_const(m_trailingMenus))
        m_menu->removeAction(trailing->menuAction());
    m_menu->clear();
    // Refilled below, so no action deleted by clear() stays reachable through action().
    m_actions.clear();
    for (const OptionsMenuItem& item : optionsMenuItems(m_checks)) {
        if (item.command == OptionsCommand::Separator) {
            m_menu->addSeparator();
            continue;
        }
        if (item.command == OptionsCommand::Language) {
            // The Language item has no label key. An empty caption keeps the fixed "Language"
            // title, or whichever title was set last.
            if (const QString caption = m_labels.text(item.labelKey); !caption.isEmpty())
                m_languageMenu->setTitle(caption);
            m_menu->addMenu(m_languageMenu);
            m_actions.insert(item.command, m_languageMenu->menuAction());
            continue;
        }
        m_menu->addAction(makeAction(item));
    }
    // The strip docks at one edge: the two entries are one choice, drawn as radio items. None is
    // ticked while the edge is unknown.
    auto* edges = new QActionGroup(m_menu);
    // ExclusiveOptional still allows both edges to be unchecked, as setDockedChecks(false, false)
    // asks.
    edges->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (OptionsCommand command : {OptionsCommand::DockedUp, OptionsCommand::DockedDown})
        if (QAction* a = m_actions.value(command))
            edges->addAction(a);
    // A separator is added only when a trailing menu follows it.
    if (!m_trailingMenus.isEmpty())
        m_menu->addSeparator();
    for (QMenu* trailing : std::as_const(m_trailingMenus))
        m_menu->addMenu(trailing);
}

void OptionsMenu::addTrailingMenu(QMenu* menu) {
    // The first trailing menu brings the same separator that build adds.
    if (m_trailingMenus.isEmpty())
        m_menu->addSeparator();
    m_trailingMenus << menu;
    // Removed from the list when destroyed, so a later build never touches a deleted menu.
    connect(menu, &QObject::destroyed, this, [this, menu] { m_trailingMenus.removeAll(menu); });
    m_menu->addMenu(menu);
}

QAction* OptionsMenu::makeAction(const OptionsMenuItem& item) {
    // Parented to the menu, so clear() deletes it on the next build.
    auto* action = new QAction(m_labels.text(item.labelKey), m_menu);
    action->setCheckable(item.checkable);
    action->setChecked(item.checked);
    const OptionsCommand command = item.command;
    // Captures the command by value, because the item is gone once build returns.
    connect(action, &QAction::triggered, this, [this, command] { run(command); });
    m_actions.insert(command, action);
    return action;
}

void OptionsMenu::run(OptionsCommand command) {
    // A click toggles a check item by itself; put back what the ticker says until it decides.
    applyChecks();
    // After setClosing(true), Settings, About and Close are dropped; every other command still
    // emits.
    switch (command) {
    case OptionsCommand::Settings:
        if (!m_closing)
            Q_EMIT settingsRequested();
        break;
    case OptionsCommand::toggleAutoHide: Q_EMIT autoHideToggleRequested(); break;
    case OptionsCommand::AlwaysOnTop: Q_EMIT alwaysOnTopRequested(); break;
    case OptionsCommand::SoundAlerts: Q_EMIT soundAlertsRequested(); break;
    case OptionsCommand::DockedUp: Q_EMIT dockedUpRequested(); break;
    case OptionsCommand::DockedDown: Q_EMIT dockedDownRequested(); break;
    case OptionsCommand::TellAFriend: Q_EMIT tellAFriendRequested(); break;
    case OptionsCommand::About:
        if (!m_closing)
            Q_EMIT aboutRequested();
        break;
    case OptionsCommand::Help: Q_EMIT helpRequested(); break;
    case OptionsCommand::Close:
        if (!m_closing)
            Q_EMIT closeRequested();
        break;
    case OptionsCommand::Language:
    case OptionsCommand::Separator: break;
    }
}

void OptionsMenu::applyChecks() {
    const auto set = [this](OptionsCommand command, bool checked) {
        if (QAction* a = m_actions.value(command))
            a->setChecked(checked);
    };
    set(OptionsCommand::AlwaysOnTop, m_checks.alwaysOnTop);
    set(OptionsCommand::SoundAlerts, m_checks.sound);
    set(OptionsCommand::DockedUp, m_checks.dockedUp);
    set(OptionsCommand::DockedDown, m_checks.dockedDown);
}

void OptionsMenu::setAutoHideMode(const QString& appBarMode) {
    m_checks.appBarMode = appBarMode;
    QAction* old = m_actions.value(OptionsCommand::toggleAutoHide);
    // There is no item before the first build; the mode is still kept for build to use.
    if (!old)
        return;
    const QList<OptionsMenuItem> items = optionsMenuItems(m_checks);
    // Index 1 of the table is the auto-hide row. makeAction gives the new action the caption for
    // the new mode and replaces the old action in m_actions.
    QAction* replacement = makeAction(items.at(1));
    // Inserted before the old action and then the old one removed, so the item keeps its place in
    // the menu.
    m_menu->insertAction(old, replacement);
    m_menu->removeAction(old);
    // Freed only after control returns to the event loop.
    old->deleteLater();
}

void OptionsMenu::setAlwaysOnTopChecked(bool checked) {
    m_checks.alwaysOnTop = checked;
    applyChecks();
}

void OptionsMenu::setSoundChecked(bool checked) {
    m_checks.sound = checked;
    applyChecks();
}

void OptionsMenu::setDockedChecks(bool up, bool down) {
    m_checks.dockedUp = up;
    m_checks.dockedDown = down;
    applyChecks();
}

void OptionsMenu::setCommandEnabled(OptionsCommand command, bool enabled) {
    if (QAction* a = m_actions.value(command))
        a->setEnabled(enabled);
}

void OptionsMenu::popup(const QPoint& globalPos) { m_menu->popup(globalPos); }

void OptionsMenu::popupAtButton(const QRect& globalButton, bool dockedDown) {
    // The size hint gives the height before the menu is shown, so the docked-down placement can
    // lift the menu by that much.
    m_menu->popup(popupPoint(globalButton, m_menu->sizeHint().height(), dockedDown));
}

// Example: a 20×20 button at (100, 0) has bottomLeft (100, 19), so the menu opens at (100, 20).
// Docked down, with the button's top at 1060 and a menu 300 high, it opens at (100, 760), its
// lower edge against the button.
QPoint OptionsMenu::popupPoint(const QRect& globalButton, int menuHeight, bool dockedDown) {
    if (dockedDown)
        return globalButton.topLeft() - QPoint(0, menuHeight);
    return globalButton.bottomLeft() + QPoint(0, 1);
}

} // namespace zavnews
