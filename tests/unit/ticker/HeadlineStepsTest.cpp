#include "ticker/HeadlineSteps.h"

#include <QRect>

#include <gtest/gtest.h>

using namespace zavnews;

namespace {

struct StepCase {
    const char* name;
    QList<int> lefts; // where the headlines begin in the row
    int rowLeft;
    bool movesRightToLeft;
    int expectedLeft;
    bool passEnded;
};

class HeadlineStepTable : public testing::TestWithParam<StepCase> {};

// The view begins at x 100 in every case.
TEST_P(HeadlineStepTable, theNextHeadlineComesToTheEdge) {
    const StepCase& c = GetParam();
    const HeadlineSteps::Step step = HeadlineSteps::next(c.lefts, c.rowLeft, 100, c.movesRightToLeft);
    EXPECT_EQ(step.left, c.expectedLeft);
    EXPECT_EQ(step.passEnded, c.passEnded);
}

INSTANTIATE_TEST_SUITE_P(Rows, HeadlineStepTable,
                         testing::Values(
                             // Row just outside on the right (sliding start): its first headline comes to the edge.
                             StepCase{"fromOutsideRight", {0, 300, 700}, 1000, true, 100, false},
                             StepCase{"firstToSecond", {0, 300, 700}, 100, true, -200, false},
                             StepCase{"secondToThird", {0, 300, 700}, -200, true, -600, false},
                             StepCase{"lastEndsThePass", {0, 300, 700}, -600, true, 100, true},
                             StepCase{"halfWayGoesToTheNextWhole", {0, 300, 700}, -50, true, -200, false},
                             StepCase{"unsortedLefts", {700, 0, 300}, 100, true, -200, false},
                             StepCase{"leftToRightGoesBack", {0, 300, 700}, -600, false, -200, false},
                             StepCase{"leftToRightFromOutsideLeft", {0, 300, 700}, -2000, false, -600, false},
                             StepCase{"leftToRightFirstEndsThePass", {0, 300, 700}, 100, false, -600, true},
                             StepCase{"noHeadlinesStays", {}, 42, true, 42, false}),
                         [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// Where the row stands while an item is shown, in a view 400 wide: the x of the row at its left edge.
TEST(HeadlineAnchor, englishAtTheLeftArabicAtTheRightPicturesInTheMiddle) {
    using HeadlineSteps::Place;
    const struct {
        const char* what;
        HeadlineSteps::Stop stop;
        int expected;
    } cases[] = {
        {"english begins at the left edge", {1000, 150, Place::ReadingLeft}, 1000},
        {"arabic ends at the right edge", {1000, 150, Place::ReadingRight}, 750},
        {"a picture in the middle", {1000, 150, Place::Middle}, 875},
        {"a long english headline shows its beginning", {1000, 900, Place::ReadingLeft}, 1000},
        {"a long arabic headline shows its beginning, at its right end", {1000, 900, Place::ReadingRight}, 1500},
        {"a picture wider than the view shows its left part", {1000, 900, Place::Middle}, 1000},
        {"as wide as the view, every place is the same", {1000, 400, Place::ReadingRight}, 1000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HeadlineSteps::anchor(c.stop, 400), c.expected) << c.what;
}

// Rows with a strip's width between items: stepping from anchor to anchor shows each alone.
TEST(HeadlineAnchor, steppingByAnchorsShowsOneItemAtATime) {
    using HeadlineSteps::Place;
    constexpr int kView = 400;
    constexpr int kGap = 1000; // the strip around the view is wider than the view
    const QList<HeadlineSteps::Stop> stops = {
        {0, 150, Place::ReadingLeft}, {150 + kGap, 300, Place::ReadingRight}, {450 + 2 * kGap, 80, Place::Middle}};
    QList<int> anchors;
    for (const HeadlineSteps::Stop& s : stops)
        anchors << HeadlineSteps::anchor(s, kView);
    for (const bool movesRightToLeft : {true, false}) {
        int rowLeft = movesRightToLeft ? 5000 : -5000; // outside the view, as a new row starts
        for (int step = 0; step < 4; ++step) {
            const HeadlineSteps::Step next = HeadlineSteps::next(anchors, rowLeft, 0, movesRightToLeft);
            rowLeft = next.left;
            int seen = 0;
            for (const HeadlineSteps::Stop& s : stops) {
                if (QRect(rowLeft + s.left, 0, s.width, 1).intersects(QRect(0, 0, kView, 1)))
                    ++seen;
            }
            EXPECT_EQ(seen, 1) << "step " << step << (movesRightToLeft ? " right to left" : " left to right");
        }
    }
}

} // namespace
