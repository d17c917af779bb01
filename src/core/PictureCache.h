#pragma once

#include "core/PictureDecoder.h"

#include <QDateTime>
#include <QHash>
#include <QString>

namespace zavnews {

// Decodes each picture file once and shares the image: thirty ads naming one file hold one image.
// A file that changes on disk (a new download under the same name) is decoded again. Pictures not
// asked for during the last round (one layout of the strip) are let go at the next.
class PictureCache {
public:
    // The picture of the file for this use; storeAs converts it once (Format_Invalid keeps it as read).
    DecodedPicture picture(const QString& path, PictureUse use, PictureFormat how = PictureFormat::NameThenContent,
                           const QByteArray& format = {}, QImage::Format storeAs = QImage::Format_Invalid);
    // Starts a round: what was not asked for since the previous start is forgotten.
    void beginRound();
    void clear();

    // How many files were decoded (or refused) so far, for the logs and tests.
    int decodeCount() const { return m_decodeCount; }
    int size() const { return int(m_entries.size()); }

private:
    // What tells one version of a file from the next.
    struct Stamp {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        QDateTime changed;
        bool operator==(const Stamp&) const = default;
    };
    struct Entry {
        Stamp stamp;
        DecodedPicture picture;
        int round = 0;
    };
    static Stamp stampOf(const QString& path);

    QHash<QString, Entry> m_entries;
    int m_round = 0;
    int m_decodeCount = 0;
};

} // namespace zavnews
