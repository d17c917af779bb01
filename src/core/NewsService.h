#pragma once

#include <QString>

#include <array>

namespace zavnews::NewsService {

// Whether any of the five server slots names a server. Empty slots and "no" (in any case) name
// none: without one the ticker runs on the user's own feeds and never asks a server.
bool configured(const std::array<QString, 5>& servers);

} // namespace zavnews::NewsService
