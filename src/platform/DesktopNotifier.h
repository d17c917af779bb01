#pragma once

#include <QString>
#include <functional>

namespace zavnews {

// The desktop's notification bubbles. Sending never waits for the desktop: without a
// notification service nothing is shown, and the ticker goes on.
class DesktopNotifier {
public:
    struct Notification {
        QString summary;     // the headline, plain text
        QString body;        // its source, plain text
        QString link;        // handed back when the user takes the action; may be empty
        QString actionLabel; // the action's text, in the interface language ("Open")
    };
    // Called on the GUI thread with a notification's link when the user takes its action (or
    // clicks the bubble); open it through Shell::openServerAddress, never directly.
    using ActionHandler = std::function<void(const QString& link)>;

    virtual ~DesktopNotifier() = default;

    virtual void notify(const Notification& notification) = 0;
    virtual void setActionHandler(ActionHandler handler) = 0;
};

} // namespace zavnews
