#pragma once

#include <QString>

namespace zavnews {

// Opens an address in the browser or a file with its usual program.
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool open(const QString& addressOrPath) = 0;
};

} // namespace zavnews
