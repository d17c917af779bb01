#pragma once

#include <QString>
#include <QStringList>

namespace zavnews::DefaultNewsChoices {

// Names the start-category list offers at most; a list from the server past this is cut (the
// names kept keep their numbers).
inline constexpr int kMostNames = 500;

// The stored `Categories` text split at every "$", in category-number order (empty pieces stay:
// they hold a number's place). Only the first kMostNames are kept; `dropped`, when given, learns
// how many more there were.
QStringList categoryNames(const QString& categories, qsizetype* dropped = nullptr);

} // namespace zavnews::DefaultNewsChoices
