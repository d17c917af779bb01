#pragma once

#include "platform/AppBarShell.h"

#include <QString>

#include <functional>

class QWidget;

namespace zavnews {

class Labels;
class Prompter;
class SettingsStore;

// The strip as an application bar: its edge, its thickness and its reservation with the shell.
class AppBar {
public:
    AppBar(AppBarShell& shell, SettingsStore& settings, Prompter& prompter, const Labels& labels);

    // Registers the window and applies the stored edge and auto-hide mode, asking the user
    // whether an auto-hidden strip should show.
    void startUp(QWidget* window);
    void registerBar();
    void positionBar();
    void dockTop();
    void dockBottom();
    void remove();

    // Runs after every positioning, to lay out the strip's controls.
    void setLayoutCallback(std::function<void()> callback) { m_layout = std::move(callback); }
    // Runs after a dock at another edge: the pop-ups beside the strip follow it.
    void setDockedCallback(std::function<void(const QString& dockedEdge)> callback) { m_docked = std::move(callback); }

    QString dockedEdge() const { return m_dockedEdge; }
    QString appBarMode() const { return m_appBarMode; }
    int barThickness() const { return m_barThickness; }
    Edge edge() const { return m_edge; }
    bool dockedUpChecked() const { return m_dockedUpChecked; }
    bool dockedDownChecked() const { return m_dockedDownChecked; }
    bool autoHideLineVisible() const { return m_autoHideLineVisible; }

private:
    void dockTo(Edge edge);
    void showOnePerSideMessage();

    AppBarShell& m_shell;
    SettingsStore& m_settings;
    Prompter& m_prompter;
    const Labels& m_labels;
    QWidget* m_window = nullptr;
    std::function<void()> m_layout;
    std::function<void(const QString&)> m_docked;

    QString m_dockedEdge;
    QString m_appBarMode;
    int m_barThickness = 30;
    Edge m_edge = Edge::Top;
    bool m_autoHideRegistered = false;
    bool m_dockedUpChecked = false;
    bool m_dockedDownChecked = false;
    bool m_autoHideLineVisible = false;
};

} // namespace zavnews
