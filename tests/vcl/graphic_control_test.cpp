// Windowless controls on their parent: painted in z-order after the parent, each on a fresh
// canvas state; an opaque control's invalidation does not erase the parent. Messages sent and
// posted to windows, and the form's palette query.
#include "recording_control.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace vcl;

namespace {

// A windowless test control that fills its whole client area with one colour; narrows and paints
// let a test change its clipping or make it paint nothing.
class Patch : public TGraphicControl {
public:
  Patch(TComponent* owner, TColor color) : TGraphicControl(owner), color_(color) {}
  // Narrows the clipping on every paint without restoring it.
  bool narrows = false;
  bool paints = true;
  void Paint() override {
    if (!paints) return;
    Canvas()->Brush()->SetColor(color_);
    Canvas()->FillRect(ClientRect());
    // The clip is cut to one pixel after the fill; a later paint that inherited this clip would
    // refill only pixel (0,0).
    if (narrows) Canvas()->IntersectClipRect(Rect(0, 0, 1, 1));
  }

private:
  TColor color_;
};

struct Shown : testing::Test {
  Shown() : form(nullptr) {
    form.SetBounds(0, 0, 100, 80);
    form.Show();
    vcltest::processMessages();
  }
  // Pending messages are processed first, so queued paints reach the window's image before its
  // pixel is read.
  TColor shownAt(int x, int y) {
    vcltest::processMessages();
    QRgb p = form.Handle()->Image().pixel(x, y);
    return RGBColor(qRed(p), qGreen(p), qBlue(p));
  }
  TForm form;
};

TEST_F(Shown, LaterControlsPaintOverEarlierOnes) {
  // below covers 10..39 and above covers 20..49 on both axes. (15,15) lies only in below, (25,25)
  // lies in both and must show the later control, and (45,45) lies only in above.
  Patch below(nullptr, clRed), above(nullptr, clBlue);
  below.SetBounds(10, 10, 30, 30);
  above.SetBounds(20, 20, 30, 30);
  below.SetParent(&form);
  above.SetParent(&form);
  EXPECT_EQ(shownAt(15, 15), clRed);
  EXPECT_EQ(shownAt(25, 25), clBlue);
  EXPECT_EQ(shownAt(45, 45), clBlue);
}

TEST_F(Shown, EveryPaintStartsOnAFreshCanvasState) {
  Patch patch(nullptr, clRed);
  patch.narrows = true;
  patch.SetBounds(10, 10, 20, 20);
  patch.SetParent(&form);
  // (29,29) is the patch's far corner; after form.Invalidate it is red again only if the repaint
  // did not inherit the one-pixel clip.
  EXPECT_EQ(shownAt(29, 29), clRed);
  form.Invalidate();
  EXPECT_EQ(shownAt(29, 29), clRed);
}

// The form's image is marked; only an erase paints the marks over.
TEST_F(Shown, AnOpaqueControlsInvalidationDoesNotEraseTheParent) {
  Patch patch(nullptr, clRed);
  patch.paints = false;
  patch.SetBounds(10, 10, 20, 20);
  patch.SetParent(&form);
  vcltest::processMessages();
  // The first pass is opaque, then csOpaque is removed; each pass marks the whole image lime
  // before invalidating.
  for (bool opaque : {true, false}) {
    if (opaque)
      patch.ControlStyle << csOpaque;
    else
      patch.ControlStyle >> csOpaque;
    form.Handle()->Image().fill(qRgb(0, 255, 0));
    patch.Invalidate();
    // When opaque, the lime mark stays both inside the patch at (15,15) and outside it at (60,60).
    // Without csOpaque both show clBtnFace, so the erase reaches (60,60) too.
    EXPECT_EQ(shownAt(15, 15), opaque ? clLime : ColorToRGB(clBtnFace)) << opaque;
    EXPECT_EQ(shownAt(60, 60), opaque ? clLime : ColorToRGB(clBtnFace)) << opaque;
  }
}

TEST_F(Shown, TheFormCountsPaletteQueriesSentOrPosted) {
  // SendMessage is handled at once and counts the query. PostMessage only queues it, so the count
  // reaches 2 only after processing.
  EXPECT_EQ(win::SendMessage(form.Handle(), win::WM_QUERYNEWPALETTE, 0, 0), 0);
  EXPECT_EQ(form.PaletteQueries(), 1);
  EXPECT_EQ(win::PostMessage(form.Handle(), win::WM_QUERYNEWPALETTE, 0, 0), win::TRUE);
  EXPECT_EQ(form.PaletteQueries(), 1);
  vcltest::processMessages();
  EXPECT_EQ(form.PaletteQueries(), 2);
  // GetParentForm of a form is the form itself.
  EXPECT_EQ(GetParentForm(&form), &form);
}

TEST(Messages, APostedMessageToAWindowThatWentIsDropped) {
  vcltest::RecordingControl control(nullptr);
  {
    TForm form(nullptr);
    control.SetParent(&form);
    form.Show();
    vcltest::processMessages();
    // The message is queued to the control's window. The control then leaves the form, and the
    // form is destroyed at the closing brace.
    win::PostMessage(control.Handle(), win::CM_MOUSEENTER, 0, 0);
    control.SetParent(nullptr);
    EXPECT_EQ(GetParentForm(&control), nullptr);
  }
  // Clearing after the form is gone leaves only what processing the queue adds, and the stale
  // message must add nothing.
  control.log.clear();
  vcltest::processMessages();
  EXPECT_EQ(control.log, std::vector<std::string>{});
  // Posting to a null window fails with FALSE.
  EXPECT_EQ(win::PostMessage(nullptr, win::WM_PAINT, 0, 0), win::FALSE);
}

} // namespace
