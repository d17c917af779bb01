#pragma once

namespace zavnews {

// What a command from a second start does to the running ticker.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;

    // False while the strip shows no news yet.
    virtual bool setPaused(bool paused) = 0;
    // As the strip's Refresh button.
    virtual void refresh() = 0;
    // The Headlines menu at the strip, its first entry active; false while the strip is hidden.
    virtual bool openHeadlines() = 0;
};

} // namespace zavnews
