// Rendering into bitmap sections: the scene's off-screen recipe, row order and depth of the
// copied pixels, and bitmaps or surfaces changing size under a context.
#include "bitmap_target.h"

#include <gtest/gtest.h>

#include <GL/glu.h>

#include <cstring>

using namespace win;
using namespace gltest;

namespace {

// Step by step as the scene makes its off-screen context.
TEST(BitmapRendering, SceneRecipeLeavesTheClearColourInTheBitmap) {
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  BITMAPINFO info{};
  info.bmiHeader = {40, 2, 2, 1, 32, BI_RGB, 16, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);
  ASSERT_NE(bits, nullptr);
  HDC dc = CreateCompatibleDC(screen);
  ASSERT_NE(dc, nullptr);
  HGDIOBJ stock = SelectObject(dc, bitmap);
  EXPECT_NE(stock, nullptr);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);

  PIXELFORMATDESCRIPTOR request{};
  request.nSize = 40;
  request.nVersion = 1;
  request.dwFlags = 0x28;
  request.iPixelType = PFD_TYPE_RGBA;
  request.cColorBits = 32;
  request.cDepthBits = 16;
  int format = ChoosePixelFormat(dc, &request);
  ASSERT_NE(format, 0);
  PIXELFORMATDESCRIPTOR chosen{};
  ASSERT_GT(DescribePixelFormat(dc, format, sizeof chosen, &chosen), 0);
  EXPECT_EQ(chosen.dwFlags & 0x28, 0x28u);
  ASSERT_EQ(SetPixelFormat(dc, format, &request), TRUE);
  HGLRC rc = wglCreateContext(dc);
  ASSERT_NE(rc, nullptr);

  ASSERT_EQ(wglMakeCurrent(dc, rc), TRUE);
  EXPECT_EQ(wglGetCurrentContext(), rc);
  EXPECT_EQ(wglGetCurrentDC(), dc);
  glViewport(0, 0, 2, 2);
  glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_EQ(wglMakeCurrent(nullptr, nullptr), TRUE);
  EXPECT_EQ(wglGetCurrentContext(), nullptr);

  const auto* pixel = static_cast<const std::uint8_t*>(bits);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(pixel[4 * i + 0], 0) << "blue of pixel " << i;
    EXPECT_NEAR(pixel[4 * i + 1], 128, 1) << "green of pixel " << i;
    EXPECT_EQ(pixel[4 * i + 2], 255) << "red of pixel " << i;
  }

  EXPECT_EQ(wglDeleteContext(rc), TRUE);
  EXPECT_EQ(SelectObject(dc, stock), bitmap);
  EXPECT_EQ(DeleteDC(dc), TRUE);
  EXPECT_EQ(DeleteObject(bitmap), TRUE);
}

struct RowOrderCase {
  const char* name;
  int bitsPerPixel;
  bool topDown;
};

class RowOrder : public testing::TestWithParam<RowOrderCase> {};

// A red bottom row over blue: it must land in the bitmap's last memory row when rows run
// top-down and in its first when they run bottom-up. Five pixels wide pads 24-bit rows.
TEST_P(RowOrder, BottomRowOfTheImageLandsWhereTheHeaderSays) {
  constexpr int width = 5, height = 3;
  BitmapTarget target(width, GetParam().topDown ? -height : height, GetParam().bitsPerPixel);
  ASSERT_TRUE(target.makeCurrent());
  pixelProjection(width, height);
  clearTo(0, 0, 1);
  glColor3f(1, 0, 0);
  glRecti(0, 0, width, 1);
  ASSERT_EQ(wglMakeCurrent(nullptr, nullptr), TRUE);

  int bottomRow = GetParam().topDown ? height - 1 : 0;
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column)
      EXPECT_EQ(target.rgbAt(row, column), row == bottomRow ? red : blue)
          << "row " << row << " column " << column;
}

