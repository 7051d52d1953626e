// TQv3DBase: defaults, the camera setters and what they call, the context's life with the
// window's messages, and SwapBuffers showing in the window.
#include "recording_base.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qv3d;
using gltest::RecordingBase;

namespace {

using Log = std::vector<std::string>;

// A control made with no owner or parent is 105 by 105, white, at distance 100, with zero
// translations and rotations, no rendering context yet, and the opaque and accepts-controls
// styles.
TEST(GLBase, NewControlHasTheCameraDefaultsAndNoContext) {
  TQv3DBase base(nullptr);
  EXPECT_EQ(base.Width(), 105);
  EXPECT_EQ(base.Height(), 105);
  EXPECT_EQ(base.Color(), 0xFFFFFF);
  EXPECT_EQ(base.Distance(), 100);
  EXPECT_EQ(base.TranslateX(), 0);
  EXPECT_EQ(base.TranslateY(), 0);
  EXPECT_EQ(base.RotateX(), 0);
  EXPECT_EQ(base.RotateY(), 0);
  EXPECT_EQ(base.RotateZ(), 0);
  EXPECT_FALSE(base.ContextCreated);
  EXPECT_EQ(base.RenderingContext, nullptr);
  EXPECT_TRUE(base.ControlStyle.Contains(vcl::csOpaque));
  EXPECT_TRUE(base.ControlStyle.Contains(vcl::csAcceptsControls));
}

// One setter call, the Update and Invalidate log it must produce, and the five translation and
// rotation values expected after it.
struct SetterCase {
  const char* name;
  std::function<void(TQv3DBase&)> set;
  Log calls;
  int translateX, translateY, rotateX, rotateY, rotateZ;
};
// Lets gtest print a case by its name, since its std::function member cannot be printed.
void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.name; }

class GLBaseSetters : public testing::TestWithParam<SetterCase> {};

TEST_P(GLBaseSetters, StoreThenUpdateOrInvalidate) {
  // The log is cleared after construction so that only the setter's own calls are compared.
  RecordingBase base(nullptr);
  base.log.clear();
  GetParam().set(base);
  EXPECT_EQ(base.log, GetParam().calls);
  EXPECT_EQ(base.TranslateX(), GetParam().translateX);
  EXPECT_EQ(base.TranslateY(), GetParam().translateY);
  EXPECT_EQ(base.RotateX(), GetParam().rotateX);
  EXPECT_EQ(base.RotateY(), GetParam().rotateY);
  EXPECT_EQ(base.RotateZ(), GetParam().rotateZ);
}

// The log most setters must produce: a single Invalidate and no Update.
const Log invalidate{"Invalidate"};

// The index picks the axis, 0 for X, 1 for Y and 2 for Z; an out-of-range index stores nothing but
// still invalidates, and rotations keep their sign modulo 360, so 370 gives 10, -370 gives -10,
// 720 gives 0 and 359 stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, GLBaseSetters,
    testing::Values(
        SetterCase{"ColorUpdatesThenInvalidates", [](TQv3DBase& b) { b.SetColor(vcl::clRed); },
                   {"Update", "Invalidate"}, 0, 0, 0, 0, 0},
        SetterCase{"DistanceOnlyInvalidates", [](TQv3DBase& b) { b.SetDistance(7); }, invalidate,
                   0, 0, 0, 0, 0},
        SetterCase{"TranslateX", [](TQv3DBase& b) { b.SetTranslateXY(0, 5); }, invalidate, 5, 0, 0,
                   0, 0},
        SetterCase{"TranslateY", [](TQv3DBase& b) { b.SetTranslateXY(1, -5); }, invalidate, 0, -5, 0,
                   0, 0},
        SetterCase{"TranslateIndexOutOfRangeStoresNothing",
                   [](TQv3DBase& b) { b.SetTranslateXY(2, 5); }, invalidate, 0, 0, 0, 0, 0},
        SetterCase{"Rotate370Gives10", [](TQv3DBase& b) { b.SetRotXYZ(0, 370); }, invalidate, 0, 0,
                   10, 0, 0},
        SetterCase{"RotateMinus370GivesMinus10", [](TQv3DBase& b) { b.SetRotXYZ(1, -370); },
                   invalidate, 0, 0, 0, -10, 0},
        SetterCase{"Rotate720Gives0", [](TQv3DBase& b) { b.SetRotXYZ(2, 720); }, invalidate, 0, 0, 0,
                   0, 0},
        SetterCase{"Rotate359Stays", [](TQv3DBase& b) { b.SetRotXYZ(2, 359); }, invalidate, 0, 0, 0,
                   0, 359},
        SetterCase{"RotateIndexOutOfRangeStoresNothing", [](TQv3DBase& b) { b.SetRotXYZ(3, 45); },
                   invalidate, 0, 0, 0, 0, 0}),
    [](const testing::TestParamInfo<SetterCase>& info) { return std::string(info.param.name); });

// The control is parented to a form that is then shown, so its window exists; the log is cleared
// after parenting and before Show, so it holds what window creation and showing call.
struct ShownBase : testing::Test {
  ShownBase() : form(nullptr), base(nullptr) {
    base.SetParent(&form);
    base.log.clear();
    form.Show();
  }
  vcl::TForm form;
  RecordingBase base;
};

