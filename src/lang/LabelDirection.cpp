#include "lang/LabelDirection.h"

#include "lang/Labels.h"

using namespace Qt::StringLiterals;

namespace zavnews {

Qt::LayoutDirection labelDirection(const Labels& labels) {
    // Menu and button words: short, always present, rarely a product name or a number.
    for (const QString& key : {u"settings"_s, u"close"_s, u"help"_s, u"cmd-cancel"_s, u"refresh"_s, u"archives"_s}) {
        const QString text = labels.text(key);
        for (const QChar c : text) {
            switch (c.direction()) {
            case QChar::DirL: return Qt::LeftToRight;
            case QChar::DirR:
            case QChar::DirAL: return Qt::RightToLeft;
            default: break;
            }
        }
    }
    return Qt::LeftToRight;
}

} // namespace zavnews
