#pragma once

#include "platform/SoundPlayer.h"

#include <QStringList>

namespace zavnews::test {

class FakeSoundPlayer final : public SoundPlayer {
public:
    void playSync(const QString& path) override { played << path; }
    QStringList played;
};

} // namespace zavnews::test
