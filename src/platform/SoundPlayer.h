#pragma once

#include <QString>

#include <chrono>

namespace zavnews {

// Plays a sound file and returns when it has ended; returns at once when no audio device exists
// or the file cannot be played.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void playSync(const QString& path) = 0;
    // The same, but gives up waiting after `longest` and silences the sound: for a caller that
    // must go on even when a broken file never reports its end.
    virtual void playSyncAtMost(const QString& path, std::chrono::milliseconds longest) {
        (void)longest;
        playSync(path);
    }
};

} // namespace zavnews
