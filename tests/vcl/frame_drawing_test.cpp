// The framework's frame and text drawing on a bitmap: Frame3D, DrawText, DrawFrameControl.
#include <vcl/vcl.h>

#include <gtest/gtest.h>

#include <string>

using namespace vcl;

namespace {

// Fixture with a 40 x 30 bitmap painted white before each test, so any pixel that is not clWhite
// was put there by the call under test.
struct Sheet : testing::Test {
  Sheet() {
    bitmap.SetSize(40, 30);
    canvas()->Brush()->SetColor(clWhite);
    canvas()->FillRect(Rect(0, 0, 40, 30));
  }
  TCanvas* canvas() { return bitmap.Canvas(); }
  // Plain colours such as clRed come back from Pixels as they were set, so the probes compare them
  // directly.
  TColor at(int x, int y) { return canvas()->Pixels(x, y); }
  TBitmap bitmap;
};

TEST_F(Sheet, Frame3DPaintsTopLeftAndBottomRightRingsAndShrinksTheRectangle) {
  TRect rect = Rect(2, 3, 12, 9);
  // Width 2 draws two nested rings, each with the first colour on its top and left edges and the
  // second colour on its bottom and right edges.
  Frame3D(canvas(), rect, clRed, clBlue, 2);
  // Each edge moves in by the width: Left 2 + 2 = 4, Top 3 + 2 = 5, Right 12 - 2 = 10, Bottom 9 -
  // 2 = 7.
  EXPECT_EQ(rect, Rect(4, 5, 10, 7));
  // Right and Bottom are exclusive, so the outer ring's right column is x=11 and its bottom row
  // y=8, and the corners (11,3) and (2,8) take the bottom-right colour. The inner ring runs over x
  // 3..10 and y 4..7, the inside stays white, and the probes just past each side stay white.
  struct Probe {
    int x, y;
    TColor expected;
  } probes[] = {
      {2, 3, clRed},   {10, 3, clRed},  {11, 3, clBlue},  {2, 7, clRed},   {2, 8, clBlue},
      {11, 8, clBlue}, {3, 4, clRed},   {10, 4, clBlue},  {3, 7, clBlue},  {4, 5, clWhite},
      {9, 6, clWhite}, {1, 3, clWhite}, {12, 8, clWhite}, {5, 9, clWhite}, {5, 2, clWhite},
  };
  // The coordinates go into the failure message, so a failing probe names its pixel.
  for (const Probe& p : probes) EXPECT_EQ(at(p.x, p.y), p.expected) << p.x << "," << p.y;
}

TEST_F(Sheet, Frame3DOfWidthZeroLeavesEverything) {
  TRect rect = Rect(2, 3, 12, 9);
  // A zero width draws nothing and leaves the rectangle as it was.
  Frame3D(canvas(), rect, clRed, clBlue, 0);
  EXPECT_EQ(rect, Rect(2, 3, 12, 9));
  EXPECT_EQ(at(2, 3), clWhite);
}

// Bounding box of the pixels that are not white.
TRect inkBox(TCanvas* canvas, int width, int height) {
  // Starts inverted, with Left and Top at the far size and Right and Bottom at 0, so the first ink
  // pixel sets all four sides; a blank canvas returns the box still inverted.
  TRect box{width, height, 0, 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (canvas->Pixels(x, y) != clWhite) {
        box.Left = std::min(box.Left, x);
        box.Top = std::min(box.Top, y);
        // Adding one makes Right and Bottom exclusive like Rect: ink only at x=5 gives Left 5 and
        // Right 6.
        box.Right = std::max(box.Right, x + 1);
        box.Bottom = std::max(box.Bottom, y + 1);
      }
  return box;
}

// One placement case: the printed name, the DT_ flags given to DrawText and the text drawn.
struct TextCase {
  const char* name;
  win::UINT format;
  const char* text;
};
// Lets gtest print a case by its name in failure messages.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class DrawTextPlacement : public testing::TestWithParam<TextCase> {};

// The ink of the text lies where the flags place the text's cell in the rectangle.
TEST_P(DrawTextPlacement, PlacesTheTextAsFlagged) {
  TBitmap bitmap;
  bitmap.SetSize(200, 60);
  TCanvas* canvas = bitmap.Canvas();
  canvas->Brush()->SetColor(clWhite);
  canvas->FillRect(Rect(0, 0, 200, 60));
  // With a clear brush DrawText leaves the white background, so inkBox finds only the glyphs'
  // strokes.
  canvas->Brush()->SetStyle(bsClear);
  canvas->Font()->SetColor(clBlack);
  const TRect box = Rect(20, 10, 180, 50);
  TRect rect = box;
  const win::UINT format = GetParam().format;
  // One line's cell height; every case here draws a single line.
  const int cellHeight = canvas->TextHeight("W");
  const std::string text = GetParam().text;
  int width = canvas->TextWidth(text);
  // TextWidth does not expand the tab in "a\tb", so with DT_EXPANDTABS DrawText measures the width
  // itself with DT_CALCRECT on a copy of the box, which leaves rect untouched for the real call.
  if (format & win::DT_EXPANDTABS) {
    TRect measure = box;
    win::DrawText(canvas->Handle(), text.c_str(), -1, &measure, format | win::DT_CALCRECT);
    width = measure.Width();
  }
  // DrawText returns the height it drew, which is one cell for one line.
  EXPECT_EQ(win::DrawText(canvas->Handle(), text.c_str(), -1, &rect, format), cellHeight);
  TRect ink = inkBox(canvas, 200, 60);
  int left = box.Left;
  // Centred: with the box 160 wide and a text 30 wide, left = 20 + (160 - 30) / 2 = 85;
  // right-aligned it would be 180 - 30 = 150.
  if (format & win::DT_CENTER) left = box.Left + (box.Width() - width) / 2;
  if (format & win::DT_RIGHT) left = box.Right - width;
  int top = box.Top;
  // DT_VCENTER counts only together with DT_SINGLELINE. The VCentreNeedsSingleLine case keeps top
  // at 10, while a 16-pixel cell with both flags gives top = 10 + (40 - 16) / 2 = 22.
  if ((format & win::DT_SINGLELINE) && (format & win::DT_VCENTER))
    top = box.Top + (box.Height() - cellHeight) / 2;
  // The ink must lie inside the expected cell on all four sides.
  EXPECT_GE(ink.Left, left);
  EXPECT_LE(ink.Right, left + width);
  EXPECT_GE(ink.Top, top);
  EXPECT_LE(ink.Bottom, top + cellHeight);
  // Horizontally the ink must also reach to within two pixels of each end of the cell, so a cell a
  // few pixels off fails; vertically only containment is checked.
  EXPECT_LE(ink.Left - left, 2);
  EXPECT_LE(left + width - ink.Right, 2);
}

// Each case takes its name field as the test's name suffix.
INSTANTIATE_TEST_SUITE_P(
    Flags, DrawTextPlacement,
    testing::Values(TextCase{"LeftTop", win::DT_LEFT, "Hello"},
                    TextCase{"Centred", win::DT_CENTER, "Hello"},
                    TextCase{"Right", win::DT_RIGHT, "Hello"},
                    TextCase{"VCentreNeedsSingleLine", win::DT_VCENTER | win::DT_CENTER, "Hello"},
                    TextCase{"SingleLineVCentred", win::DT_SINGLELINE | win::DT_VCENTER, "Hello"},
                    TextCase{"TabsExpanded", win::DT_EXPANDTABS | win::DT_RIGHT, "a\tb"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawText, TabsExpandToEightAverageCharacterWidths) {
  TBitmap bitmap;
  bitmap.SetSize(10, 10);
  TCanvas* canvas = bitmap.Canvas();
  TRect rect = Rect(0, 0, 10, 10);
  // DT_CALCRECT draws nothing and grows rect past the 10 x 10 bitmap to fit the text. The tab
  // jumps to a stop eight "x" widths from the left and "a" fits before it, so with "x" 6 wide and
  // "b" 7 wide the result is 48 + 7 = 55.
  win::DrawText(canvas->Handle(), "a\tb", -1, &rect, win::DT_EXPANDTABS | win::DT_CALCRECT);
  EXPECT_EQ(rect.Width(), 8 * canvas->TextWidth("x") + canvas->TextWidth("b"));
  rect = Rect(0, 0, 10, 10);
  // Without DT_SINGLELINE the newline breaks the text into two lines, so the height is two cells.
  win::DrawText(canvas->Handle(), "a\nbb", -1, &rect, win::DT_CALCRECT);
  EXPECT_EQ(rect.Height(), 2 * canvas->TextHeight("W"));
}

TEST(DrawText, WithoutASelectedCanvasDrawsNothing) {
  TRect rect = Rect(0, 0, 10, 10);
  // A null device context draws nothing and returns a height of 0.
  EXPECT_EQ(win::DrawText(nullptr, "a", -1, &rect, 0), 0);
}

TEST(DrawTextBiDiModeFlags, RightToLeftMirrorsAlignmentAndReadsRightToLeft) {
  // Left to right leaves the flags as given.
  EXPECT_EQ(DrawTextBiDiModeFlags(bdLeftToRight, win::DT_LEFT), win::DT_LEFT);
  // Right to left swaps DT_LEFT and DT_RIGHT, keeps DT_CENTER, and adds DT_RTLREADING in each
  // case.
  EXPECT_EQ(DrawTextBiDiModeFlags(bdRightToLeft, win::DT_LEFT), win::DT_RIGHT | win::DT_RTLREADING);
  EXPECT_EQ(DrawTextBiDiModeFlags(bdRightToLeft, win::DT_RIGHT), win::DT_LEFT | win::DT_RTLREADING);
  EXPECT_EQ(DrawTextBiDiModeFlags(bdRightToLeft, win::DT_CENTER), win::DT_CENTER | win::DT_RTLREADING);
  // bdRightToLeftNoAlign adds right-to-left reading without turning DT_LEFT into DT_RIGHT.
  EXPECT_EQ(DrawTextBiDiModeFlags(bdRightToLeftNoAlign, win::DT_LEFT), win::DT_RTLREADING);
}

// Frame controls: the edges in the system colours and a glyph in the middle.
struct FrameCase {
  const char* name;
  win::UINT type, state;
  // Expected colours: topLeft at pixel (0,0), bottomRight at the opposite corner, face at (2,2)
  // just inside the edges, and glyph somewhere in the inner square.
  TColor topLeft, bottomRight, face, glyph;
};
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class FrameControls : public testing::TestWithParam<FrameCase> {};

// How many pixels of the square from (from, from) to (to, to), to excluded, have the colour.
int countColour(TCanvas* canvas, int from, int to, TColor colour) {
  // The range is half-open, so from 2 to 13 the count covers an 11 x 11 square of 121 pixels.
  int count = 0;
  for (int y = from; y < to; ++y)
    for (int x = from; x < to; ++x) count += canvas->Pixels(x, y) == colour;
  return count;
}

TEST_P(FrameControls, DrawTheEdgesAndAGlyph) {
  const FrameCase& c = GetParam();
  const int size = 15;
  TBitmap bitmap;
  bitmap.SetSize(size, size);
  TCanvas* canvas = bitmap.Canvas();
  TRect rect = Rect(0, 0, size, size);
  // ASSERT stops the case before any pixel check on a bitmap the call left undrawn.
  ASSERT_TRUE(win::DrawFrameControl(canvas->Handle(), &rect, c.type, c.state));
  // System colours such as clBtnFace are converted with ColorToRGB before being compared with the
  // stored pixels.
  EXPECT_EQ(canvas->Pixels(0, 0), ColorToRGB(c.topLeft));
  EXPECT_EQ(canvas->Pixels(size - 1, size - 1), ColorToRGB(c.bottomRight));
  EXPECT_EQ(canvas->Pixels(2, 2), ColorToRGB(c.face));
  // At least one glyph pixel must lie inside the two-pixel edge, from (2,2) to (12,12).
  EXPECT_GT(countColour(canvas, 2, size - 2, ColorToRGB(c.glyph)), 0);
}

// Raised controls show cl3DLight top-left and cl3DDkShadow bottom-right, and a pushed scroll
// button is flat with clBtnShadow on both. A pushed caption button and the check box are sunken,
// with shadow over highlight. The check box has a clWindow face with a clWindowText mark, and a
// checked push button has a clBtnHighlight face dithered with clBtnFace.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FrameControls,
    testing::Values(
        FrameCase{"ScrollRight", win::DFC_SCROLL, win::DFCS_SCROLLRIGHT, cl3DLight, cl3DDkShadow, clBtnFace, clBtnText},
        FrameCase{"ScrollDownPushed", win::DFC_SCROLL, win::DFCS_SCROLLDOWN | win::DFCS_PUSHED, clBtnShadow, clBtnShadow, clBtnFace, clBtnText},
        FrameCase{"CaptionClose", win::DFC_CAPTION, win::DFCS_CAPTIONCLOSE, cl3DLight, cl3DDkShadow, clBtnFace, clBtnText},
        FrameCase{"CaptionHelpPushed", win::DFC_CAPTION, win::DFCS_CAPTIONHELP | win::DFCS_PUSHED, clBtnShadow, clBtnHighlight, clBtnFace, clBtnText},
        FrameCase{"CaptionMin", win::DFC_CAPTION, win::DFCS_CAPTIONMIN, cl3DLight, cl3DDkShadow, clBtnFace, clBtnText},
        FrameCase{"CaptionMax", win::DFC_CAPTION, win::DFCS_CAPTIONMAX, cl3DLight, cl3DDkShadow, clBtnFace, clBtnText},
        FrameCase{"CaptionRestore", win::DFC_CAPTION, win::DFCS_CAPTIONRESTORE, cl3DLight, cl3DDkShadow, clBtnFace, clBtnText},
        FrameCase{"CheckChecked", win::DFC_BUTTON, win::DFCS_BUTTONCHECK | win::DFCS_CHECKED, clBtnShadow, clBtnHighlight, clWindow, clWindowText},
        FrameCase{"PushCheckedDithered", win::DFC_BUTTON, win::DFCS_BUTTONPUSH | win::DFCS_CHECKED, clBtnShadow, clBtnHighlight, clBtnHighlight, clBtnFace}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameControl, AnUncheckedBoxHasNoMarkAndARaisedPushButtonNoDither) {
  TBitmap bitmap;
  bitmap.SetSize(15, 15);
  TCanvas* canvas = bitmap.Canvas();
  TRect rect = Rect(0, 0, 15, 15);
  win::DrawFrameControl(canvas->Handle(), &rect, win::DFC_BUTTON, win::DFCS_BUTTONCHECK);
  // The unchecked box leaves no clWindowText in its inner square.
  EXPECT_EQ(countColour(canvas, 2, 13, ColorToRGB(clWindowText)), 0);
  // The push button is drawn over the same rect. The neighbouring pixels (3,3) and (4,3) are both
  // clBtnFace, so there is no alternating dither as in the checked case.
  win::DrawFrameControl(canvas->Handle(), &rect, win::DFC_BUTTON, win::DFCS_BUTTONPUSH);
  EXPECT_EQ(canvas->Pixels(3, 3), ColorToRGB(clBtnFace));
  EXPECT_EQ(canvas->Pixels(4, 3), ColorToRGB(clBtnFace));
}

TEST(FrameControl, ARadioButtonIsARoundWellWithADotWhenChecked) {
  TBitmap bitmap;
  bitmap.SetSize(13, 13);
  TCanvas* canvas = bitmap.Canvas();
  TRect rect = Rect(0, 0, 13, 13);
  win::DrawFrameControl(canvas->Handle(), &rect, win::DFC_BUTTON, win::DFCS_BUTTONRADIO);
  // The corner outside the round well keeps clBtnFace. The ring is clBtnShadow at its top centre
  // (6,0) and clBtnHighlight at its bottom centre (6,12), and the well is clWindow at the centre
  // (6,6).
  EXPECT_EQ(canvas->Pixels(0, 0), ColorToRGB(clBtnFace));
  EXPECT_EQ(canvas->Pixels(6, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(canvas->Pixels(6, 12), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(canvas->Pixels(6, 6), ColorToRGB(clWindow));
  // Drawn again as checked, the centre becomes the clWindowText dot.
  win::DrawFrameControl(canvas->Handle(), &rect, win::DFC_BUTTON,
                        win::DFCS_BUTTONRADIO | win::DFCS_CHECKED);
  EXPECT_EQ(canvas->Pixels(6, 6), ColorToRGB(clWindowText));
}

TEST(FrameControl, UnknownKindsAndMissingCanvasesAreRefused) {
  TBitmap bitmap;
  bitmap.SetSize(8, 8);
  TRect rect = Rect(0, 0, 8, 8);
  // A type of 2 is refused with false, and so is a null device context even with a known type.
  EXPECT_FALSE(win::DrawFrameControl(bitmap.Canvas()->Handle(), &rect, 2, 0));
  EXPECT_FALSE(win::DrawFrameControl(nullptr, &rect, win::DFC_SCROLL, 0));
}

} // namespace
