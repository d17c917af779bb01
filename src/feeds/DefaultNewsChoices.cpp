#include "DefaultNewsChoices.h"

namespace zavnews::DefaultNewsChoices {

QStringList categoryNames(const QString& categories, qsizetype* dropped) {
    QStringList names;
    qsizetype more = 0;
    if (!categories.isEmpty()) {
        // Piece by piece, so a text of a million "$" never becomes a million strings.
        for (const QStringView piece : QStringView(categories).tokenize(u'$')) {
            if (names.size() < kMostNames)
                names << piece.toString();
            else
                ++more;
        }
    }
    if (dropped)
        *dropped = more;
    return names;
}

} // namespace zavnews::DefaultNewsChoices
