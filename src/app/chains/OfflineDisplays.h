#pragma once

#include <QString>

namespace zavnews {

// The displays shown without the news service, for the components that fall back to them.
class OfflineDisplays {
public:
    virtual ~OfflineDisplays() = default;

    virtual void showCache() = 0;
    virtual void showDemo() = 0;
    virtual void showMenuDemo(const QString& categoryCaption) = 0;
    virtual void serverUnavailable() = 0;
    virtual void newsFeedUnavailable() = 0;
};

} // namespace zavnews
