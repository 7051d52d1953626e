// Window device contexts: SwapBuffers hands the rendered image to the window's pixels.
#include "bitmap_target.h"

#include <gtest/gtest.h>

#include <vector>

using namespace win;
using namespace gltest;

namespace {

// Owns the window's pixels, a window device context over them and a rendering context, counting
// each present; the destructor releases any current context before it deletes rc and then dc.
struct WindowTarget {
  WindowTarget(int width, int height) : pixels(width * height) {
    // The callback counts presents, and the tests expect one per successful SwapBuffers and none
    // before it.
    dc = CreateWindowDC(pixels.data(), width, height, [this] { ++presented; });
    rc = contextFor(dc, windowFlags);
  }
  ~WindowTarget() {
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc);
    DeleteDC(dc);
  }
  // assign may reallocate the buffer, so the new data pointer and size are passed to
  // ResizeWindowDC; the new pixels start zeroed.
  void resize(int width, int height) {
    pixels.assign(width * height, 0);
    ResizeWindowDC(dc, pixels.data(), width, height);
  }

  std::vector<std::uint32_t> pixels;
  int presented = 0;
  HDC dc = nullptr;
  HGLRC rc = nullptr;
};

// The window's rows run top-down: the image's top row is its first.
TEST(WindowDC, SwapBuffersFillsThePixelsTopDownAndPresentsThem) {
  WindowTarget window(4, 2);
  EXPECT_EQ(GetPixelFormat(window.dc), 1);
  ASSERT_EQ(wglMakeCurrent(window.dc, window.rc), TRUE);
  // The rectangle covers y 1 to 2 of a 4 by 2 image, which the test expects as the top row: red in
  // pixels 0 to 3, with the blue clear in pixels 4 to 7.
  pixelProjection(4, 2);
  clearTo(0, 0, 1);
  glColor3f(1, 0, 0);
  glRecti(0, 1, 4, 2);
  EXPECT_EQ(window.presented, 0);
  ASSERT_EQ(SwapBuffers(window.dc), TRUE);
  EXPECT_EQ(window.presented, 1);
  for (int column = 0; column < 4; ++column) {
    // Only the low 24 bits are compared, so the alpha byte does not matter.
    EXPECT_EQ(window.pixels[column] & 0xFFFFFF, red) << "top row, column " << column;
    EXPECT_EQ(window.pixels[4 + column] & 0xFFFFFF, blue) << "bottom row, column " << column;
  }
}

// After a resize while current, the size the context reports and the rendered image both follow
// the new 6 by 3 buffer, all 18 of its pixels green.
TEST(WindowDC, ResizingWhileCurrentRendersAtTheNewSize) {
  WindowTarget window(2, 2);
  ASSERT_EQ(wglMakeCurrent(window.dc, window.rc), TRUE);
  window.resize(6, 3);
  EXPECT_EQ(DCWidth(window.dc), 6);
  EXPECT_EQ(DCHeight(window.dc), 3);
  pixelProjection(6, 3);
  clearTo(0, 1, 0);
  ASSERT_EQ(SwapBuffers(window.dc), TRUE);
  for (std::uint32_t pixel : window.pixels) EXPECT_EQ(pixel & 0xFFFFFF, green);
}

// SwapBuffers fails with nothing current and with a context current on another device context, and
// neither attempt calls the present callback.
TEST(WindowDC, SwapBuffersNeedsAContextCurrentOnTheWindow) {
  WindowTarget window(2, 2);
  BitmapTarget elsewhere(2, 2);
  EXPECT_EQ(SwapBuffers(window.dc), FALSE);
  ASSERT_TRUE(elsewhere.makeCurrent());
  EXPECT_EQ(SwapBuffers(window.dc), FALSE);
  EXPECT_EQ(window.presented, 0);
}

// A minimised window has no pixels; its context still binds and swaps.
TEST(WindowDC, EmptyWindowStillSwaps) {
  // A 0 by 0 window gets an empty pixel vector, so the swap has no pixels to write.
  WindowTarget window(0, 0);
  ASSERT_EQ(wglMakeCurrent(window.dc, window.rc), TRUE);
  clearTo(1, 1, 1);
  EXPECT_EQ(SwapBuffers(window.dc), TRUE);
  EXPECT_EQ(window.presented, 1);
}

} // namespace
