#include "core/PictureDecoder.h"

#include <QImageReader>

using namespace Qt::StringLiterals;

namespace zavnews {

DecodedPicture PictureDecoder::decode(const QString& path, PictureUse use, PictureFormat how,
                                      const QByteArray& format) {
    DecodedPicture result;
    QImageReader reader(path, how == PictureFormat::Given ? format : QByteArray());
    if (how == PictureFormat::Given)
        reader.setAutoDetectImageFormat(false);
    if (how == PictureFormat::Content)
        reader.setDecideFormatFromContent(true);
    const PictureLimit limit = pictureLimit(use);
    reader.setAllocationLimit(limit.allocationMb);
    if (!reader.canRead()) {
        result.problem = reader.errorString();
        return result;
    }
    // The size comes from the file's header; asking it decodes no pixels.
    result.problem = pictureSizeProblem(use, reader.size());
    if (!result.problem.isEmpty()) {
        result.refusedUnread = true;
        return result;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        result.problem = reader.errorString();
        return result;
    }
    // A header that understated the size cannot smuggle a larger picture past the limits.
    if (image.width() > limit.maxWidth || image.height() > limit.maxHeight) {
        result.problem = u"the picture is larger than it declared"_s;
        return result;
    }
    result.image = std::move(image);
    return result;
}

} // namespace zavnews
