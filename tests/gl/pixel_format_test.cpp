// Choosing, describing and setting pixel formats, and which contexts they allow.
#include "bitmap_target.h"

#include <gtest/gtest.h>

using namespace win;
using namespace gltest;

namespace {

// Owns a memory context for one test and deletes it on scope exit, so each test starts from a
// context with no pixel format set.
struct MemoryDC {
  MemoryDC() : dc(CreateCompatibleDC(nullptr)) {}
  ~MemoryDC() { DeleteDC(dc); }
  HDC dc;
};

// A format request built from flags and a pixel type; mustHave lists the flags the chosen format's
// description must carry.
struct ChoiceCase {
  const char* name;
  DWORD flags;
  BYTE pixelType;
  DWORD mustHave;  // 0: no format fits
};

class Choice : public testing::TestWithParam<ChoiceCase> {};

// A request no format can meet must make ChoosePixelFormat answer 0; otherwise the answer is an
// index DescribePixelFormat accepts, and every bit of mustHave must be set in that format's flags.
TEST_P(Choice, ChosenFormatHasWhatWasAskedFor) {
  MemoryDC memory;
  auto request = formatRequest(GetParam().flags);
  request.iPixelType = GetParam().pixelType;
  int format = ChoosePixelFormat(memory.dc, &request);
  if (GetParam().mustHave == 0) {
    EXPECT_EQ(format, 0);
    return;
  }
  PIXELFORMATDESCRIPTOR chosen{};
  ASSERT_GT(DescribePixelFormat(memory.dc, format, sizeof chosen, &chosen), 0);
  // Masking with mustHave lets the chosen format carry more flags than were asked for.
  EXPECT_EQ(chosen.dwFlags & GetParam().mustHave, GetParam().mustHave);
}

// Drawing to a window and to a bitmap at once, and colour-index pixels, have no matching format,
// so those cases expect 0.
INSTANTIATE_TEST_SUITE_P(
    PixelFormat, Choice,
    testing::Values(
        ChoiceCase{"BitmapOpenGL", bitmapFlags, PFD_TYPE_RGBA, bitmapFlags},
        ChoiceCase{"BitmapOpenGLGdi", bitmapFlags | PFD_SUPPORT_GDI, PFD_TYPE_RGBA,
                   bitmapFlags | PFD_SUPPORT_GDI},
        ChoiceCase{"WindowDoubleBuffered", windowFlags, PFD_TYPE_RGBA, windowFlags},
        ChoiceCase{"WindowSingleBufferedGetsAWindowFormat",
                   PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL, PFD_TYPE_RGBA,
                   PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL},
        ChoiceCase{"DoubleBufferPreferred", PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA,
                   PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER},
        ChoiceCase{"WindowAndBitmapTogether", PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP,
                   PFD_TYPE_RGBA, 0},
        ChoiceCase{"ColourIndex", windowFlags, PFD_TYPE_COLORINDEX, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Format 1 is expected to be 32-bit RGBA with red in bits 16 to 23, green in 8 to 15 and blue in 0
// to 7, at least 16 depth bits, in the main plane, with nSize 40, the byte size of
// PIXELFORMATDESCRIPTOR.
TEST(PixelFormat, DescriptionIsAWindowsStyleRgbaFormat) {
  MemoryDC memory;
  PIXELFORMATDESCRIPTOR format{};
  int count = DescribePixelFormat(memory.dc, 1, sizeof format, &format);
  // At least two formats must exist, since format 1 is the window format and format 2 the bitmap
  // format in the other tests.
  EXPECT_GE(count, 2);
  EXPECT_EQ(format.nSize, 40);
  EXPECT_EQ(format.nVersion, 1);
  EXPECT_EQ(format.iPixelType, PFD_TYPE_RGBA);
  EXPECT_EQ(format.cColorBits, 32);
  EXPECT_EQ(format.cRedShift, 16);
  EXPECT_EQ(format.cGreenShift, 8);
  EXPECT_EQ(format.cBlueShift, 0);
  EXPECT_GE(format.cDepthBits, 16);
  EXPECT_EQ(format.iLayerType, PFD_MAIN_PLANE);
}

// With a null descriptor the call only answers the format count; valid indices run from 1 to
// count, so 0, count + 1 and -1 all answer 0.
TEST(PixelFormat, DescribeAnswersTheCountOrZeroForUnknownIndices) {
  MemoryDC memory;
  PIXELFORMATDESCRIPTOR format{};
  int count = DescribePixelFormat(memory.dc, 1, sizeof format, nullptr);
  ASSERT_GT(count, 0);
  EXPECT_EQ(DescribePixelFormat(memory.dc, count, sizeof format, &format), count);
  EXPECT_EQ(DescribePixelFormat(memory.dc, 0, sizeof format, &format), 0);
  EXPECT_EQ(DescribePixelFormat(memory.dc, count + 1, sizeof format, &format), 0);
  EXPECT_EQ(DescribePixelFormat(memory.dc, -1, sizeof format, &format), 0);
}

// With only 4 bytes the call may fill nSize and nVersion, which take exactly those bytes, but
// dwFlags comes after them and must keep its marker.
TEST(PixelFormat, DescribeWritesNoMoreThanTheBytesGiven) {
  MemoryDC memory;
  PIXELFORMATDESCRIPTOR format{};
  format.dwFlags = 0xDEADBEEF;
  ASSERT_GT(DescribePixelFormat(memory.dc, 1, 4, &format), 0);
  EXPECT_EQ(format.nSize, 40);
  EXPECT_EQ(format.dwFlags, 0xDEADBEEFu);
}

// A fresh context reports 0; 0 and 99 are out of range, setting 2 a second time succeeds, but a
// change to 1 afterwards is refused and 2 stays.
TEST(PixelFormat, IsSetOnce) {
  MemoryDC memory;
  EXPECT_EQ(GetPixelFormat(memory.dc), 0);
  EXPECT_EQ(SetPixelFormat(memory.dc, 0, nullptr), FALSE);
  EXPECT_EQ(SetPixelFormat(memory.dc, 99, nullptr), FALSE);
  EXPECT_EQ(SetPixelFormat(memory.dc, 2, nullptr), TRUE);
  EXPECT_EQ(SetPixelFormat(memory.dc, 2, nullptr), TRUE);
  EXPECT_EQ(SetPixelFormat(memory.dc, 1, nullptr), FALSE);
  EXPECT_EQ(GetPixelFormat(memory.dc), 2);
}

// With no pixel format set on the device context, no rendering context is made.
TEST(PixelFormat, ContextNeedsAFormat) {
  MemoryDC memory;
  EXPECT_EQ(wglCreateContext(memory.dc), nullptr);
}

// As with WGL, a context binds only to device contexts of its own format, and a failed bind
// leaves nothing current.
TEST(PixelFormat, ContextRefusesADeviceContextOfAnotherFormat) {
  // target's rendering context has the bitmap format, while the window context here is given
  // format 1.
  BitmapTarget target(2, 2);
  std::uint32_t pixel = 0;
  HDC window = CreateWindowDC(&pixel, 1, 1, nullptr);
  ASSERT_EQ(SetPixelFormat(window, 1, nullptr), TRUE);
  // Making target current first shows that the failed bind below also releases it, leaving no
  // current context.
  ASSERT_TRUE(target.makeCurrent());
  EXPECT_EQ(wglMakeCurrent(window, target.rc), FALSE);
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  EXPECT_EQ(DeleteDC(window), TRUE);
}

} // namespace
