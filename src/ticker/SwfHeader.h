#pragma once

#include <QByteArray>
#include <QColor>

namespace zavnews {

// What the start of a Flash movie file tells without playing it: the stage size and the colour
// the movie paints behind everything.
struct SwfHeader {
    bool valid = false;
    bool compressed = false;
    int version = 0;
    int width = 0;  // pixels
    int height = 0; // pixels
    double frameRate = 0;
    int frameCount = 0;
    QColor background; // invalid when the movie sets none in its first tags

    // Reads "FWS" (plain) and "CWS" (zlib) movies; anything else, or a cut header, is not valid.
    static SwfHeader parse(const QByteArray& fileStart);
};

} // namespace zavnews
