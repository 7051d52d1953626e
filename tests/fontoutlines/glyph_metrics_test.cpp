// The metrics records against the font's own (black box and advance in em), the code page,
// control codes, which face a name and a style resolve to, font selection, and the calls that
// make nothing.
#include "glyph_target.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace glyphtest;

namespace {

// Black box and origin come from the bounds of Qt's outline in em. Qt's y axis grows downward, so
// the box top, negative above the baseline, is negated into the origin's y. The advance is
// horizontal only, so gmfCellIncY must be 0.
void ExpectFontsOwnMetrics(const win::GLYPHMETRICSFLOAT& m, const QRawFont& raw, char32_t c) {
  const QRectF box = QtOutline(raw, c).boundingRect();
  EXPECT_NEAR(m.gmfBlackBoxX, box.width(), 1e-6);
  EXPECT_NEAR(m.gmfBlackBoxY, box.height(), 1e-6);
  EXPECT_NEAR(m.gmfptGlyphOrigin.x, box.left(), 1e-6);
  EXPECT_NEAR(m.gmfptGlyphOrigin.y, -box.top(), 1e-6);
  EXPECT_NEAR(m.gmfCellIncX, QtAdvance(raw, c), 1e-6);
  EXPECT_EQ(m.gmfCellIncY, 0);
}

struct MetricsCase {
  const char* name;
  unsigned code;
  char32_t character;
};
void PrintTo(const MetricsCase& c, std::ostream* os) { *os << c.name; }

class GlyphMetrics : public testing::TestWithParam<MetricsCase> {};

// metrics is indexed by the code page code, while the font is asked for the character that code
// stands for; for 0x80 that is U+20AC.
TEST_P(GlyphMetrics, AreTheFontsOwnInEm) {
  GlyphTarget glyphs;
  ASSERT_EQ(glyphs.made, win::TRUE);
  ExpectFontsOwnMetrics(glyphs.metrics[GetParam().code], RawFont("Liberation Sans"),
                        GetParam().character);
}

INSTANTIATE_TEST_SUITE_P(
    Glyphs, GlyphMetrics,
    testing::Values(MetricsCase{"A", 'A', U'A'}, MetricsCase{"g_BelowTheBaseline", 'g', U'g'},
                    MetricsCase{"Eight", '8', U'8'}, MetricsCase{"Euro_0x80", 0x80, U'\u20AC'},
                    MetricsCase{"ARing_0xC5", 0xC5, U'\u00C5'},
                    MetricsCase{"EAcute_0xE9", 0xE9, U'\u00E9'},
                    MetricsCase{"Ydieresis_0x9F", 0x9F, U'\u0178'},
                    MetricsCase{"Space_NoInk", ' ', U' '}),
    [](const testing::TestParamInfo<MetricsCase>& info) { return info.param.name; });

TEST(GlyphMetricsOfTheSpace, HaveAnEmptyBlackBoxAndTheAdvance) {
  GlyphTarget glyphs;
  const win::GLYPHMETRICSFLOAT& space = glyphs.metrics[' '];
  EXPECT_EQ(space.gmfBlackBoxX, 0);
  EXPECT_EQ(space.gmfBlackBoxY, 0);
  // 569 design units of a 2048-unit em, about 0.278 em.
  EXPECT_NEAR(space.gmfCellIncX, 569.0 / 2048, 1e-6);
}

// Control codes and the code page's five unassigned codes draw nothing and advance as the
// font's character map says (Liberation Sans maps none of them: its missing glyph's advance).
TEST(GlyphControlCodes, DrawNothingAndAdvanceByTheCharacterMap) {
  GlyphTarget glyphs;
  const QRawFont raw = RawFont("Liberation Sans");
  for (unsigned code : {0x00u, 0x01u, 0x09u, 0x0Au, 0x1Fu, 0x7Fu, 0x81u, 0x8Du, 0x8Fu, 0x90u,
                        0x9Du}) {
    // SCOPED_TRACE adds the code to every failure in this pass, since all eleven codes share one
    // loop.
    SCOPED_TRACE(code);
    EXPECT_EQ(SetPixels(glyphs.DrawnMask(code)), 0);
    const win::GLYPHMETRICSFLOAT& m = glyphs.metrics[code];
    EXPECT_EQ(m.gmfBlackBoxX, 0);
    EXPECT_EQ(m.gmfBlackBoxY, 0);
    // The code goes to QtAdvance as a code point, so 0x81 is looked up as U+0081.
    EXPECT_NEAR(m.gmfCellIncX, QtAdvance(raw, code), 1e-6);
  }
}

// Codes from 256 on are Unicode code points.
TEST(GlyphCodes, AboveTheCodePageAreUnicode) {
  GlyphTarget glyphs;
  win::GLYPHMETRICSFLOAT euro{};
  const GLuint list = glGenLists(1);
  // The Arial font is selected into the target's device context for this one call and the previous
  // font is restored afterwards, leaving glyphs as it was.
  win::HFONT previous = win::SelectObject(glyphs.target.dc, &glyphs.arial);
  ASSERT_EQ(win::wglUseFontOutlines(glyphs.target.dc, 0x20AC, 1, list, 0, 0.1f,
                                    win::WGL_FONT_POLYGONS, &euro),
            win::TRUE);
  win::SelectObject(glyphs.target.dc, previous);
  // A byte comparison needs the whole record to match: 0x20AC asked for directly must give the
  // same metrics as code 0x80.
  EXPECT_EQ(std::memcmp(&euro, &glyphs.metrics[0x80], sizeof euro), 0);
  glDeleteLists(list, 1);
}

struct FaceCase {
  const char* name;
  const char* asked;
  bool bold;
  bool italic;
  const char* installed;
};
void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

class GlyphFaces : public testing::TestWithParam<FaceCase> {};

// The names applications use resolve to the installed faces with the same metrics.
TEST_P(GlyphFaces, ResolveToTheMetricCompatibleFace) {
  const FaceCase& c = GetParam();
  vcl::TFont font;
  // Name and style go through a framework TFont, as an application would pass them, while the
  // expected face is opened by its installed name.
  font.SetName(c.asked);
  vcl::TFontStyles style;
  if (c.bold) style << vcl::fsBold;
  if (c.italic) style << vcl::fsItalic;
  font.SetStyle(style);
  GlyphTarget glyphs(0, 0.1f, win::WGL_FONT_POLYGONS, &font);
  QFont expected(c.installed);
  expected.setBold(c.bold);
  expected.setItalic(c.italic);
  expected.setPixelSize(2048);
  QRawFont raw = QRawFont::fromFont(expected);
  // With the pixel size equal to its units per em, one pixel of the raw font is one design unit.
  raw.setPixelSize(raw.unitsPerEm());
  // If the installed face were missing, Qt would substitute another and the comparison below would
  // check the wrong face, so the case stops here first.
  ASSERT_EQ(raw.familyName(), QString(c.installed));
  for (char32_t ch : {U'A', U'W', U'g'}) ExpectFontsOwnMetrics(glyphs.metrics[ch], raw, ch);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, GlyphFaces,
    testing::Values(FaceCase{"Arial", "Arial", false, false, "Liberation Sans"},
                    FaceCase{"ArialBold", "Arial", true, false, "Liberation Sans"},
                    FaceCase{"ArialItalic", "Arial", false, true, "Liberation Sans"},
                    FaceCase{"TimesNewRoman", "Times New Roman", false, false, "Liberation Serif"},
                    FaceCase{"CourierNew", "Courier New", false, false, "Liberation Mono"}),
    [](const testing::TestParamInfo<FaceCase>& info) { return info.param.name; });

TEST(GlyphFonts, BoldHasItsOwnAdvances) {
  vcl::TFont bold;
  bold.SetName("Arial");
  bold.SetStyle(vcl::TFontStyles{vcl::fsBold});
  GlyphTarget regularGlyphs, boldGlyphs(0, 0.1f, win::WGL_FONT_POLYGONS, &bold);
  // Only the style differs from the default target, so a wider bold "A" shows that the style
  // reaches the outlines.
  EXPECT_GT(boldGlyphs.metrics['A'].gmfCellIncX, regularGlyphs.metrics['A'].gmfCellIncX);
}

TEST(GlyphFonts, TheFontsSizePlaysNoPart) {
  vcl::TFont small, large;
  small.SetName("Arial");
  // Negative heights give character heights; 8 and 300 are far apart, yet every byte of the
  // records must match because the metrics are in em.
  small.SetHeight(-8);
  large.SetName("Arial");
  large.SetHeight(-300);
  GlyphTarget smallGlyphs(0, 0.1f, win::WGL_FONT_POLYGONS, &small);
  GlyphTarget largeGlyphs(0, 0.1f, win::WGL_FONT_POLYGONS, &large);
  EXPECT_EQ(std::memcmp(smallGlyphs.metrics.data(), largeGlyphs.metrics.data(),
                        sizeof smallGlyphs.metrics),
            0);
}

TEST(GlyphFonts, SelectionAnswersThePreviousFontAndNoneMeansTheDefault) {
  gltest::BitmapTarget target(8, 8);
  vcl::TFont first, second;
  // SelectObject answers the font it replaces, nullptr when none was selected; selecting an empty
  // HFONT clears the selection and answers the font it removed.
  EXPECT_EQ(win::SelectObject(target.dc, &first), nullptr);
  EXPECT_EQ(win::SelectObject(target.dc, &second), &first);
  EXPECT_EQ(win::SelectObject(target.dc, win::HFONT{}), &second);
  EXPECT_EQ(win::SelectObject(target.dc, &first), nullptr);
  // Clears the selection again, so the lists below are built with no font selected.
  win::SelectObject(target.dc, win::HFONT{});

  // With none selected the framework's default font is used.
  const vcl::TFont defaultFont;
  // Built from a default-constructed TFont, this target supplies the metrics expected from the
  // default font.
  GlyphTarget viaDefault(0, 0.1f, win::WGL_FONT_POLYGONS, &defaultFont);
  // The lists below need target's context to be current.
  ASSERT_TRUE(target.makeCurrent());
  std::array<win::GLYPHMETRICSFLOAT, 256> metrics{};
  const GLuint lists = glGenLists(256);
  ASSERT_EQ(win::wglUseFontOutlines(target.dc, 0, 256, lists, 0, 0.1f, win::WGL_FONT_POLYGONS,
                                    metrics.data()),
            win::TRUE);
  EXPECT_EQ(std::memcmp(metrics.data(), viaDefault.metrics.data(), sizeof metrics), 0);
  glDeleteLists(lists, 256);
}

struct RefusalCase {
  const char* name;
  bool withDC;
  bool withContext;
  int format;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class GlyphRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(GlyphRefusals, MakeNoListAndNoMetrics) {
  const RefusalCase& c = GetParam();
  gltest::BitmapTarget target(8, 8);
  ASSERT_TRUE(target.makeCurrent());
  // The lists are generated while a context is current; the NoCurrentContext case drops it only
  // afterwards.
  const GLuint lists = glGenLists(4);
  if (!c.withContext) win::wglMakeCurrent(nullptr, nullptr);
  win::GLYPHMETRICSFLOAT metrics[4]{};
  // A sentinel of 7 shows whether the refused call wrote to any record.
  metrics[0].gmfCellIncX = 7;
  EXPECT_EQ(win::wglUseFontOutlines(c.withDC ? target.dc : nullptr, 'A', 4, lists, 0, 0.1f,
                                    c.format, metrics),
            win::FALSE);
  EXPECT_EQ(metrics[0].gmfCellIncX, 7);
  // glCallList needs a current context, which the NoCurrentContext case had dropped.
  ASSERT_TRUE(target.makeCurrent());
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glCallList(lists);  // still the empty list glGenLists made: no advance
  GLfloat matrix[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
  EXPECT_EQ(matrix[12], 0);
  glDeleteLists(lists, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, GlyphRefusals,
    testing::Values(RefusalCase{"NoDeviceContext", false, true, win::WGL_FONT_POLYGONS},
                    RefusalCase{"NoCurrentContext", true, false, win::WGL_FONT_POLYGONS},
                    RefusalCase{"UnknownFormat", true, true, 2}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// With nullptr for the records the call still succeeds and builds the lists: the list for "B" at
// lists + 1 moves the model view along x by a positive advance.
TEST(GlyphMetricsOutput, MayBeLeftOut) {
  gltest::BitmapTarget target(8, 8);
  ASSERT_TRUE(target.makeCurrent());
  const GLuint lists = glGenLists(2);
  EXPECT_EQ(win::wglUseFontOutlines(target.dc, 'A', 2, lists, 0, 0.1f, win::WGL_FONT_POLYGONS,
                                    nullptr),
            win::TRUE);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glCallList(lists + 1);
  GLfloat matrix[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
  EXPECT_GT(matrix[12], 0);
  glDeleteLists(lists, 2);
}

} // namespace
