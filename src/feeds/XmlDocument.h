#pragma once

#include "feeds/XmlNode.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace zavnews {

// A parsed XML document, immutable and cheap to copy. It keeps the bytes it was read from, so a
// feed can be stored exactly as the service sent it, in its own encoding.
class XmlDocument {
public:
    XmlDocument() = default;

    // Deeper nesting than any real feed, configuration or language file uses; a document past it
    // is refused like a malformed one, so no reader ever walks an unbounded depth.
    static constexpr int kDeepestNesting = 256;

    // Converts the bytes to UTF-8 (XmlEncoding) and parses them. A failure (including nesting
    // deeper than kDeepestNesting) leaves an unloaded document with the reason in errorText().
    static XmlDocument parse(const QByteArray& bytes);

    bool isLoaded() const { return m_impl && m_impl->loaded; }
    QString errorText() const { return m_impl ? m_impl->error : QString(); }
    // The document element; null when not loaded.
    XmlNode documentElement() const;
    // The bytes as given to parse().
    QByteArray sourceBytes() const { return m_impl ? m_impl->source : QByteArray(); }
    // The encoding the bytes were read in ("utf-8", "windows-1256", ...); empty when none applied.
    QByteArray encoding() const { return m_impl ? m_impl->encoding : QByteArray(); }

private:
    struct Impl {
        QByteArray source;
        QByteArray encoding;
        pugi::xml_document document;
        bool loaded = false;
        QString error;
    };
    std::shared_ptr<const Impl> m_impl;
};

} // namespace zavnews
