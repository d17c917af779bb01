#pragma once

#include <QPixmap>

namespace zavnews {

// The product's small square icon, drawn at the given size.
QPixmap productIcon(int size);

} // namespace zavnews
