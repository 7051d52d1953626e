// Colour conversions: the round trip of every colour, truncation and wrap.
#include <qv3d/colors.h>

#include <gtest/gtest.h>

using namespace qv3d;

namespace {

TEST(Colors, EveryColourSurvivesTheRoundTrip) {
  int failures = 0;
  // Covers every 24-bit value and stops after five failures, so a broken conversion gives a short
  // report.
  for (TColor c = 0; c <= 0xFFFFFF && failures < 5; ++c) {
    TGLRGB rgb = TColor2GLRGB(c);
    if (GLRGB2TColor(rgb) != c) {
      ADD_FAILURE() << std::hex << c;
      ++failures;
    }
  }
}

TEST(Colors, SystemColoursResolveFirst) {
  TGLRGB face = TColor2GLRGB(vcl::clBtnFace);
  // A system colour goes through ColorToRGB before conversion, so the round trip gives its RGB
  // value and not the system constant.
  EXPECT_EQ(GLRGB2TColor(face), vcl::ColorToRGB(vcl::clBtnFace));
  EXPECT_EQ(GLRGB2TColor(TColor2GLRGB(vcl::clActiveCaption)), vcl::clNavy);
}

TEST(Colors, GLRGB2TColorTruncatesAndWraps) {
  struct Case {
    const char* name;
    TGLRGB rgb;
    TColor color;
  } cases[] = {
      {"white", {1, 1, 1}, 0xFFFFFF},
      {"truncated, not rounded", {0.999f, 0, 0}, 254},
      {"wraps above one", {1.5f, 0, 0}, 126},
      {"negative keeps low bits", {0, -1, 0}, 0x0100},  // -255 and $FF = 1
      {"blue in the high byte", {0, 0, 1}, 0xFF0000},
  };
  // Example: 1.5 times 255 is 382.5, truncated to 382; its low byte is 382 - 256 = 126.
  for (const Case& c : cases) EXPECT_EQ(GLRGB2TColor(c.rgb), c.color) << c.name;
}

TEST(Colors, ByteTriples) {
  // Red sits in the low byte and blue in the high byte, so (1, 2, 3) gives 0x030201.
  EXPECT_EQ(RGB2TColor(255, 0, 0), 255);
  EXPECT_EQ(RGB2TColor(0, 0, 255), 0xFF0000);
  EXPECT_EQ(RGB2TColor(1, 2, 3), 0x030201);
  TGLRGB rgb = RGB2GLRGB(255, 0, 51);
  EXPECT_EQ(rgb.R, 1.0f);
  EXPECT_EQ(rgb.G, 0.0f);
  // 51 / 255 is exactly 0.2 in float arithmetic for this comparison.
  EXPECT_EQ(rgb.B, 0.2f);
}

} // namespace
