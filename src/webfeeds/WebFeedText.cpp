#include "webfeeds/WebFeedText.h"

#include "feeds/FeedLimits.h"
#include "feeds/FeedText.h"
#include "webfeeds/HtmlText.h"

namespace zavnews::WebFeedText {

namespace {

// Markup rarely takes more than a few times the text it wraps: reading a field beyond this cannot
// add to what is kept, and it bounds the work one huge field costs.
constexpr qsizetype kMarkupFactor = 16;

QStringView head(const QString& text, qsizetype most) { return QStringView(text).left(most * kMarkupFactor); }

} // namespace

QString lineFromHtml(const QString& html, int* cuts) {
    return FeedText::capped(HtmlText::toPlainText(head(html, FeedLimits::kLongestLine)), FeedLimits::kLongestLine,
                            cuts);
}

QString lineFromPlain(const QString& text, int* cuts) {
    return FeedText::capped(HtmlText::collapseBlanks(head(text, FeedLimits::kLongestLine)), FeedLimits::kLongestLine,
                            cuts);
}

QString summaryFromHtml(const QString& html, int* cuts) {
    return FeedText::capped(HtmlText::toPlainText(head(html, FeedLimits::kLongestDescription), HtmlText::Breaks::Lines),
                            FeedLimits::kLongestDescription, cuts);
}

QString summaryFromPlain(const QString& text, int* cuts) {
    return FeedText::capped(
        HtmlText::collapseBlanks(head(text, FeedLimits::kLongestDescription), HtmlText::Breaks::Lines),
        FeedLimits::kLongestDescription, cuts);
}

QString identifier(const QString& text, int* cuts) {
    return FeedText::capped(FeedText::trimBlanks(text), FeedLimits::kLongestAddress, cuts);
}

} // namespace zavnews::WebFeedText
