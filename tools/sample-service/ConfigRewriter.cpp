/*
 * Rewrites element texts inside a configuration by plain byte search and replacement, without
 * parsing the XML. apply finds the updates and flash-news sections and calls setElement for each
 * element to change. Each search starts at the section's opening tag, so elements before that tag
 * are left alone.
 */
#include "ConfigRewriter.h"

namespace zavnews::ConfigRewriter {

namespace {

// The text of the first <name>...</name> (or <name/>) after `from`.
void setElement(QByteArray& xml, const QByteArray& name, const QByteArray& text, qsizetype from = 0) {
    const QByteArray open = '<' + name + '>';
    const QByteArray close = "</" + name + '>';
    const QByteArray empty = '<' + name + "/>";
    const qsizetype start = xml.indexOf(open, from);
    const qsizetype emptyAt = xml.indexOf(empty, from);
    // Whichever form comes first after from is the one rewritten. In the open form the text
    // between the tags is replaced, and the empty form becomes an open and close pair around the
    // text. When no closing tag follows the open tag, nothing changes.
    if (start >= 0 && (emptyAt < 0 || start < emptyAt)) {
        const qsizetype end = xml.indexOf(close, start);
        if (end > start)
            xml.replace(start + open.size(), end - start - open.size(), text);
    } else if (emptyAt >= 0) {
        xml.replace(emptyAt, empty.size(), open + text + close);
    }
}

} // namespace

QByteArray apply(const QByteArray& config, const ConfigRewrites& rewrites) {
    QByteArray xml = config;
    if (!rewrites.update.isEmpty()) {
        // Every replacement happens after the updates tag, so its offset stays valid across all
        // the calls below. Without an updates section, nothing about the update is written.
        const qsizetype updates = xml.indexOf("<updates>");
        if (updates >= 0) {
            setElement(xml, "version", kAnnouncedVersion, updates);
            setElement(xml, "update-type", rewrites.update.toUtf8(), updates);
            setElement(xml, "new-ver-url", "http://127.0.0.1:8639/quarranews/redirect/release-notes.html", updates);
            setElement(xml, "new-ver-exe", kInstallerPath, updates);
            setElement(xml, "release-date", "01-06-2026", updates);
            if (!rewrites.installerSha256.isEmpty())
                setElement(xml, "new-ver-sha256", rewrites.installerSha256, updates);
        }
    }
    // This is searched only now, after the update rewrites may have shifted the bytes that follow.
    const qsizetype flash = xml.indexOf("<flash-news>");
    if (flash >= 0) {
        if (!rewrites.flashVersion.isEmpty())
            setElement(xml, "flash-version", rewrites.flashVersion.toUtf8(), flash);
        if (!rewrites.flashInterval.isEmpty())
            setElement(xml, "f-interval-minutes", rewrites.flashInterval.toUtf8(), flash);
    }
    return xml;
}

} // namespace zavnews::ConfigRewriter
