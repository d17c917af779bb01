#pragma once

class QWidget;

namespace zavnews {

class Labels;
class StripControls;

// The names screen readers say for the strip window, its row and each of its buttons, lamps and
// labels, in the interface language; again after each language switch.
namespace StripNames {

void apply(QWidget& window, StripControls& strip, const Labels& labels);

} // namespace StripNames

} // namespace zavnews
