// Canvas drawing lands at exact pixels: fills, rectangles, lines without their end pixel,
// stretched copies, graphics, clipping with save and restore, text, 24- and 32-bit bitmaps.
#include <gl/gdi.h>
#include <vcl/vcl.h>

#include <gtest/gtest.h>

#include <functional>

using namespace vcl;

namespace {

// "." background (white), "#" the drawn colour (red), row by row.
using Picture = std::vector<std::string>;

// Any colour but the three used becomes '?', so a stray shade shows up in the failure output.
Picture picture(TBitmap& bitmap) {
  Picture rows;
  for (int y = 0; y < bitmap.Height(); ++y) {
    std::string row;
    for (int x = 0; x < bitmap.Width(); ++x) {
      TColor c = bitmap.Canvas()->Pixels(x, y);
      row += c == clWhite ? '.' : c == clRed ? '#' : c == clBlue ? 'b' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

struct DrawCase {
  const char* name;
  std::function<void(TCanvas&)> draw;
  Picture expected;
};
// Lets googletest print a case by its name.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class CanvasDrawing : public testing::TestWithParam<std::tuple<DrawCase, TPixelFormat>> {};

// The 6 by 5 bitmap is set to each pixel format in turn. Pen and brush are made red first, so '#'
// is what a case draws unless it changes colour.
TEST_P(CanvasDrawing, LandsAtTheExactPixels) {
  const DrawCase& drawCase = std::get<0>(GetParam());
  TBitmap bitmap;
  bitmap.SetPixelFormat(std::get<1>(GetParam()));
  bitmap.SetSize(6, 5);
  TCanvas& canvas = *bitmap.Canvas();
  canvas.Brush()->SetColor(clRed);
  canvas.Pen()->SetColor(clRed);
  drawCase.draw(canvas);
  EXPECT_EQ(picture(bitmap), drawCase.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasDrawing,
    testing::Combine(
        testing::Values(
            DrawCase{"NewBitmapIsWhite", [](TCanvas&) {},
                     {"......", "......", "......", "......", "......"}},
            DrawCase{"FillRectExcludesRightAndBottom",
                     [](TCanvas& c) { c.FillRect(Rect(1, 1, 4, 3)); },
                     {"......", ".###..", ".###..", "......", "......"}},
            DrawCase{"RectangleOutlineWithClearBrush",
                     [](TCanvas& c) {
                       c.Brush()->SetStyle(bsClear);
                       // The outline's last pixels are x 4 and y 3, one less than the given 5 and
                       // 4; the clear brush leaves the inside white.
                       c.Rectangle(0, 0, 5, 4);
                     },
                     {"#####.", "#...#.", "#...#.", "#####.", "......"}},
            DrawCase{"RectangleFilledWithBrush",
                     [](TCanvas& c) {
                       c.Pen()->SetColor(clBlue);
                       // The blue pen draws the outline and the red brush fills only the inside, x
                       // 1 to 2 and y 1 to 2.
                       c.Rectangle(0, 0, 4, 4);
                     },
                     {"bbbb..", "b##b..", "b##b..", "bbbb..", "......"}},
            DrawCase{"LineToLeavesOutTheEndPixel",
                     [](TCanvas& c) {
                       c.MoveTo(0, 0);
                       c.LineTo(5, 0);
                       c.MoveTo(0, 1);
                       // Each line stops one pixel short: (0,0) to (5,0) covers x 0 to 4, and
                       // (0,1) to (3,4) covers (0,1), (1,2) and (2,3).
                       c.LineTo(3, 4);
                     },
                     {"#####.", "#.....", ".#....", "..#...", "......"}},
            DrawCase{"ClipIntersectionThenRestore",
                     [](TCanvas& c) {
                       c.SaveState();
                       c.IntersectClipRect(Rect(2, 1, 4, 3));
                       c.FillRect(Rect(0, 0, 6, 5));
                       // The whole-bitmap fill lands only in the 2 by 2 clip; after restoring, the
                       // blue pixel at (5,4), outside that clip, is drawn.
                       c.RestoreState();
                       c.Brush()->SetColor(clBlue);
                       c.FillRect(Rect(5, 4, 6, 5));
                     },
                     {"......", "..##..", "..##..", "......", ".....b"}},
            DrawCase{"CopyRectStretchesOntoItself",
                     [](TCanvas& c) {
                       c.FillRect(Rect(0, 0, 1, 1));
                       c.Brush()->SetColor(clBlue);
                       c.FillRect(Rect(1, 0, 2, 1));
                       // The 2 by 1 source, red then blue, is stretched into 4 by 2 at row 2, so
                       // each source pixel becomes a 2 by 2 block.
                       c.CopyRect(Rect(0, 2, 4, 4), &c, Rect(0, 0, 2, 1));
                     },
                     {"#b....", "......", "##bb..", "##bb..", "......"}},
            DrawCase{"DrawPlacesAGraphicAtItsSize",
                     [](TCanvas& c) {
                       TBitmap tile;
                       tile.SetSize(2, 2);
                       tile.Canvas()->Brush()->SetColor(clBlue);
                       tile.Canvas()->FillRect(Rect(0, 0, 2, 2));
                       // The tile keeps its own 2 by 2 size at (3,2), covering x 3 to 4 and y 2 to
                       // 3.
                       c.Draw(3, 2, &tile);
                     },
                     {"......", "......", "...bb.", "...bb.", "......"}}),
        testing::Values(pf32bit, pf24bit)),
    [](const testing::TestParamInfo<std::tuple<DrawCase, TPixelFormat>>& info) {
      // The suffix keeps names unique across formats, such as
      // FillRectExcludesRightAndBottom_24bit.
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == pf24bit ? "_24bit" : "_32bit");
    });

TEST(Canvas, HandleIsTheBitmapsMemoryContextShowingItsPixels) {
  TBitmap bitmap;
  bitmap.SetSize(7, 3);
  ASSERT_NE(bitmap.Canvas()->Handle(), nullptr);
  EXPECT_EQ(win::DCWidth(bitmap.Canvas()->Handle()), 7);
  EXPECT_EQ(win::DCHeight(bitmap.Canvas()->Handle()), 3);
}

TEST(Canvas, ResizingKeepsThePixelsThatFit) {
  TBitmap bitmap;
  bitmap.SetSize(2, 2);
  bitmap.Canvas()->Brush()->SetColor(clRed);
  bitmap.Canvas()->FillRect(Rect(0, 0, 2, 2));
  // Going from 2 by 2 to 3 by 1 keeps the top row's two red pixels, and the new third pixel is
  // white.
  bitmap.SetSize(3, 1);
  EXPECT_EQ(picture(bitmap), Picture{"##."});
}

TEST(Canvas, TextSitsInItsCellOnTheBrush) {
  TBitmap bitmap;
  bitmap.SetSize(60, 30);
  TCanvas& canvas = *bitmap.Canvas();
  canvas.Font()->SetName("Arial");
  canvas.Font()->SetHeight(-16);
  canvas.Font()->SetColor(clRed);
  canvas.Brush()->SetColor(clBlue);
  // The line height may be 16 to 20 pixels for a font height of -16, and empty text still measures
  // a full line.
  int height = canvas.TextHeight("I");
  EXPECT_GE(height, 16);
  EXPECT_LE(height, 20);
  EXPECT_EQ(canvas.TextHeight(""), height);
  canvas.TextOut(2, 3, "II");
  int width = canvas.TextWidth("II");
  int red = 0;
  // Every pixel in the cell at (2,3), TextWidth wide and TextHeight tall, must be red ink or blue
  // brush, so TextOut fills its cell with the brush; all else stays white, and more than 10 red
  // pixels show that ink was drawn.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) {
      TColor c = canvas.Pixels(x, y);
      bool inCell = x >= 2 && x < 2 + width && y >= 3 && y < 3 + height;
      if (inCell) {
        ASSERT_TRUE(c == clRed || c == clBlue) << x << "," << y;
      } else {
        ASSERT_EQ(c, clWhite) << x << "," << y;
      }
      red += c == clRed;
    }
  EXPECT_GT(red, 10);
}

TEST(Picture, HoldsACopyAndTellsOfChanges) {
  TBitmap bitmap;
  bitmap.SetSize(4, 3);
  TPicture picture;
  int changes = 0;
  picture.OnChange = [&](TObject*) { ++changes; };
  // Assign makes a copy: the picture's graphic is a different object, and resizing it fires
  // OnChange again while the source stays 4 wide.
  picture.Assign(&bitmap);
  EXPECT_EQ(changes, 1);
  ASSERT_NE(picture.Graphic(), &bitmap);
  EXPECT_EQ(picture.Width(), 4);
  picture.Bitmap()->SetSize(5, 5);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(bitmap.Width(), 4);
  EXPECT_THROW(picture.LoadFromFile("x.unknown"), EInvalidGraphic);
  EXPECT_THROW(bitmap.LoadFromFile("no such picture.bmp"), EFOpenError);
  EXPECT_EQ(bitmap.Width(), 4);  // the failed load left the picture as it was
}

TEST(Colors, SystemColoursResolveThroughTheClassicTable) {
  // QRgb keeps alpha in the top byte, so both colours come back fully opaque.
  EXPECT_EQ(ColorToQRgb(clBtnFace), 0xFFC0C0C0u);
  EXPECT_EQ(ColorToQRgb(clRed), 0xFFFF0000u);
}

} // namespace
