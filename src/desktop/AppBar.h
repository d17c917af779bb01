#pragma once

#include "AutoHideRules.h"
#include "platform/AppBarShell.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class QScreen;
class QWidget;

namespace zavnews {

class Labels;
class Prompter;
class SettingsStore;

// The strip as an application bar: its edge, its thickness, its reservation with the shell, and
// auto-hide with its timer.
class AppBar : public QObject {
    Q_OBJECT
public:
    AppBar(AppBarShell& shell, SettingsStore& settings, Prompter& prompter, const Labels& labels);

    // Registers the window and applies the stored edge and auto-hide mode, asking the user
    // whether an auto-hidden strip should show.
    void startUp(QWidget* window);
    void registerBar();
    void positionBar();
    void dockTop();
    void dockBottom();
    // The options menu's hide/show item.
    void toggleAutoHide();
    void onUpClicked();
    void onDownClicked();
    // Keeps the strip above every window, or sends it to the bottom of the stacking order.
    void setStaysOnTop(bool onTop);
    void remove();
    // The ticker begins closing: the auto-hide timer stops, and nothing grows, collapses or switches
    // the strip any more (the options menu's hide/show and the arrows included).
    void stopForClosing();
    // The space other panels leave free changed (a panel came, went or was resized).
    void workAreaChanged();
    // The primary screen changed size or place, or another screen became primary: the strip is
    // placed again once the burst of signals (a monitor change sends several) has passed.
    void screenChanged();
    QTimer& screenSettleTimer() { return m_screenTimer; }

    // The auto-hide timer's tick, every 2 s while auto-hidden.
    void onAutoHideTimer();
    QTimer& autoHideTimer() { return m_autoHideTimer; }

    // Runs after every positioning, to lay out the strip's controls.
    void setLayoutCallback(std::function<void()> callback) { m_layout = std::move(callback); }
    // Runs after a dock at another edge: the pop-ups beside the strip follow it.
    void setDockedCallback(std::function<void(const QString& dockedEdge)> callback) { m_docked = std::move(callback); }
    // Where the pointer is; tests give their own.
    void setCursorReader(std::function<QPoint()> reader) { m_cursor = std::move(reader); }
    // How tall the shown strip is now; it follows the headline font. 30 pixels without a reader.
    void setShownHeightReader(std::function<int()> reader) { m_shownHeight = std::move(reader); }
    // The shown height changed: a shown or grown strip takes it at once, a collapsed one when it
    // grows. False while no strip is placed, when the window keeps its own height.
    bool shownHeightChanged();
    // Whether one of the strip's own windows is open (they keep a grown strip from collapsing).
    void setOwnWindowOpenReader(std::function<bool()> reader) { m_ownWindowOpen = std::move(reader); }

    QString dockedEdge() const { return m_dockedEdge; }
    QString appBarMode() const { return m_appBarMode; }
    int barThickness() const { return m_barThickness; }
    Edge edge() const { return m_edge; }
    bool dockedUpChecked() const { return m_dockedUpChecked; }
    bool dockedDownChecked() const { return m_dockedDownChecked; }
    bool autoHideLineVisible() const { return m_autoHideLineVisible; }
    // True while only the 2-pixel line shows.
    bool collapsed() const { return m_collapsed; }

Q_SIGNALS:
    // "Show" or "Hide": the options menu's item 1 follows.
    void modeChanged(const QString& appBarMode);
    void autoHideLineChanged(bool visible);
    // Nothing of the strip but the line can be seen (or it can again): the row's clock follows.
    void collapsedChanged(bool collapsed);
    // The strip moved to an edge: the docking checks follow, and the windows placed by the strip.
    void docked(const QString& dockedEdge);

private:
    void dockTo(Edge edge);
    void switchAutoHide(bool on, bool tellRefusal);
    void showOnePerSideMessage();
    void setLineVisible(bool visible);
    void setCollapsed(bool collapsed);
    void primaryScreenChanged();
    void followPrimaryScreen();
    void settleAfterScreenChange();
    int shownHeight() const;

    AppBarShell& m_shell;
    SettingsStore& m_settings;
    Prompter& m_prompter;
    const Labels& m_labels;
    // Cleared by Qt if the window goes first, so a late screen change finds no strip to place.
    QPointer<QWidget> m_window;
    std::function<void()> m_layout;
    std::function<void(const QString&)> m_docked;
    std::function<QPoint()> m_cursor;
    std::function<bool()> m_ownWindowOpen;
    std::function<int()> m_shownHeight;
    QTimer m_autoHideTimer;
    QTimer m_screenTimer;
    // The screen whose changes move the strip; Qt clears it when the screen goes away.
    QPointer<QScreen> m_screen;
    bool m_placing = false;
    bool m_removed = false;
    bool m_closing = false;

    QString m_dockedEdge;
    QString m_appBarMode;
    int m_barThickness = AutoHideRules::kShownHeight;
    Edge m_edge = Edge::Top;
    bool m_autoHideRegistered = false;
    bool m_dockedUpChecked = false;
    bool m_dockedDownChecked = false;
    bool m_autoHideLineVisible = false;
    bool m_collapsed = false;
};

} // namespace zavnews
