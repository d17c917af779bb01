#pragma once

#include "app/chains/ArchiveChain.h"
#include "app/dialogs/ServerWindows.h"

#include <QDate>

#include <functional>

class QTimer;

namespace zavnews {

class AppBar;
class CategoryChain;
class Pipeline;
class ScrollTimer;
class StripView;
struct DataDirectories;
struct TickerState;

// The strip's side of the server windows and of the archive: what each asks of the strip, the
// online chain and the connection checks, built from the pieces that carry it out. The hooks keep
// what they were built from; the builder itself may go.
class StripHooks {
public:
    struct Uses {
        StripView& view;
        TickerState& state;
        const DataDirectories& dirs;
        AppBar& appBar;
        Pipeline& pipeline;
        CategoryChain& categories;
        ScrollTimer& rowTimer;
        QTimer& configCheckTimer;
        QTimer& connectionCheckTimer;
        QTimer& newsRefreshTimer;
        std::function<void()> closeForUpdate;
        std::function<void(const QDate& day)> showArchiveDay;
    };
    explicit StripHooks(Uses uses) : m_in(std::move(uses)) {}

    ServerWindowsHooks serverWindows() const;
    ArchiveHooks archive() const;

private:
    Uses m_in;
};

} // namespace zavnews
