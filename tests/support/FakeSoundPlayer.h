#pragma once

#include "platform/SoundPlayer.h"

#include <QStringList>

#include <functional>

namespace zavnews::test {

class FakeSoundPlayer final : public SoundPlayer {
public:
    void playSync(const QString& path) override {
        played << path;
        if (onPlay)
            onPlay(path);
    }
    void playSyncAtMost(const QString& path, std::chrono::milliseconds longest) override {
        lastLimit = longest;
        playSync(path);
    }
    QStringList played;
    std::chrono::milliseconds lastLimit{0};
    // Runs while the sound "plays": what the caller has done before the sound ended.
    std::function<void(const QString&)> onPlay;
};

} // namespace zavnews::test
