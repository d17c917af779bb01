#pragma once

#include <array>

namespace zavnews::CodePageTables {

// The upper half (bytes 0x80..0xFF) of the single-byte code pages Arabic news services use.
// 0 marks a byte the code page leaves undefined.
using HighHalf = std::array<char16_t, 128>;

extern const HighHalf kWindows1256;
extern const HighHalf kIso8859_6;
extern const HighHalf kWindows1252;
extern const HighHalf kIso8859_1;

} // namespace zavnews::CodePageTables