// Showing gives a context, a non-zero pixel format that is also set on the canvas's device
// context, and a double-buffered descriptor; the log expects two Update calls and then one Paint.
TEST_F(ShownBase, WindowCreationMakesTheContextThenUpdates) {
  EXPECT_TRUE(base.ContextCreated);
  ASSERT_NE(base.RenderingContext, nullptr);
  EXPECT_NE(base.PixelFormat, 0);
  EXPECT_EQ(base.PixelFormatDescriptor.nSize, 40);
  EXPECT_TRUE(base.PixelFormatDescriptor.dwFlags & win::PFD_DOUBLEBUFFER);
  EXPECT_GE(base.PixelFormatDescriptor.cDepthBits, 16);
  EXPECT_EQ(win::GetPixelFormat(base.Canvas()->Handle()), base.PixelFormat);
  EXPECT_EQ(base.log, (Log{"Update", "Update", "Paint"}));
}

// A further WM_CREATE while a context exists keeps the same handle.
TEST_F(ShownBase, ASecondCreateMakesNoSecondContext) {
  win::HGLRC first = base.RenderingContext;
  base.Perform(win::WM_CREATE, 0, 0);
  EXPECT_EQ(base.RenderingContext, first);
}

// WM_DESTROY frees the context and clears the flag, and the next WM_CREATE makes a context that
// binds to the canvas's device context; the release at the end leaves nothing current for later
// tests.
TEST_F(ShownBase, DestroyClearsTheContextAndANewCreateMakesAFreshOne) {
  base.Perform(win::WM_DESTROY, 0, 0);
  EXPECT_FALSE(base.ContextCreated);
  EXPECT_EQ(base.RenderingContext, nullptr);
  base.Perform(win::WM_CREATE, 0, 0);
  EXPECT_TRUE(base.ContextCreated);
  ASSERT_NE(base.RenderingContext, nullptr);
  EXPECT_EQ(win::wglMakeCurrent(base.Canvas()->Handle(), base.RenderingContext), win::TRUE);
  win::wglMakeCurrent(nullptr, nullptr);
}

// After RecreateWnd, the control's context must bind to the canvas's device context.
TEST_F(ShownBase, RecreatingTheWindowGivesAWorkingContext) {
  base.RecreateWnd();
  ASSERT_NE(base.RenderingContext, nullptr);
  EXPECT_EQ(win::wglMakeCurrent(base.Canvas()->Handle(), base.RenderingContext), win::TRUE);
  win::wglMakeCurrent(nullptr, nullptr);
}

// The window is filled lime first so that any erase would show; the handler answers 0 and both
// corners of the 105 by 105 client area stay lime.
TEST_F(ShownBase, EraseAnswersZeroAndLeavesTheWindowAlone) {
  base.Canvas()->Brush()->SetColor(vcl::clLime);
  base.Canvas()->FillRect(base.ClientRect());
  win::LRESULT result =
      base.Perform(win::WM_ERASEBKGND, reinterpret_cast<win::WPARAM>(base.Canvas()->Handle()), 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(base.Canvas()->Pixels(0, 0), vcl::clLime);
  EXPECT_EQ(base.Canvas()->Pixels(104, 104), vcl::clLime);
}

// A size change logs one Update and then one Paint, with no Invalidate between them, so the
// repaint happens at once.
TEST_F(ShownBase, SizeUpdatesThenPaintsAtOnce) {
  base.log.clear();
  base.SetBounds(0, 0, 60, 40);
  EXPECT_EQ(base.log, (Log{"Update", "Paint"}));
}

// With render set, Paint clears to Color through OpenGL and swaps; after the messages are
// processed, the grabbed window image is 105 by 105 and reads blue, 0x0000FF in its RGB order, at
// both corners.
TEST_F(ShownBase, SwapBuffersShowsTheRenderedPixelsInTheWindow) {
  base.render = true;
  base.SetColor(vcl::clBlue);
  base.Paint();
  vcl::Application->ProcessMessages();
  QImage shown = base.Handle()->grab().toImage();
  ASSERT_EQ(shown.size(), QSize(105, 105));
  EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(shown.pixel(104, 104) & 0xFFFFFF, 0x0000FFu);
}

// The context is made current before the control is deleted; the deletion must release it, leaving
// nothing current, and delete it, so a later wglDeleteContext on the old handle answers FALSE.
TEST(GLBase, DestroyingTheControlReleasesItsContext) {
  vcl::TForm form(nullptr);
  form.Show();
  auto* base = new TQv3DBase(nullptr);
  base->SetParent(&form);
  win::HDC dc = base->Canvas()->Handle();
  win::HGLRC rc = base->RenderingContext;
  ASSERT_NE(rc, nullptr);
  win::wglMakeCurrent(dc, rc);
  delete base;
  EXPECT_EQ(win::wglGetCurrentContext(), nullptr);
  EXPECT_EQ(win::wglDeleteContext(rc), win::FALSE);
}

} // namespace
