#pragma once

namespace zavnews {

// Where the progress panel's parts go: the message ("Downloaded From Server1"), the count ("3 / 7"),
// the server's countries and the refresh picture, side by side in reading order, each as wide as
// its content. Left to right they start at the panel's left edge; right to left the same row is
// mirrored, so the message starts at the right edge.
struct ProgressLayout {
    int messageX = 0;
    int statusX = 0;
    int countriesX = 0;
    int refreshX = 0;
    int panelWidth = 0;
};

struct ProgressWidths {
    int message = 0;
    int status = 0;
    int countries = 0;
    int refresh = 0;
};

ProgressLayout layoutProgress(const ProgressWidths& widths, bool rightToLeft);

} // namespace zavnews
