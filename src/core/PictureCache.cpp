/*
 * Keeps decoded pictures keyed by use, format choice, given format, target format and path.
 * picture() returns the stored one while the file's stamp matches; otherwise it decodes again and
 * replaces the entry. beginRound() drops entries not touched since the previous round.
 */
#include "core/PictureCache.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace zavnews {

PictureCache::Stamp PictureCache::stampOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    // A download lands through a rename, which changes the file's status time even when its size
    // and modification time happen to match the old one's.
    return {true, info.size(), info.fileTime(QFileDevice::FileModificationTime),
            info.fileTime(QFileDevice::FileMetadataChangeTime)};
}

DecodedPicture PictureCache::picture(const QString& path, PictureUse use, PictureFormat how, const QByteArray& format,
                                     QImage::Format storeAs) {
    // The path comes last, after the fixed fields. For example, StripItem, NameThenContent, no
    // format and Format_Invalid give "0|0||0|/x.png".
    const QString key =
        u"%1|%2|%3|%4|"_s.arg(int(use)).arg(int(how)).arg(QString::fromLatin1(format)).arg(int(storeAs)) + path;
    const Stamp stamp = stampOf(path);
    const auto found = m_entries.find(key);
    if (found != m_entries.end() && found->stamp == stamp) {
        found->round = m_round;
        return found->picture;
    }
    ++m_decodeCount;
    DecodedPicture decoded = PictureDecoder::decode(path, use, how, format);
    // Failed decodes are stored too, with their problem, so a bad file is not read again until its
    // stamp changes.
    if (!decoded.image.isNull() && storeAs != QImage::Format_Invalid)
        decoded.image.convertTo(storeAs);
    m_entries.insert(key, Entry{stamp, decoded, m_round});
    return decoded;
}

void PictureCache::beginRound() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // With m_round 1, an entry last used in round 0 goes, while one used in round 1 stays;
        // then the round becomes 2.
        if (it->round < m_round)
            it = m_entries.erase(it);
        else
            ++it;
    }
    ++m_round;
}

void PictureCache::clear() { m_entries.clear(); }

} // namespace zavnews
