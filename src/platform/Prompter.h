#pragma once

#include <QString>

namespace zavnews {

// The few message boxes the ticker shows: refusals, stops and yes/no confirmations.
class Prompter {
public:
    virtual ~Prompter() = default;
    virtual void inform(const QString& text) = 0;
    virtual bool confirm(const QString& text) = 0;
};

} // namespace zavnews
