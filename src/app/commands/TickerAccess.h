#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QMenu;
class QWidget;

namespace zavnews {

class HeadlinesMenu;
class Labels;
class OptionsMenu;
class Shell;
class TickerCommands;
class TickerDialogs;
struct TickerState;

// The ways to the ticker without a pointer: the Headlines submenu of the options menu (and of
// the tray icon), and the same menu opened at the strip by a command.
class TickerAccess : public QObject {
    Q_OBJECT
public:
    struct Uses {
        QWidget& strip;
        const Labels& labels;
        Shell& shell;
        TickerState& state;
        OptionsMenu& options;
        TickerCommands& commands;
        TickerDialogs& dialogs;
        std::function<QMenu*()> categories;
        std::function<bool(bool)> setPaused;
    };
    explicit TickerAccess(Uses uses);
    ~TickerAccess() override;

    HeadlinesMenu& headlinesMenu() { return *m_headlines; }
    // The Headlines menu at the strip's leading edge, with its first entry active, so the keys work
    // at once; false when the strip is not on screen.
    bool openHeadlinesAtStrip();

private:
    Uses m_in;
    std::unique_ptr<HeadlinesMenu> m_headlines;
};

} // namespace zavnews
