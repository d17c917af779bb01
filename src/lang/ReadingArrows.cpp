#include "lang/ReadingArrows.h"

namespace zavnews {

QString readingArrows(const QString& caption, Qt::LayoutDirection direction) {
    if (direction != Qt::RightToLeft)
        return caption;
    // Each arrow character turned round, in one pass so a turned one is not turned back.
    QString turned = caption;
    for (QChar& c : turned) {
        switch (c.unicode()) {
        case u'>': c = u'<'; break;
        case u'<': c = u'>'; break;
        case 0x00BB: c = QChar(0x00AB); break; // » -> «
        case 0x00AB: c = QChar(0x00BB); break;
        case 0x2192: c = QChar(0x2190); break; // → -> ←
        case 0x2190: c = QChar(0x2192); break;
        default: break;
        }
    }
    return turned;
}

} // namespace zavnews
