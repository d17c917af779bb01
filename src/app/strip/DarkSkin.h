#pragma once

#include <QString>

namespace zavnews {

// The strip's built-in look: a dark bar with light text and round status lamps.
QString darkSkinStyleSheet();

} // namespace zavnews
