// The filled front face of a glyph list covers the pixels Qt fills for the same glyph at the
// same scale, within the flattening deviation: letters with holes, overlapping contours, code
// page characters, the space; and a coarse deviation stays within its own bound.
#include "glyph_target.h"

#include <gtest/gtest.h>

using namespace glyphtest;

namespace {

struct CoverageCase {
  const char* name;
  unsigned code;
  char32_t character;
  float deviation;
};
void PrintTo(const CoverageCase& c, std::ostream* os) { *os << c.name; }

class GlyphCoverage : public testing::TestWithParam<CoverageCase> {};

// Two rasterisers disagree now and then on a pixel whose centre lies on an edge: allow one in ten
// along the outline, plus the band between the curves and their chords, which is no wider than
// the deviation.
int AllowedDifference(const QPainterPath& outline, float deviation) {
  const double perimeterPixels = outline.length() * PixelsPerEm;
  return static_cast<int>(perimeterPixels * (0.1 + deviation * PixelsPerEm)) + 4;
}

TEST_P(GlyphCoverage, FrontFaceCoversQtsFilledOutline) {
  const CoverageCase& c = GetParam();
  GlyphTarget glyphs(c.deviation);
  ASSERT_EQ(glyphs.made, win::TRUE);
  const QPainterPath outline = QtOutline(RawFont("Liberation Sans"), c.character);
  const Mask expected = QtMask(outline);
  const Mask drawn = glyphs.DrawnMask(c.code);
  const int differing = DifferingPixels(drawn, expected);
  EXPECT_LE(differing, AllowedDifference(outline, c.deviation))
      << SetPixels(expected) << " pixels expected, " << SetPixels(drawn) << " drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Glyphs, GlyphCoverage,
    testing::Values(CoverageCase{"A_HoleInTheBar", 'A', U'A', 0},
                    CoverageCase{"B_TwoHoles", 'B', U'B', 0},
                    CoverageCase{"Eight_TwoHolesAllCurves", '8', U'8', 0},
                    CoverageCase{"ARing_OverlappingContours", 0xC5, U'\u00C5', 0},
                    CoverageCase{"Euro_AtCode0x80", 0x80, U'\u20AC', 0},
                    CoverageCase{"EAcute_AtCode0xE9", 0xE9, U'\u00E9', 0},
                    CoverageCase{"Space_DrawsNothing", ' ', U' ', 0},
                    CoverageCase{"Eight_CoarseDeviation", '8', U'8', 0.02f},
                    CoverageCase{"O_CoarseDeviation", 'O', U'O', 0.05f}),
    [](const testing::TestParamInfo<CoverageCase>& info) { return info.param.name; });

// The overlap of the ring and the apex of "Å" is a hole under the even-odd rule: the bound above
// is tight enough to tell the two rules apart.
TEST(GlyphCoverageBound, CatchesTheEvenOddRule) {
  QPainterPath outline = QtOutline(RawFont("Liberation Sans"), U'\u00C5');
  const Mask nonZero = QtMask(outline);
  outline.setFillRule(Qt::OddEvenFill);
  EXPECT_GT(DifferingPixels(QtMask(outline), nonZero), AllowedDifference(outline, 0));
}

} // namespace
