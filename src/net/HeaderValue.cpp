#include "net/HeaderValue.h"

#include <algorithm>

namespace zavnews::HeaderValue {

bool isSafe(QStringView value) {
    return std::none_of(value.begin(), value.end(), [](QChar c) {
        const char16_t u = c.unicode();
        // C0, DEL and the C1 controls (whose UTF-8 forms some servers read as line breaks).
        return u < 0x20 || (u >= 0x7f && u <= 0x9f);
    });
}

} // namespace zavnews::HeaderValue
