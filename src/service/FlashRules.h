#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace zavnews::FlashRules {

inline constexpr QSize kPopupSize{202, 69};
inline constexpr QPoint kDefaultPosition{503, 185};
// Each fade, in and out; the window opacity runs between 0 and 1 in this time.
inline constexpr int kFadeMs = 500;

// The flash sound plays on the first showing whatever the sound setting; later showings follow
// the setting ("on" in any case). Never without a sound file.
bool playsSound(bool firstShowing, const QString& soundPath, bool soundFileExists, const QString& soundSetting);

// Links one click opens at most: each starts a program, and the text comes from the server.
inline constexpr int kMostLinks = 5;

// The link text split at "$", empty pieces dropped; nothing for an empty text or "no". Only the
// first kMostLinks pieces are kept; `dropped`, when given, learns how many more there were.
QStringList splitLinks(const QString& linkText, qsizetype* dropped = nullptr);

// The repeat interval of the flash timer. A value below one minute (or not a number) is taken as one
// minute: a zero interval would show the popup again the moment it closed.
int intervalMs(const QString& intervalMinutes);

// Whole seconds the popup stays after fading in; 0 when the text is not a number.
int displaySeconds(const QString& displaySecondsText);

// Where the popup shows: at the right of the work area, below a strip docked at the top or at
// the bottom of the work area for one docked at the bottom; elsewhere at the default place.
QPoint popupPosition(const QString& dockedEdge, const QRect& workArea, const QRect& ticker,
                     const QSize& popup = kPopupSize);

} // namespace zavnews::FlashRules
