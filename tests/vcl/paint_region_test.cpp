// What a window shows: its control's painting, windowless children painted on the parent at
// their place, validation, and a window region cutting the window.
#include "recording_control.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace vcl;
using vcltest::RecordingControl;

namespace {

using Log = std::vector<std::string>;

// Reads a pixel of a grabbed image as a TColor, so it can be compared with the colour constants.
TColor shownAt(const QImage& image, int x, int y) {
  QRgb p = image.pixel(x, y);
  return RGBColor(qRed(p), qGreen(p), qBlue(p));
}

class Patch : public TGraphicControl {
public:
  explicit Patch(TComponent* owner) : TGraphicControl(owner) {}
  void Paint() override {
    Canvas()->Brush()->SetColor(clBlue);
    // The fill starts at (-5,-5), beyond the control's own bounds, so only the clipping keeps it
    // inside the control.
    Canvas()->FillRect(Rect(-5, -5, 100, 100));  // clipped to the control
  }
};

struct ShownForm : testing::Test {
  ShownForm() : form(nullptr), control(nullptr) {
    form.SetBounds(0, 0, 120, 90);
    control.SetParent(&form);
    form.Show();
    vcltest::processMessages();
  }
  // grab renders the form's window with its child windows into a pixmap, which is converted to an
  // image for pixel reads.
  QImage shown() { return form.Handle()->grab().toImage(); }
  TForm form;
  RecordingControl control;
};

TEST_F(ShownForm, TheFormShowsTheControlsPaintingAtItsPlace) {
  QImage image = shown();
  // The RecordingControl paints red over form pixels (10,20) to (49,49); the probes at x=9 and
  // x=50, just outside, show the form's clBtnFace.
  EXPECT_EQ(shownAt(image, 10, 20), clRed);
  EXPECT_EQ(shownAt(image, 49, 49), clRed);
  EXPECT_EQ(shownAt(image, 50, 49), ColorToRGB(clBtnFace));
  EXPECT_EQ(shownAt(image, 9, 20), ColorToRGB(clBtnFace));
}

TEST_F(ShownForm, WindowlessChildrenPaintOnTheParentClippedToThemselves) {
  Patch patch(nullptr);
  patch.SetBounds(70, 60, 10, 5);
  patch.SetParent(&form);
  vcltest::processMessages();
  QImage image = shown();
  // Bounds 70,60 with size 10 x 5 cover x 70..79 and y 60..64; the probes at x=80 and x=69 fall
  // just outside.
  EXPECT_EQ(shownAt(image, 70, 60), clBlue);
  EXPECT_EQ(shownAt(image, 79, 64), clBlue);
  EXPECT_EQ(shownAt(image, 80, 64), ColorToRGB(clBtnFace));
  EXPECT_EQ(shownAt(image, 69, 60), ColorToRGB(clBtnFace));
}

TEST_F(ShownForm, ValidatedWindowGetsNoPaint) {
  control.log.clear();
  control.Invalidate();
  // Validating the whole window with a null rect after invalidating leaves nothing to paint, so
  // the control logs no paint.
  win::ValidateRect(control.Handle(), nullptr);
  vcltest::processMessages();
  EXPECT_EQ(control.log, Log{});
}

TEST_F(ShownForm, RepaintShowsANewColour) {
  // fill is the colour RecordingControl paints with, and Repaint must show the new one.
  control.fill = clLime;
  control.Repaint();
  vcltest::processMessages();
  EXPECT_EQ(shownAt(shown(), 20, 30), clLime);
}

// The collapsible panel's outline: a rectangle with its top-right and bottom-left corners cut.
TEST_F(ShownForm, AWindowRegionCutsTheWindow) {
  const int w = 40, h = 30, s = 4;
  // With w=40, h=30 and s=4, the outline cuts a notch at x 36..39, y 0..4 in the top-right corner
  // and one at x 0..4, y 26..29 in the bottom-left corner.
  win::POINT outline[] = {{0, 0},         {w - s, 0}, {w - s, s + 1}, {w, s + 1},
                          {w, h},         {s + 1, h}, {s + 1, h - s}, {0, h - s}};
  win::HRGN region = win::CreatePolygonRgn(outline, 8, win::ALTERNATE);
  // SetWindowRgn returns 1 here, and its TRUE asks for a redraw.
  ASSERT_EQ(win::SetWindowRgn(control.Handle(), region, win::TRUE), 1);
  vcltest::processMessages();
  QImage image = shown();
  const TColor face = ColorToRGB(clBtnFace);
  struct Probe {
    int x, y;
    TColor expected;
  } probes[] = {
      {0, 0, clRed},            {w - s - 1, 0, clRed},     {w - s, 0, face},
      {w - 1, s, face},         {w - 1, s + 1, clRed},     {w - 1, h - 1, clRed},
      {0, h - s - 1, clRed},    {0, h - s, face},          {s, h - 1, face},
      {s + 1, h - 1, clRed},
  };
  // Probes are given in the control's coordinates and shifted by its place (10,20) on the form.
  // Each pair sits on the two sides of a cut edge, such as (35,0) red and (36,0) face.
  for (const Probe& probe : probes)
    EXPECT_EQ(shownAt(image, 10 + probe.x, 20 + probe.y), probe.expected)
        << probe.x << "," << probe.y;
  // A null region removes the cut, so the top-right pixel at (49,20) on the form is red again.
  EXPECT_EQ(win::SetWindowRgn(control.Handle(), nullptr, win::TRUE), 1);
  vcltest::processMessages();
  EXPECT_EQ(shownAt(shown(), 10 + w - 1, 20), clRed);
}

TEST(Region, ARectanglePolygonCoversExactlyItsPixels) {
  // Vertices lie on pixel boundaries and the far edges are excluded, so the region covers x 0..2
  // and y 0..1, six pixels in all.
  win::POINT corners[] = {{0, 0}, {3, 0}, {3, 2}, {0, 2}};
  win::HRGN region = win::CreatePolygonRgn(corners, 4, win::ALTERNATE);
  EXPECT_TRUE(win::PtInRegion(region, 0, 0));
  EXPECT_TRUE(win::PtInRegion(region, 2, 1));
  EXPECT_FALSE(win::PtInRegion(region, 3, 1));
  EXPECT_FALSE(win::PtInRegion(region, 2, 2));
  win::DeleteObject(region);
}

TEST(Dialogs, ShowMessageGoesToTheReplacement) {
  std::vector<std::string> shown;
  // The replacement collects each message, and the previous handler is restored afterwards so
  // later tests see the usual one.
  TShowMessageProc previous = SetShowMessageProc([&](const std::string& t) { shown.push_back(t); });
  ShowMessage("hello");
  SetShowMessageProc(previous);
  EXPECT_EQ(shown, std::vector<std::string>{"hello"});
}

} // namespace
