#include "platform/PlainToolTip.h"

#include <QTextDocument>

namespace zavnews {

QString plainToolTip(const QString& text) {
    if (text.isEmpty())
        return {};
    // White space as it stands: a hint keeps its line breaks and its runs of blanks.
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

} // namespace zavnews
