#pragma once

#include <Qt>

namespace zavnews {

class Labels;

// Right to left when the language's own texts are: read from the first strong character of a few
// labels that every language translates, so language files need no key of their own for it.
Qt::LayoutDirection labelDirection(const Labels& labels);

} // namespace zavnews
