#pragma once

#include "HeadlineEntries.h"

#include <QList>
#include <QObject>

#include <functional>

class QMenu;

namespace zavnews {

class Labels;
class Shell;

// The "Headlines" submenu of the options menu (and so of the tray icon): the headlines of the row,
// newest first, each opening its article, then what the strip's buttons do (Stop or Play,
// Refresh), the categories, Settings and Close, so that everything is reachable from the keyboard.
// It is filled afresh each time it opens; the commands are only asked for through signals.
class HeadlinesMenu : public QObject {
    Q_OBJECT
public:
    struct Uses {
        const Labels& labels;
        Shell& shell;
        std::function<QList<HeadlineEntry>()> headlines;
        std::function<bool()> paused;
        std::function<QMenu*()> categories; // the strip's category menu; null while there is none
    };
    explicit HeadlinesMenu(Uses uses, QObject* parent = nullptr);
    ~HeadlinesMenu() override;

    QMenu* menu() const { return m_menu; }
    // The entries from the current row and state; runs by itself when the menu opens.
    void rebuild();

Q_SIGNALS:
    void pauseRequested(bool paused);
    void refreshRequested();
    void settingsRequested();
    void closeRequested();

private:
    void addCommand(const QString& text, const std::function<void()>& run);

    Uses m_in;
    QMenu* m_menu;
};

} // namespace zavnews
