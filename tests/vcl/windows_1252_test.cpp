// The Windows-1252 code page both ways: every code comes back from its character, and a
// character the page lacks has no code.
#include <vcl/windows_1252.h>

#include <gtest/gtest.h>

namespace {

TEST(Windows1252, EveryCodeComesBackFromItsCharacter) {
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<unsigned char>(code);
    EXPECT_EQ(win::UnicodeToWindows1252(win::Windows1252ToUnicode(byte)), byte) << code;
  }
  EXPECT_EQ(win::Windows1252ToUnicode(0x80), U'\u20AC');
}

TEST(Windows1252, CharactersThePageLacksHaveNoCode) {
  for (char32_t character : {char32_t(0x80), char32_t(0x9F), U'\u0100', U'\u4E2D', U'\U0001F600'})
    EXPECT_FALSE(win::UnicodeToWindows1252(character).has_value()) << std::uint32_t(character);
}

} // namespace
