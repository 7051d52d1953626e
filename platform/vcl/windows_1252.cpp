// The code page's table of the codes 0x80 to 0x9F, where it departs from Latin-1.
#include "windows_1252.h"

namespace win {
namespace {

// Codes 0x80 .. 0x9F; the unassigned ones keep their own value.
constexpr char32_t upperControlRange[32] = {
    U'\u20AC', 0x81,      U'\u201A', U'\u0192', U'\u201E', U'\u2026', U'\u2020', U'\u2021',
    U'\u02C6', U'\u2030', U'\u0160', U'\u2039', U'\u0152', 0x8D,      U'\u017D', 0x8F,
    0x90,      U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',
    U'\u02DC', U'\u2122', U'\u0161', U'\u203A', U'\u0153', 0x9D,      U'\u017E', U'\u0178',
};

} // namespace

char32_t Windows1252ToUnicode(unsigned char code) {
  if (code >= 0x80 && code <= 0x9F) return upperControlRange[code - 0x80];
  return code;
}

std::optional<unsigned char> UnicodeToWindows1252(char32_t character) {
  if (character < 0x100 && (character < 0x80 || character > 0x9F ||
                            upperControlRange[character - 0x80] == character))
    return static_cast<unsigned char>(character);
  for (unsigned char code = 0x80; code <= 0x9F; ++code)
    if (upperControlRange[code - 0x80] == character) return code;
  return std::nullopt;
}

} // namespace win
