#pragma once

#include <QString>

namespace zavnews::OwnFileCheck {

// Why the file at `path` cannot be taken as one this program wrote, or empty when it can: an
// absolute path to a regular file (not a link), owned by the effective user or root, not
// executable and writable by nobody else, in a folder of the same owners that nobody else can
// write (so it cannot be swapped once checked).
QString refusal(const QString& path);

} // namespace zavnews::OwnFileCheck
