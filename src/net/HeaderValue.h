#pragma once

#include <QStringView>

namespace zavnews::HeaderValue {

// Whether a value may go into a request header as it stands: no control character of any kind
// (CR and LF would start header lines of their own; NUL, TAB and DEL have no place in a value).
bool isSafe(QStringView value);

} // namespace zavnews::HeaderValue
