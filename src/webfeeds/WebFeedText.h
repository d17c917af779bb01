#pragma once

#include <QString>

// The texts of the user's feeds as the ticker keeps them: plain text, capped like every feed text
// (FeedLimits). Each counts a cut in *cuts when given, for one warning per feed.
namespace zavnews::WebFeedText {

// A title or a name from HTML: one line.
QString lineFromHtml(const QString& html, int* cuts = nullptr);
// A title or a name that is plain text already: one line.
QString lineFromPlain(const QString& text, int* cuts = nullptr);
// A summary from HTML: paragraphs kept as line breaks.
QString summaryFromHtml(const QString& html, int* cuts = nullptr);
QString summaryFromPlain(const QString& text, int* cuts = nullptr);
// An identifier: trimmed and capped, nothing else changed.
QString identifier(const QString& text, int* cuts = nullptr);

} // namespace zavnews::WebFeedText
