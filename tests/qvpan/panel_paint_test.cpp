// What the collapsible panel paints, pixel for pixel: the bevel frame, the body, the caption
// bar and its text, the caption button of each type, the shadows, and the window region.
#include "panel_fixture.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace qvpan;
using namespace qvpantest;
using vcl::TColor;

namespace {

// The fixture panel's width and height, and the default shadow size.
constexpr int W = 160, H = 120, S = 8;

// A grey with g in each channel.
TColor grey(int g) { return vcl::RGBColor(g, g, g); }
// Resolves system colour constants to RGB, because pixels read back as RGB.
TColor sys(TColor colour) { return vcl::ColorToRGB(colour); }

struct Painted : testing::Test, PanelOnForm {};

TEST_F(Painted, TheRaisedBevelFramesTheBodyLeftOfAndAboveTheShadow) {
  const int ch = panel->CaptionHeight;
  // The raised one-pixel bevel is highlight on the left and top, and shadow on the right at W - S
  // - 1 and on the bottom at H - S - 1, so the body ends just before the shadow bands.
  EXPECT_EQ(panelPixel(0, 60), sys(vcl::clBtnHighlight));
  EXPECT_EQ(panelPixel(0, 0), sys(vcl::clBtnHighlight));
  EXPECT_EQ(panelPixel(W - S - 1, 0), sys(vcl::clBtnShadow));
  EXPECT_EQ(panelPixel(W - S - 1, 60), sys(vcl::clBtnShadow));
  EXPECT_EQ(panelPixel(60, H - S - 1), sys(vcl::clBtnShadow));
  EXPECT_EQ(panelPixel(0, H - S - 1), sys(vcl::clBtnShadow));
  // The body below the caption bar in Color.
  EXPECT_EQ(panelPixel(1, ch + 1), sys(vcl::clBtnFace));
  EXPECT_EQ(panelPixel(W - S - 2, H - S - 2), sys(vcl::clBtnFace));
  // The caption bar lies inside the bevel and stops at the body's right edge; the button is a
  // square starting at (2, 2).
  EXPECT_EQ(panel->CaptionRect, vcl::Rect(1, 1, W - S - 1, 1 + ch));
  EXPECT_EQ(panel->ButtonRect, vcl::Rect(2, 2, ch, ch));
}

TEST_F(Painted, LoweredOuterAndRaisedInnerBevelsWithABorder) {
  panel->SetBevelOuter(vcl::bvLowered);
  panel->SetBevelInner(vcl::bvRaised);
  panel->SetBevelWidth(2);
  panel->SetBorderWidth(1);
  panel->SetColor(vcl::clAqua);
  repaint();
  // The outer lowered bevel of width 2 takes columns 0 and 1, the one-pixel border takes column 2
  // and the inner raised bevel takes 3 and 4, so the caption bar starts at 5; on the right side
  // the colours swap.
  EXPECT_EQ(panelPixel(0, 60), sys(vcl::clBtnShadow));
  EXPECT_EQ(panelPixel(1, 60), sys(vcl::clBtnShadow));
  EXPECT_EQ(panelPixel(W - S - 2, 60), sys(vcl::clBtnHighlight));
  EXPECT_EQ(panelPixel(2, 60), vcl::clAqua);  // the border in Color
  EXPECT_EQ(panelPixel(3, 60), sys(vcl::clBtnHighlight));
  EXPECT_EQ(panelPixel(4, 60), sys(vcl::clBtnHighlight));
  EXPECT_EQ(panelPixel(W - S - 4, 60), sys(vcl::clBtnShadow));
  EXPECT_EQ(panel->CaptionRect.Left, 5);
  // Just below the caption bar lies the body, in Color.
  EXPECT_EQ(panelPixel(5, panel->CaptionRect.Bottom), vcl::clAqua);
}

TEST_F(Painted, TheCaptionIsActiveWithTheFocusOrTheMouseAndInactiveOtherwise) {
  const int x = W / 2, y = 1;
  EXPECT_EQ(panelPixel(x, y), sys(vcl::clInactiveCaption));
  panel->SetFocus();
  processMessages();
  EXPECT_EQ(panelPixel(x, y), sys(vcl::clActiveCaption));
  form.SetFocus();
  processMessages();
  EXPECT_EQ(panelPixel(x, y), sys(vcl::clInactiveCaption));
  // No message processing follows Perform, so the caption must repaint within the message handling
  // itself.
  panel->Perform(win::CM_MOUSEENTER, 0, 0);
  EXPECT_EQ(panelPixel(x, y), sys(vcl::clActiveCaption));
  panel->Perform(win::CM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(panelPixel(x, y), sys(vcl::clInactiveCaption));
  panel->SetHotCaption(false);
  panel->Perform(win::CM_MOUSEENTER, 0, 0);
  EXPECT_EQ(panelPixel(x, y), sys(vcl::clInactiveCaption));
}

// The columns of the caption bar right of the button that hold caption-text pixels.
std::pair<int, int> textColumns(PanelOnForm& f) {
  // Starting from (W, -1), a bar with no text pixels returns a first column past the last.
  int first = W, last = -1;
  const vcl::TRect bar = f.panel->CaptionRect;
  // With the button shown, the scan starts right of ButtonRect, so caption-text pixels inside the
  // button are not counted.
  const bool button = f.panel->Options().Contains(qvpUserOpenClose);
  for (int y = bar.Top; y < bar.Bottom; ++y)
    for (int x = button ? f.panel->ButtonRect.Right : bar.Left; x < bar.Right; ++x)
      if (f.panelPixel(x, y) == sys(vcl::clCaptionText)) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return {first, last};
}

TEST_F(Painted, TheCaptionTextIsPlacedByAlignmentAndClearsTheButtonWhenLeftJustified) {
  // The canvas takes the caption font, so TextWidth measures the caption as it is drawn.
  panel->Canvas()->SetFont(panel->CaptionFont());
  const int width = panel->Canvas()->TextWidth("Panel");
  const vcl::TRect bar = panel->CaptionRect;
  const int ch = panel->CaptionHeight;
  struct Case {
    vcl::TAlignment alignment;
    TQvPanelOptions options;
    int left;
  } cases[] = {
      {vcl::taLeftJustify, {qvpCaption, qvpUserOpenClose}, bar.Left + ch + 3},
      {vcl::taLeftJustify, {qvpCaption}, bar.Left},
      {vcl::taCenter, {qvpCaption, qvpUserOpenClose}, bar.Left + (bar.Width() - width) / 2},
      {vcl::taRightJustify, {qvpCaption, qvpUserOpenClose}, bar.Right - width},
  };
  // Expected left edges: past the button plus 3 when left-justified with a button; the bar's left
  // without one; the bar's centre less half the width; and the right edge less the width.
  for (const Case& c : cases) {
    panel->SetAlignment(c.alignment);
    panel->SetOptions(c.options);
    repaint();
    auto [first, last] = textColumns(*this);
    EXPECT_GE(first, c.left) << static_cast<int>(c.alignment);
    // The first text pixel may lie up to 2 columns right of the computed left, and the last pixel
    // must stay within the text width.
    EXPECT_LE(first - c.left, 2) << static_cast<int>(c.alignment);
    EXPECT_LT(last, c.left + width) << static_cast<int>(c.alignment);
  }
}

// Each button type shows its frame control, open and closed, pressed and not.
struct ButtonCase {
  const char* name;
  TQvButtonType type;
  // The frame control class, and the state flags expected while open and while closed.
  win::UINT kind, stateOpen, stateClosed;
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

struct Buttons : Painted, testing::WithParamInterface<ButtonCase> {
  // The panel's pixels in ButtonRect equal the frame control drawn alone.
  void expectButton(win::UINT kind, win::UINT state) {
    // Draws the expected control alone on a bitmap the size of the button and compares pixel by
    // pixel; ASSERT stops at the first mismatch.
    const vcl::TRect r = panel->ButtonRect;
    vcl::TBitmap expected;
    expected.SetSize(r.Width(), r.Height());
    vcl::TRect cell = vcl::Rect(0, 0, r.Width(), r.Height());
    win::DrawFrameControl(expected.Canvas()->Handle(), &cell, kind, state);
    for (int y = 0; y < r.Height(); ++y)
      for (int x = 0; x < r.Width(); ++x)
        ASSERT_EQ(panelPixel(r.Left + x, r.Top + y), expected.Canvas()->Pixels(x, y))
            << x << "," << y << " state " << state;
  }
};

TEST_P(Buttons, ShowTheirFrameControl) {
  const ButtonCase& c = GetParam();
  panel->SetAnimationTime(0);
  panel->SetButtonType(c.type);
  repaint();
  expectButton(c.kind, c.stateOpen);
  // The pressed look is drawn directly through DrawButton with ButtonDown set; ButtonDown is
  // cleared afterwards so the next repaint draws the button released.
  panel->ButtonDown = true;
  panel->DrawButton(panel->Canvas());
  expectButton(c.kind, c.stateOpen | win::DFCS_PUSHED);
  panel->ButtonDown = false;
  panel->SetOpen(false);
  repaint();
  expectButton(c.kind, c.stateClosed);
  panel->ButtonDown = true;
  panel->DrawButton(panel->Canvas());
  expectButton(c.kind, c.stateClosed | win::DFCS_PUSHED);
  panel->ButtonDown = false;
}

// Check, Push and Radio add DFCS_CHECKED while open; the other types switch between two glyphs.
INSTANTIATE_TEST_SUITE_P(
    Types, Buttons,
    testing::Values(
        ButtonCase{"ArrowDownRight", qvbArrowDownRight, win::DFC_SCROLL, win::DFCS_SCROLLRIGHT, win::DFCS_SCROLLDOWN},
        ButtonCase{"ArrowDownUp", qvbArrowDownUp, win::DFC_SCROLL, win::DFCS_SCROLLUP, win::DFCS_SCROLLDOWN},
        ButtonCase{"Check", qvbCheck, win::DFC_BUTTON, win::DFCS_BUTTONCHECK | win::DFCS_CHECKED, win::DFCS_BUTTONCHECK},
        ButtonCase{"Push", qvbPush, win::DFC_BUTTON, win::DFCS_BUTTONPUSH | win::DFCS_CHECKED, win::DFCS_BUTTONPUSH},
        ButtonCase{"Radio", qvbRadio, win::DFC_BUTTON, win::DFCS_BUTTONRADIO | win::DFCS_CHECKED, win::DFCS_BUTTONRADIO},
        ButtonCase{"Close", qvbClose, win::DFC_CAPTION, win::DFCS_CAPTIONCLOSE, win::DFCS_CAPTIONRESTORE},
        ButtonCase{"Help", qvbHelp, win::DFC_CAPTION, win::DFCS_CAPTIONCLOSE, win::DFCS_CAPTIONHELP},
        ButtonCase{"MinMax", qvbMinMax, win::DFC_CAPTION, win::DFCS_CAPTIONMIN, win::DFCS_CAPTIONMAX}),
    [](const auto& info) { return std::string(info.param.name); });

// The shadow's grey levels, from 50 up to 176, darkest first.
const int kLevels[] = {50, 65, 81, 97, 113, 128, 144, 160, 176};

// The ninth, lightest line falls on x = W and y = H, just outside the window.
TEST_F(Painted, TheSmoothShadowHasNineGreyLevelsDarkestNextToTheBody) {
  // Each of the 8 columns and rows inside the window matches its level both at the band's start
  // and mid-band; at row H - S + i the bottom band ends at column W - S + i - 1, a diagonal step.
  for (int i = 0; i < S; ++i) {
    EXPECT_EQ(panelPixel(W - S + i, S + 1), grey(kLevels[i])) << "right band column " << i;
    EXPECT_EQ(panelPixel(W - S + i, H / 2), grey(kLevels[i])) << "right band column " << i;
    EXPECT_EQ(panelPixel(S + 1, H - S + i), grey(kLevels[i])) << "bottom band row " << i;
    EXPECT_EQ(panelPixel(W / 2, H - S + i), grey(kLevels[i])) << "bottom band row " << i;
    EXPECT_EQ(panelPixel(W - S + i - 1, H - S + i), grey(kLevels[i])) << "bottom band end " << i;
  }
  // Where the bands overlap the bottom band, painted last, shows.
  EXPECT_EQ(panelPixel(W - S, H - S + 1), grey(65));
  // Row 1 of the bottom band gives kLevels[1] = 65 at the first point; at (W - S + 3, H - S + 4)
  // row 4 gives 113 rather than column 3's 97, and on the diagonal both bands agree at 97.
  EXPECT_EQ(panelPixel(W - S + 3, H - S + 4), grey(113));
  EXPECT_EQ(panelPixel(W - S + 3, H - S + 3), grey(97));
}

TEST(Shadow, BandsDrawnOnALargerCanvasShowAllNineLevelsWithinTheirEnds) {
  qvpan::TQvPanel panel(nullptr);
  vcl::TBitmap bitmap;
  // Two extra columns and rows make the ninth level at x = W and y = H visible.
  bitmap.SetSize(W + 2, H + 4);
  vcl::TCanvas* canvas = bitmap.Canvas();
  canvas->Brush()->SetColor(vcl::clWhite);
  canvas->FillRect(vcl::Rect(0, 0, W + 2, H + 2));
  // The right band begins at row S + 1, and column i runs down to row H - S + i + 1, so its bottom
  // end is stepped.
  panel.RightShadow(canvas, W - S, 0, W, H);
  for (int i = 0; i <= S; ++i) {
    EXPECT_EQ(canvas->Pixels(W - S + i, S), vcl::clWhite) << i;
    EXPECT_EQ(canvas->Pixels(W - S + i, S + 1), grey(kLevels[i])) << i;
    EXPECT_EQ(canvas->Pixels(W - S + i, H - S + i + 1), grey(kLevels[i])) << i;
    EXPECT_EQ(canvas->Pixels(W - S + i, H - S + i + 2), vcl::clWhite) << i;
  }
  // The bottom band begins at column S + 1, and row i ends at column W - S + i - 1.
  panel.BottomShadow(canvas, 0, H - S, W, H);
  for (int i = 0; i <= S; ++i) {
    EXPECT_EQ(canvas->Pixels(S, H - S + i), vcl::clWhite) << i;
    EXPECT_EQ(canvas->Pixels(S + 1, H - S + i), grey(kLevels[i])) << i;
    EXPECT_EQ(canvas->Pixels(W - S + i - 1, H - S + i), grey(kLevels[i])) << i;
  }
  // Nothing is drawn beyond the ninth line.
  EXPECT_EQ(canvas->Pixels(W + 1, H + 1), vcl::clWhite);
  // With size 0, only the ninth line remains: a grey 50 column at x = W and a grey 50 row at y =
  // H, which leaves (W - 1, H - 1) white.
  panel.SetShadowSize(0);
  canvas->FillRect(vcl::Rect(0, 0, W + 2, H + 2));
  panel.RightShadow(canvas, W, 0, W, H);
  panel.BottomShadow(canvas, 0, H, W, H);
  EXPECT_EQ(canvas->Pixels(W, H - 1), grey(50));  // outside a W x H control
  EXPECT_EQ(canvas->Pixels(W - 1, H - 1), vcl::clWhite);
  EXPECT_EQ(canvas->Pixels(W - 1, H), grey(50));
}

TEST_F(Painted, TheSolidShadowIsTwoBlackRectangles) {
  panel->SetShadowType(qvsSolid);
  repaint();
  for (auto [x, y] : {std::pair{W - S, S + 1}, {W - 1, S + 1}, {W - 1, H - 1}, {S + 1, H - S},
                      {S + 1, H - 1}, {W - S - 1, H - S}})
    EXPECT_EQ(panelPixel(x, y), vcl::clBlack) << x << "," << y;
  // The cut corners at the top right and bottom left show the form's teal.
  EXPECT_EQ(shownAt(W - S, S), vcl::clTeal);
  EXPECT_EQ(shownAt(S, H - 1), vcl::clTeal);
}

TEST_F(Painted, ShadowSizeZeroShowsNoShadowAndTheFullRectangle) {
  panel->SetShadowSize(0);
  repaint();
  // With no shadow the bevel reaches the last column and row, and the region is the whole
  // rectangle.
  EXPECT_EQ(panelPixel(W - 1, 60), sys(vcl::clBtnShadow));
  EXPECT_EQ(panelPixel(60, H - 1), sys(vcl::clBtnShadow));
  EXPECT_EQ(panelPixel(W - 2, H - 2), sys(vcl::clBtnFace));
  const QRegion& area = static_cast<win::Window*>(panel->Handle())->GetRegion()->area;
  EXPECT_EQ(area, QRegion(0, 0, W, H));
  EXPECT_EQ(shownAt(W - 1, 0), sys(vcl::clBtnShadow));
  EXPECT_EQ(shownAt(0, H - 1), sys(vcl::clBtnShadow));
}

// The two cut corners show the form and leave its presses to it: the window system hands a
// press to the child window found at its place, which a region excludes outside itself.
TEST_F(Painted, TheRegionLetsTheParentThroughTheCutCorners) {
  // Each probe is a point of the panel and whether it should belong to the panel; the top-right
  // cut is S wide over rows 0 to S, and the bottom-left cut is S tall over columns 0 to S.
  struct Probe {
    int x, y;
    bool panel;
  } probes[] = {{W - S, 0, false}, {W - 1, S, false}, {W - 1, S + 1, true},
                {0, H - S, false}, {S, H - 1, false}, {S + 1, H - 1, true},
                {W - S - 1, 0, true}, {0, H - S - 1, true}};
  for (const Probe& p : probes) {
    // The form's teal must show exactly where the panel does not, and childAt must find the panel
    // only inside the region.
    EXPECT_EQ(shownAt(p.x, p.y) == vcl::clTeal, !p.panel) << p.x << "," << p.y;
    QWidget* target = form.Handle()->childAt(panel->Left() + p.x, panel->Top() + p.y);
    EXPECT_EQ(target == panel->Handle(), p.panel) << p.x << "," << p.y;
  }
}

TEST_F(Painted, AFoldedPanelsRegionFollowsItsHeight) {
  panel->SetAnimationTime(0);
  panel->SetOpen(false);
  processMessages();
  // The folded height; the region's bottom-left cut moves up with it.
  const int h = panel->Height();
  EXPECT_EQ(shownAt(0, h - S), vcl::clTeal);
  EXPECT_EQ(shownAt(0, h - S - 2), sys(vcl::clBtnHighlight));
  // kLevels[7] = 160 is the right band's last column inside the window, just below the cut.
  EXPECT_EQ(shownAt(W - 1, S + 1), grey(160));
}

TEST_F(Painted, TheOpeningPictureIsThePanelWithoutItsButton) {
  panel->SetAnimationTime(0);
  panel->SetOpen(false);
  panel->SetOpen(true);
  repaint();
  // The closing picture holds the panel's full W x H look, shadow and body; the caller owns it
  // through the unique_ptr.
  std::unique_ptr<vcl::TBitmap> closing = panel->CreatePanelBitmapClose();
  ASSERT_EQ(closing->Width(), W);
  ASSERT_EQ(closing->Height(), H);
  EXPECT_EQ(closing->Canvas()->Pixels(W - S, S + 1), grey(50));
  EXPECT_EQ(closing->Canvas()->Pixels(1, 60), sys(vcl::clBtnFace));
  // The opening picture is made with Busy set, as during a transition.
  panel->Busy = true;
  std::unique_ptr<vcl::TBitmap> opening = panel->CreatePanelBitmapOpen();
  panel->Busy = false;
  EXPECT_EQ(opening->Canvas()->Pixels(W - S, S + 1), grey(50));
  EXPECT_EQ(opening->Canvas()->Pixels(1, 60), sys(vcl::clBtnFace));
  const vcl::TRect b = panel->ButtonRect;
  // Where the button would be, the caption's inactive colour shows instead.
  EXPECT_EQ(opening->Canvas()->Pixels(b.Left, b.Top), sys(vcl::clInactiveCaption));
}

} // namespace
