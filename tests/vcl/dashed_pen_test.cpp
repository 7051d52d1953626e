// One-pixel dashed and dotted pens draw the platform's patterns around rectangles and along
// lines, with the gaps in the brush's colour unless the brush is clear; wider pens draw solid.
#include <vcl/vcl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace vcl;

namespace {

// One row of a bitmap: "#" red, "b" blue, "." white.
std::string row(TBitmap& bitmap, int y) {
  std::string text;
  for (int x = 0; x < bitmap.Width(); ++x) {
    TColor c = bitmap.Canvas()->Pixels(x, y);
    text += c == clRed ? '#' : c == clBlue ? 'b' : c == clWhite ? '.' : '?';
  }
  return text;
}

struct PenCase {
  const char* name;
  std::function<void(TCanvas&)> draw;
  int y;
  std::string expected;
};
void PrintTo(const PenCase& c, std::ostream* os) { *os << c.name; }

class DashedPens : public testing::TestWithParam<PenCase> {};

TEST_P(DashedPens, DrawThePlatformsPatterns) {
  TBitmap bitmap;
  bitmap.SetSize(40, 6);
  TCanvas& canvas = *bitmap.Canvas();
  canvas.Pen()->SetColor(clRed);
  canvas.Brush()->SetStyle(bsClear);
  GetParam().draw(canvas);
  EXPECT_EQ(row(bitmap, GetParam().y), GetParam().expected);
}

void rectangle(TCanvas& c, TPenStyle style) {
  c.Pen()->SetStyle(style);
  c.Rectangle(0, 0, 40, 6);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DashedPens,
    testing::Values(
        PenCase{"DashAlongTheTop", [](TCanvas& c) { rectangle(c, psDash); }, 0,
                "##################......################"},
        // The outline goes on clockwise: the top's 40 pixels, 5 down the right side, then the
        // bottom from the right, its corner being pixel 44 of the outline (in a gap).
        PenCase{"DashGoesOnAroundTheCorner", [](TCanvas& c) { rectangle(c, psDash); }, 5,
                "############......##################...."},
        PenCase{"Dot", [](TCanvas& c) { rectangle(c, psDot); }, 0,
                "###...###...###...###...###...###...###."},
        PenCase{"DashDot", [](TCanvas& c) { rectangle(c, psDashDot); }, 0,
                "#########......###......#########......#"},
        PenCase{"DashDotDot", [](TCanvas& c) { rectangle(c, psDashDotDot); }, 0,
                "#########...###...###...#########...###."},
        PenCase{"GapsInTheBrushColour",
                [](TCanvas& c) {
                  c.Brush()->SetStyle(bsSolid);
                  c.Brush()->SetColor(clBlue);
                  c.Pen()->SetStyle(psDot);
                  c.MoveTo(0, 2);
                  c.LineTo(13, 2);
                },
                2, "###bbb###bbb#..........................."},
        PenCase{"LineStartsItsPatternAtThePenPosition",
                [](TCanvas& c) {
                  c.Pen()->SetStyle(psDot);
                  c.MoveTo(2, 3);
                  c.LineTo(40, 3);
                },
                3, "..###...###...###...###...###...###...##"},
        PenCase{"WideDashedPenDrawsSolid",
                [](TCanvas& c) {
                  c.Pen()->SetStyle(psDash);
                  c.Pen()->SetWidth(2);
                  c.MoveTo(0, 2);
                  c.LineTo(40, 2);
                },
                2, "########################################"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
