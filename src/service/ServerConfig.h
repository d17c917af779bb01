#pragma once

#include "service/ConfigDiagnostic.h"
#include "service/ConfigSections.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace zavnews {

// The positions of the sixteen section slots of the configuration's section container.
enum class ConfigSlot {
    Updates = 0,
    Service = 1,
    Backgrounds = 2,
    Sounds = 3,
    Logos = 4,
    WelcomeImage = 5,
    Reserved6 = 6,
    FlashNews = 7,
    DeleteCacheImages = 8,
    Server = 9,
    ConfigLabelFiles = 10,
    FrameImage = 11,
    DefaultNews = 12,
    AboutImage = 13,
    Reserved14 = 14,
    MoreServices = 15,
};

inline constexpr int kConfigSlotCount = 16;

// The element name each slot must have; empty for the two reserved slots.
QString configSlotName(ConfigSlot slot);

enum class SlotState {
    Read,     // present under its own name and read
    Reserved, // a reserved position: present, never read
    Skipped,  // present under another name: skipped
    Missing,  // the container ended before this position
};

// Everything a configuration file says, as the ticker reads it (ServerConfigReader).
// A section that was not read (skipped or missing) is empty; the applying code then keeps the
// previous values of whatever that section would have set.
struct ServerConfig {
    bool containerFound = false;
    std::array<SlotState, kConfigSlotCount> slots{};
    // The first position the container does not have; -1 when all sixteen are there.
    int missingFrom = -1;

    std::optional<UpdatesSection> updates;
    std::optional<ServiceSection> service;
    std::optional<BackgroundsSection> backgrounds;
    std::optional<SoundsSection> sounds;
    std::optional<LogosSection> logos;
    std::optional<WelcomeImageSection> welcomeImage;
    std::optional<FlashNewsSection> flashNews;
    std::optional<DeleteCacheImagesSection> deleteCacheImages;
    std::optional<ServerSection> server;
    std::optional<ConfigLabelFilesSection> configLabelFiles;
    std::optional<FrameImageSection> frameImage;
    std::optional<DefaultNewsSection> defaultNews;
    std::optional<AboutImageSection> aboutImage;
    std::optional<MoreServicesSection> moreServices;

    NamedSettings named;

    QList<ConfigDiagnostic> diagnostics;

    SlotState slotState(ConfigSlot slot) const { return slots[static_cast<std::size_t>(slot)]; }
    bool isRead(ConfigSlot slot) const { return slotState(slot) == SlotState::Read; }
};

} // namespace zavnews
