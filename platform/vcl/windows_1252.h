// The Windows-1252 code page ("Western European"): which character each 8-bit code stands for.
#pragma once

#include <optional>

namespace win {

// The Unicode character of an 8-bit code. Codes 0x80 to 0x9F hold the code page's own
// characters (0x80 is the euro sign); its five unassigned codes (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// stand for the control characters of the same value, as Windows maps them. Every other code is
// the Latin-1 character of that value.
char32_t Windows1252ToUnicode(unsigned char code);
// The 8-bit code of a Unicode character, or none when the code page lacks it.
std::optional<unsigned char> UnicodeToWindows1252(char32_t character);

} // namespace win
