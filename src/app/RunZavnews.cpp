#include "RunZavnews.h"

namespace zavnews {
int runZavnews(int, char**) { return 0; }
} // namespace zavnews
