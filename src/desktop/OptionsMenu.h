#pragma once

#include "OptionsMenuItems.h"

#include <QMap>
#include <QObject>
#include <QPoint>
#include <QRect>

class QAction;
class QMenu;
class QWidget;

namespace zavnews {

class Labels;

// The options menu `optionsMenu`, opened from the tray icon, from the right button of the drop
// button and from "More >> Features" of the strip menu. It only says what was asked for: one
// signal per command. The check marks change only through the setters, so they always show what
// the ticker did, not what the click wished.
class OptionsMenu : public QObject {
    Q_OBJECT
public:
    OptionsMenu(const Labels& labels, QWidget* parent);
    ~OptionsMenu() override;

    // Clears the menu and adds every item with the captions of the current labels; again after a
    // language change. The language submenu is kept (its entries belong to whoever fills it).
    void build();

    QMenu* menu() const { return m_menu; }
    // The "Language" submenu, one entry per interface language.
    QMenu* languageMenu() const { return m_languageMenu; }
    QAction* action(OptionsCommand command) const { return m_actions.value(command); }
    // A submenu kept below the fixed items, across rebuilds (the Headlines menu); not owned.
    void addTrailingMenu(QMenu* menu);
    const OptionsMenuChecks& checks() const { return m_checks; }

    // Replaces the item at position 1: "Hide QuarraNews" while shown, "Show QuarraNews" while hidden.
    void setAutoHideMode(const QString& appBarMode);
    void setAlwaysOnTopChecked(bool checked);
    void setSoundChecked(bool checked);
    void setDockedChecks(bool up, bool down);
    // Once closing, settings, about and close are ignored; the other commands still work.
    void setClosing(bool closing) { m_closing = closing; }
    void setCommandEnabled(OptionsCommand command, bool enabled);

    // Opens at a point of the screen (the cursor, for the tray icon).
    void popup(const QPoint& globalPos);
    // Opens at the drop button: below its lower-left corner, or above it when docked at the bottom.
    void popupAtButton(const QRect& globalButton, bool dockedDown);
    static QPoint popupPoint(const QRect& globalButton, int menuHeight, bool dockedDown);

Q_SIGNALS:
    void settingsRequested();
    void autoHideToggleRequested();
    void alwaysOnTopRequested();
    void soundAlertsRequested();
    void dockedUpRequested();
    void dockedDownRequested();
    void tellAFriendRequested();
    void aboutRequested();
    void helpRequested();
    void closeRequested();

private:
    QAction* makeAction(const OptionsMenuItem& item);
    void run(OptionsCommand command);
    void applyChecks();

    const Labels& m_labels;
    QMenu* m_menu;
    QMenu* m_languageMenu;
    QList<QMenu*> m_trailingMenus;
    QMap<OptionsCommand, QAction*> m_actions;
    OptionsMenuChecks m_checks;
    bool m_closing = false;
};

} // namespace zavnews
