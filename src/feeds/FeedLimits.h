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
    // Entries taken from one category title file: one per category, with room to spare.
    static constexpr int kMostTitleEntries = 2 * kMostCategories;

    // Characters kept of one text field when it is read; the rest is cut. A line is a headline, a
    // caption, a title, a date or a number: one line of the strip or of a menu. A description
    // fills the description popup. An address is any link or picture address.
    static constexpr int kLongestLine = 400;
    static constexpr int kLongestDescription = 4000;
    static constexpr int kLongestAddress = 4096;
};

} // namespace zavnews
