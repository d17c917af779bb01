#pragma once

#include "SoundPlayer.h"

struct ca_context;

namespace zavnews {

// Plays through the desktop's event-sound library. The context is opened on the first sound; when
// no audio device can be opened, every later call returns at once.
class CanberraSoundPlayer final : public SoundPlayer {
public:
    CanberraSoundPlayer() = default;
    ~CanberraSoundPlayer() override;
    CanberraSoundPlayer(const CanberraSoundPlayer&) = delete;
    CanberraSoundPlayer& operator=(const CanberraSoundPlayer&) = delete;

    void playSync(const QString& path) override;
    void playSyncAtMost(const QString& path, std::chrono::milliseconds longest) override;

private:
    bool open();

    ca_context* m_context = nullptr;
    bool m_unavailable = false;
};

} // namespace zavnews
