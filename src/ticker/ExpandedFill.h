#pragma once

#include "feeds/AdItem.h"

#include <QPoint>
#include <QSize>
#include <QString>

namespace zavnews {

// How the expanded-ad bubble shows an ad: what it shows, the sizes and where things go.
struct ExpandedFill {
    enum class View {
        Picture,     // the ad's picture
        Movie,       // the ad's movie
        Placeholder, // the built-in "no image" picture in place of a missing file
        Unchanged,   // a file of another kind: the content stays as it was
    };
    View view = View::Unchanged;
    QString file;         // the pictures folder + the file name of `subexp`
    bool stretch = false; // the picture is drawn at `contentSize`, not its own
    QSize contentSize;
    QSize windowSize; // invalid for Unchanged: the window keeps its size
    QPoint contentPos;
    QString link; // opened on release over the picture; empty for none
    QString hint; // the picture's tool tip
    int captionTop = 0;
    int captionLeft = 10;
};

// What an ad's expanded view needs. `imagesDir` ends with "/"; `fileExists` and `pictureSize` (the
// file's own size, or the placeholder's when the file is missing) come from the disk.
struct ExpandedFillInput {
    AdItem ad;
    QString imagesDir;
    QString dockedEdge;
    bool fileExists = false;
    QSize pictureSize;
    QSize placeholderSize;
    int captionHeight = 0;
};

// True when the ad has an expanded view at all.
bool hasExpandedView(const AdItem& ad);
QString expandedViewFile(const AdItem& ad, const QString& imagesDir);
ExpandedFill planExpandedFill(const ExpandedFillInput& in);

} // namespace zavnews
