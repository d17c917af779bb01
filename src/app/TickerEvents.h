#pragma once

#include <QEvent>

namespace zavnews {

// The ticker's own messages keep their numbers as event types.
inline constexpr auto WM_TICKER_STARTUP = static_cast<QEvent::Type>(1025);

} // namespace zavnews
