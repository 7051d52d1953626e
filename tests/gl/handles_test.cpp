// Null, deleted and wrong-kind handles are refused without harm.
#include "bitmap_target.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace win;
using namespace gltest;

namespace {

// Every entry point called with null handles must answer its failure value; the one success is
// wglMakeCurrent(nullptr, nullptr), which counts as a release even with nothing current.
TEST(Handles, NullHandlesAnswerNothing) {
  PIXELFORMATDESCRIPTOR format = formatRequest(bitmapFlags);
  // bits points at a live object so the check after CreateDIBSection shows the failed call cleared
  // it to nullptr.
  void* bits = &format;
  EXPECT_EQ(DeleteDC(nullptr), FALSE);
  EXPECT_EQ(ReleaseDC(nullptr, nullptr), 0);
  EXPECT_EQ(DeleteObject(nullptr), FALSE);
  EXPECT_EQ(SelectObject(nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(bits, nullptr);
  EXPECT_EQ(DCWidth(nullptr), 0);
  EXPECT_EQ(DCHeight(nullptr), 0);
  // ResizeWindowDC returns nothing, so it only has to return without harm.
  ResizeWindowDC(nullptr, nullptr, 4, 4);
  EXPECT_EQ(ChoosePixelFormat(nullptr, &format), 0);
  EXPECT_EQ(DescribePixelFormat(nullptr, 1, sizeof format, &format), 0);
  EXPECT_EQ(SetPixelFormat(nullptr, 1, &format), FALSE);
  EXPECT_EQ(GetPixelFormat(nullptr), 0);
  EXPECT_EQ(wglCreateContext(nullptr), nullptr);
  EXPECT_EQ(wglDeleteContext(nullptr), FALSE);
  EXPECT_EQ(wglShareLists(nullptr, nullptr), FALSE);
  EXPECT_EQ(SwapBuffers(nullptr), FALSE);
  EXPECT_EQ(wglMakeCurrent(nullptr, nullptr), TRUE) << "releasing with nothing current";
}

// A rendering context with a null device context is refused and leaves nothing current, while a
// device context with a null rendering context is taken as a release and answers TRUE.
TEST(Handles, DeviceAndRenderingContextAreBothNeededToBind) {
  BitmapTarget target(2, 2);
  EXPECT_EQ(wglMakeCurrent(nullptr, target.rc), FALSE);
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  EXPECT_EQ(wglMakeCurrent(target.dc, nullptr), TRUE) << "no context: a release";
  EXPECT_EQ(ChoosePixelFormat(target.dc, nullptr), 0);
}

TEST(Handles, DeletedHandlesAreRefused) {
  auto info = dibInfo(2, 2, 32);
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
  ASSERT_NE(bitmap, nullptr) << "the bits pointer is optional";
  HDC dc = CreateCompatibleDC(nullptr);
  // Format 2 is set with no descriptor, which IsSetOnce shows is accepted; wglCreateContext needs
  // a format on the context before it succeeds.
  ASSERT_EQ(SetPixelFormat(dc, 2, nullptr), TRUE);
  HGLRC rc = wglCreateContext(dc);
  ASSERT_NE(rc, nullptr);
  // The context, device context and bitmap are deleted in that order, each answering TRUE, so
  // every call below sees only handles that no longer exist.
  ASSERT_EQ(wglDeleteContext(rc), TRUE);
  ASSERT_EQ(DeleteDC(dc), TRUE);
  ASSERT_EQ(DeleteObject(bitmap), TRUE);

  // A second delete of each handle answers FALSE, and every other call refuses the dead dc and rc
  // too.
  EXPECT_EQ(wglDeleteContext(rc), FALSE);
  EXPECT_EQ(DeleteDC(dc), FALSE);
  EXPECT_EQ(DeleteObject(bitmap), FALSE);
  EXPECT_EQ(GetPixelFormat(dc), 0);
  EXPECT_EQ(CreateCompatibleDC(dc), nullptr);
  EXPECT_EQ(wglMakeCurrent(dc, rc), FALSE);
  EXPECT_EQ(wglShareLists(rc, rc), FALSE);
}

// DeleteObject and SelectObject do not take a device context, a bitmap handle cast to HDC has no
// pixel format, and a device context cast to HGLRC cannot be made current.
TEST(Handles, HandlesOfTheWrongKindAreRefused) {
  BitmapTarget target(2, 2);
  EXPECT_EQ(DeleteObject(target.dc), FALSE);
  EXPECT_EQ(SelectObject(target.dc, target.dc), nullptr);
  EXPECT_EQ(SelectObject(target.dc, target.rc), nullptr);
  EXPECT_EQ(GetPixelFormat(reinterpret_cast<HDC>(target.bitmap)), 0);
  EXPECT_EQ(wglMakeCurrent(target.dc, reinterpret_cast<HGLRC>(target.dc)), FALSE);
}

// Without a usable EGL driver contexts are simply not made; nothing else fails. The display
// is opened once per process, so this runs in a fresh one that finds no driver.
TEST(HandlesDeathTest, NoEglMeansNoContextsAndNoCrash) {
  // The threadsafe style runs the child by re-executing the test binary, so the display is
  // unopened there; setenv points the EGL vendor loader at a file that does not exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child expects pixel format 2 but no rendering context, a failed wglCreateContext, a
  // successful release and a failed SwapBuffers, and exits with 0 only if all of them hold.
  EXPECT_EXIT(
      {
        setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/egl_vendor.json", 1);
        BitmapTarget target(2, 2);
        bool fine = target.rc == nullptr && GetPixelFormat(target.dc) == 2 &&
                    wglCreateContext(target.dc) == nullptr &&
                    wglMakeCurrent(target.dc, nullptr) == TRUE &&
                    SwapBuffers(target.dc) == FALSE;
        std::exit(fine ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

} // namespace
