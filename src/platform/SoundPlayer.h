#pragma once

#include <QString>

namespace zavnews {

// Plays a sound file and returns when it has ended; returns at once when no audio device exists
// or the file cannot be played.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void playSync(const QString& path) = 0;
};

} // namespace zavnews
