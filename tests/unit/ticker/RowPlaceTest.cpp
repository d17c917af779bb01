// Where a row made again stands: the headline the reader is at keeps its place.
#include "ticker/RowPlace.h"

#include <gtest/gtest.h>

using namespace zavnews;

namespace {

using Kind = TickerItem::Kind;

TickerItem item(Kind kind, int tag, int left, int width) {
    TickerItem placed;
    placed.kind = kind;
    placed.tag = tag;
    placed.geometry = QRect(left, 0, width, 28);
    return placed;
}
TickerItem headline(int tag, int left, int width = 100) { return item(Kind::NewsLabel, tag, left, width); }

struct PlaceCase {
    const char* name;
    std::vector<TickerItem> before;
    std::vector<TickerItem> after;
    int shiftBefore;
    std::optional<int> shiftAfter;
};

class Place : public testing::TestWithParam<PlaceCase> {};

TEST_P(Place, theItemAtTheViewsEdgeStaysOrTheNextTakesItsPlace) {
    const PlaceCase& c = GetParam();
    EXPECT_EQ(RowPlace::shiftAfterRebuild(c.before, c.after, c.shiftBefore), c.shiftAfter);
}

// Three headlines 100 wide with gaps of 30: 0, 130, 260. Headline 1 muted: 0, 130 for 0 and 2.
const std::vector<TickerItem> kThree = {headline(0, 0), headline(1, 130), headline(2, 260)};
const std::vector<TickerItem> kWithoutOne = {headline(0, 0), headline(2, 130)};

INSTANTIATE_TEST_SUITE_P(
    Rows, Place,
    testing::Values(
        // Headline 0 straddles the edge (its left part is out of view): it does not move.
        PlaceCase{"edgeHeadlineStays", kThree, kWithoutOne, -40, -40},
        // Headline 1 straddles the edge and is muted: headline 2 begins at the edge, not cut.
        PlaceCase{"mutedAtEdgeNextBeginsAtEdge", kThree, kWithoutOne, -170, 0 - 130},
        // Headline 1 was wholly in view past the edge: 2 takes the place where 1 began.
        PlaceCase{"mutedInViewNextTakesItsPlace", kThree, kWithoutOne, -110, 20 - 130},
        // The row is still coming in from the right: the first headline stays where it is.
        PlaceCase{"rowEnteringStays", kThree, kWithoutOne, 500, 500},
        // Shown again: headline 2 at the edge keeps its place though 1 comes back before it.
        PlaceCase{"shownAgainAnchorStays", kWithoutOne, kThree, -150, -150 + 130 - 260},
        // The last headline was at the edge and went: the one before it keeps its place.
        PlaceCase{"nothingAfterTheEdgeStayed", kThree, {headline(0, 0), headline(1, 130)}, -300, -300},
        // Logos repeat under one tag: a logo at the edge is passed over for the headline after it.
        PlaceCase{"logoAtEdgeIsNoAnchor",
                  {item(Kind::LogoPicture, -1, 0, 50), headline(0, 80), item(Kind::AdPicture, 0, 210, 60)},
                  {item(Kind::LogoPicture, -1, 0, 50), item(Kind::AdPicture, 0, 80, 60)},
                  -10,
                  -10 + 80 - 80},
        PlaceCase{"nothingShared", kThree, {headline(7, 0)}, -40, std::nullopt},
        PlaceCase{"emptyBefore", {}, kThree, 0, std::nullopt}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

} // namespace
