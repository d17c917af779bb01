#pragma once

#include "platform/DesktopNotifier.h"

#include <vector>

namespace zavnews::test {

// Keeps what would have become a bubble; a test takes a bubble's action with takeAction().
class FakeDesktopNotifier final : public DesktopNotifier {
public:
    void notify(const Notification& notification) override { shown.push_back(notification); }
    void setActionHandler(ActionHandler handler) override { m_onAction = std::move(handler); }

    // The user takes the action of the bubble shown `index`-th.
    void takeAction(std::size_t index) {
        if (index < shown.size() && m_onAction && !shown[index].link.isEmpty())
            m_onAction(shown[index].link);
    }

    std::vector<Notification> shown;

private:
    ActionHandler m_onAction;
};

} // namespace zavnews::test
