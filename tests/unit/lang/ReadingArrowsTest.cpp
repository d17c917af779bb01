/*
 * Tests readingArrows, which turns arrow characters in a caption round for right-to-left layouts
 * and leaves left-to-right captions as they are.
 */
#include "lang/ReadingArrows.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

TEST(ReadingArrows, turnRoundOnlyInARightToLeftLanguage) {
    struct Case {
        QString caption;
        Qt::LayoutDirection direction;
        QString shown;
    };
    // Each arrow is mapped once, so "<< back >" becomes ">> back <" and not its original. Text
    // without arrows and empty text come back unchanged.
    const Case cases[] = {
        {u"More >> Features"_s, Qt::LeftToRight, u"More >> Features"_s},
        {u"المزيد >> الميزات"_s, Qt::RightToLeft, u"المزيد << الميزات"_s},
        {u"<< back >"_s, Qt::RightToLeft, u">> back <"_s}, // each turned once, not back again
        {u"« → »"_s, Qt::RightToLeft, u"» ← «"_s},
        {u"no arrows"_s, Qt::RightToLeft, u"no arrows"_s},
        {QString(), Qt::RightToLeft, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readingArrows(c.caption, c.direction), c.shown) << c.caption.toStdString();
}

} // namespace
