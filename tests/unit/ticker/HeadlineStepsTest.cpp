#include "ticker/HeadlineSteps.h"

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

} // namespace
