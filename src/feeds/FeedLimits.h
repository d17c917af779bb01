#pragma once

namespace zavnews {

// Upper bounds on what one document may make the ticker hold. Real feeds and configurations stay
// far below them; a document past one is read up to the bound and the rest dropped with a warning,
// so a hostile server cannot exhaust memory or stall the interface thread.
struct FeedLimits {
    // Items taken from one news or ads feed.
    static constexpr int kMostItems = 5000;
    // Categories of all levels in the category tree. A category's menu tag is its number, so the
    // numbers must stay below the first command tag (CategoryMenu::kCloseTag).
    static constexpr int kMostCategories = 1000;
};

} // namespace zavnews
