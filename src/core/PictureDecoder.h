#pragma once

#include "core/PictureLimits.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace zavnews {

// A picture file read under its use's limits: the image, or why there is none.
struct DecodedPicture {
    QImage image;
    QString problem;            // empty when the image was read
    bool refusedUnread = false; // refused by its declared size: nothing was decoded
};

// How the reader picks the format of a file.
enum class PictureFormat {
    NameThenContent, // the file name's suffix, then the content
    Content,         // the content only
    Given,           // only the given format; other content fails
};

// Reads one picture file from the service. The size the file declares is checked against the use's
// limits before any pixel is decoded, and the decoder may not allocate more than the use allows,
// whatever the file says later on. Only the first frame of an animated picture is read.
class PictureDecoder {
public:
    static DecodedPicture decode(const QString& path, PictureUse use,
                                 PictureFormat how = PictureFormat::NameThenContent, const QByteArray& format = {});
};

} // namespace zavnews
