#include "AppBar.h"

#include "BarGeometry.h"
#include "lang/Labels.h"
#include "platform/Log.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace zavnews {

AppBar::AppBar(AppBarShell& shell, SettingsStore& settings, Prompter& prompter, const Labels& labels)
    : m_shell(shell), m_settings(settings), m_prompter(prompter), m_labels(labels) {}

void AppBar::startUp(QWidget* window) {
    m_window = window;
    m_dockedEdge = m_settings.read(Hive::User, u"Docked"_s);
    m_appBarMode = m_settings.read(Hive::User, u"AppBarHideOrShow"_s);
    registerBar();
    m_edge = m_dockedEdge == u"Down"_s ? Edge::Bottom : Edge::Top;

    if (m_appBarMode.isEmpty() || m_appBarMode == u"Show"_s) {
        m_appBarMode = u"Show"_s;
        m_barThickness = 30;
    } else if (m_appBarMode == u"Hide"_s) {
        const QString question = m_labels.text(u"set-to-autohidden"_s) + u'\n' + m_labels.text(u"want-to-show"_s);
        if (m_prompter.confirm(question)) {
            QCoreApplication::processEvents();
            m_settings.write(Hive::User, u"AppBarHideOrShow"_s, u"Show"_s);
            m_appBarMode = u"Show"_s;
            m_barThickness = 30;
        } else if (m_shell.setAutoHide(m_edge, true)) {
            m_autoHideRegistered = true;
            m_barThickness = 2;
            m_autoHideLineVisible = true;
        } else {
            showOnePerSideMessage();
            m_settings.write(Hive::User, u"AppBarHideOrShow"_s, u"Show"_s);
            m_appBarMode = u"Show"_s;
            m_barThickness = 30;
        }
    }
    positionBar();
}

void AppBar::registerBar() {
    if (m_window)
        m_shell.newBar(m_window);
}

void AppBar::positionBar() {
    if (!m_window)
        return;
    const int width = m_window->width();
    QRect rect = proposedBarRect(m_shell.screenRect(), m_edge, m_barThickness, width);
    QCoreApplication::processEvents();
    rect = reimposeBarSize(m_shell.queryPos(m_edge, rect), m_edge, m_barThickness, width);
    QCoreApplication::processEvents();
    rect = m_shell.setPos(m_edge, rect);
    m_window->setGeometry(rect);
    qCInfo(lcDesktop) << "strip placed at" << rect;
    if (m_layout)
        m_layout();
}

void AppBar::dockTop() {
    if (m_dockedUpChecked)
        return;
    dockTo(Edge::Top);
}

void AppBar::dockBottom() {
    if (m_dockedDownChecked)
        return;
    dockTo(Edge::Bottom);
}

void AppBar::dockTo(Edge edge) {
    const Edge other = edge == Edge::Top ? Edge::Bottom : Edge::Top;
    if (m_appBarMode == u"Hide"_s) {
        if (!m_shell.setAutoHide(edge, true)) {
            showOnePerSideMessage();
            m_edge = other;
            return;
        }
        m_shell.setAutoHide(other, false);
    }
    const bool top = edge == Edge::Top;
    m_dockedUpChecked = top;
    m_dockedDownChecked = !top;
    m_dockedEdge = top ? u"Up"_s : u"Down"_s;
    m_edge = edge;
    positionBar();
    m_settings.write(Hive::User, u"Docked"_s, m_dockedEdge);
    if (m_docked)
        m_docked(m_dockedEdge);
}

void AppBar::remove() { m_shell.remove(); }

void AppBar::showOnePerSideMessage() {
    m_prompter.inform(m_labels.text(u"already-on-screen"_s) + u'\n' + m_labels.text(u"one-per-side"_s));
}

} // namespace zavnews