INSTANTIATE_TEST_SUITE_P(BitmapRendering, RowOrder,
                         testing::Values(RowOrderCase{"Rgb32BottomUp", 32, false},
                                         RowOrderCase{"Rgb32TopDown", 32, true},
                                         RowOrderCase{"Rgb24BottomUp", 24, false},
                                         RowOrderCase{"Rgb24TopDown", 24, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// 24-bit rows of 5 pixels end in one padding byte that rendering must not touch.
TEST(BitmapRendering, Rgb24RowPaddingIsLeftAlone) {
  BitmapTarget target(5, 2, 24);
  ASSERT_EQ(target.stride, 16);
  target.bits[15] = 0xA5;
  target.bits[31] = 0x5A;
  ASSERT_TRUE(target.makeCurrent());
  pixelProjection(5, 2);
  clearTo(1, 1, 1);
  ASSERT_EQ(wglMakeCurrent(nullptr, nullptr), TRUE);
  EXPECT_EQ(target.bits[14], 0xFF);
  EXPECT_EQ(target.bits[15], 0xA5);
  EXPECT_EQ(target.bits[31], 0x5A);
}

// Selecting a bigger bitmap while the context is current: what was rendered stays in the old
// bitmap, and the context renders the whole of the new one.
TEST(BitmapRendering, SelectingAnotherBitmapWhileCurrent) {
  BitmapTarget target(2, 2);
  auto info = dibInfo(7, 5, 32);
  void* memory = nullptr;
  HBITMAP bigger = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
  ASSERT_NE(bigger, nullptr);
  const auto* biggerBits = static_cast<const std::uint8_t*>(memory);

  ASSERT_TRUE(target.makeCurrent());
  pixelProjection(2, 2);
  clearTo(1, 0, 0);
  EXPECT_EQ(SelectObject(target.dc, bigger), target.bitmap);
  EXPECT_EQ(target.rgbAt(1, 1), red);
  EXPECT_EQ(DCWidth(target.dc), 7);
  pixelProjection(7, 5);
  clearTo(0, 1, 0);
  ASSERT_EQ(wglMakeCurrent(nullptr, nullptr), TRUE);

  const std::uint8_t* last = biggerBits + (7 * 5 - 1) * 4;
  EXPECT_EQ(last[2] << 16 | last[1] << 8 | last[0], green);
  EXPECT_EQ(target.rgbAt(0, 0), red) << "the old bitmap was written again";
  EXPECT_EQ(SelectObject(target.dc, target.bitmap), bigger);
  EXPECT_EQ(DeleteObject(bigger), TRUE);
}

// One context moving from a small bitmap's context to a larger one's.
TEST(BitmapRendering, ContextMovesToADifferentlySizedContext) {
  BitmapTarget small(2, 2);
  BitmapTarget large(9, 6);
  ASSERT_TRUE(small.makeCurrent());
  pixelProjection(2, 2);
  clearTo(1, 0, 0);
  ASSERT_EQ(wglMakeCurrent(large.dc, small.rc), TRUE);
  pixelProjection(9, 6);
  clearTo(0, 0, 1);
  ASSERT_EQ(wglMakeCurrent(nullptr, nullptr), TRUE);
  EXPECT_EQ(small.rgbAt(1, 1), red);
  EXPECT_EQ(large.rgbAt(5, 8), blue);
}

TEST(BitmapRendering, DeletingTheCurrentContextCopiesItsPixelsAndReleasesIt) {
  BitmapTarget target(3, 3);
  ASSERT_TRUE(target.makeCurrent());
  pixelProjection(3, 3);
  clearTo(0, 1, 0);
  ASSERT_EQ(wglDeleteContext(target.rc), TRUE);
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  EXPECT_EQ(wglGetCurrentDC(), nullptr);
  EXPECT_EQ(target.rgbAt(2, 2), green);
  target.rc = nullptr;
}

TEST(BitmapRendering, DeletingTheCurrentDeviceContextReleasesTheContext) {
  BitmapTarget target(2, 2);
  ASSERT_TRUE(target.makeCurrent());
  EXPECT_EQ(DeleteDC(target.dc), TRUE);
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  EXPECT_EQ(wglGetCurrentDC(), nullptr);
  EXPECT_EQ(DeleteObject(target.bitmap), TRUE) << "the bitmap left with its context";
  target.dc = nullptr;
  target.bitmap = nullptr;
}

// Later code picks objects with the selection buffer.
TEST(BitmapRendering, SelectionModeReportsTheNamedQuadUnderThePickPoint) {
  BitmapTarget target(10, 10);
  ASSERT_TRUE(target.makeCurrent());
  glViewport(0, 0, 10, 10);
  GLuint hits[16] = {};
  glSelectBuffer(16, hits);
  glRenderMode(GL_SELECT);
  glInitNames();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  GLint viewport[4] = {0, 0, 10, 10};
  gluPickMatrix(2, 2, 1, 1, viewport);
  glOrtho(0, 10, 0, 10, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glPushName(7);
  glRecti(0, 0, 5, 5);
  glLoadName(8);
  glRecti(5, 5, 10, 10);
  glPopName();
  ASSERT_EQ(glRenderMode(GL_RENDER), 1);
  EXPECT_EQ(hits[0], 1u) << "names on the stack";
  EXPECT_EQ(hits[3], 7u);
}

} // namespace
