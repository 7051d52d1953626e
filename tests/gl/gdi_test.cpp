// Bitmap sections and the device contexts that show them.
#include "bitmap_target.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

using namespace win;
using namespace gltest;

namespace {

struct SectionCase {
  const char* name;
  int width;
  int height;
  int bitsPerPixel;
  // Expected row length in bytes, rounded up to a multiple of four: 3 pixels at 32 bits give 12, 5
  // pixels at 24 bits give 15 rounded up to 16, and 4 pixels at 24 bits give exactly 12.
  int stride;
};

class Section : public testing::TestWithParam<SectionCase> {};

// A negative height asks for top-down rows, but either way the section holds abs(height) rows, so
// the zeroed size checked is stride times abs(height), for example 16 × 3 = 48 bytes for
// Rgb24Padded.
TEST_P(Section, IsZeroedMemoryOfAlignedRows) {
  auto [name, width, height, bitsPerPixel, stride] = GetParam();
  auto info = dibInfo(width, height, bitsPerPixel);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);
  ASSERT_NE(bits, nullptr);
  const auto* bytes = static_cast<const std::uint8_t*>(bits);
  std::size_t size = static_cast<std::size_t>(stride) * std::abs(height);
  EXPECT_TRUE(std::all_of(bytes, bytes + size, [](std::uint8_t byte) { return byte == 0; }));

  // A memory context made with no reference context; once the section is selected into it, the
  // context reports the bitmap's width and row count as its own size.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ stock = SelectObject(dc, bitmap);
  EXPECT_EQ(DCWidth(dc), width);
  EXPECT_EQ(DCHeight(dc), std::abs(height));
  // The previous bitmap is selected back before DeleteDC and DeleteObject, because a bitmap still
  // selected into a context cannot be deleted, as BitmapShowsInOneContextAtATime checks.
  SelectObject(dc, stock);
  DeleteDC(dc);
  EXPECT_EQ(DeleteObject(bitmap), TRUE);
}

// Each case is named by its name field, so a failing shape is reported under that name.
INSTANTIATE_TEST_SUITE_P(Gdi, Section,
                         testing::Values(SectionCase{"Rgb32BottomUp", 3, 2, 32, 12},
                                         SectionCase{"Rgb32TopDown", 3, -2, 32, 12},
                                         SectionCase{"Rgb24Padded", 5, 3, 24, 16},
                                         SectionCase{"Rgb24Unpadded", 4, -1, 24, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

// One header change that must make CreateDIBSection fail; each case spoils a single field of an
// otherwise valid 4 by 4, 32-bit header.
struct BadHeaderCase {
  const char* name;
  void (*spoil)(BITMAPINFOHEADER&);
};

class BadHeader : public testing::TestWithParam<BadHeaderCase> {};

TEST_P(BadHeader, MakesNoSection) {
  auto info = dibInfo(4, 4, 32);
  GetParam().spoil(info.bmiHeader);
  // bits starts non-null so the check below shows that a failed call writes nullptr to it instead
  // of leaving it untouched.
  void* bits = &info;
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(bits, nullptr);
}

// Beside the refused formats, the sizes refused are a zero or negative width, a zero height,
// INT_MIN height, whose magnitude does not fit in an int, and 1 << 15 by 1 << 15 pixels at 4 bytes
// each, which is 2^32 bytes.
INSTANTIATE_TEST_SUITE_P(
    Gdi, BadHeader,
    testing::Values(
        BadHeaderCase{"Rgb16", [](BITMAPINFOHEADER& h) { h.biBitCount = 16; }},
        BadHeaderCase{"Palette8", [](BITMAPINFOHEADER& h) { h.biBitCount = 8; }},
        BadHeaderCase{"Bitfields", [](BITMAPINFOHEADER& h) { h.biCompression = 3; }},
        BadHeaderCase{"TwoPlanes", [](BITMAPINFOHEADER& h) { h.biPlanes = 2; }},
        BadHeaderCase{"CoreHeaderSize", [](BITMAPINFOHEADER& h) { h.biSize = 12; }},
        BadHeaderCase{"ZeroWidth", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }},
        BadHeaderCase{"NegativeWidth", [](BITMAPINFOHEADER& h) { h.biWidth = -4; }},
        BadHeaderCase{"ZeroHeight", [](BITMAPINFOHEADER& h) { h.biHeight = 0; }},
        BadHeaderCase{"LowestHeight", [](BITMAPINFOHEADER& h) { h.biHeight = INT_MIN; }},
        BadHeaderCase{"Over2GiB", [](BITMAPINFOHEADER& h) { h.biWidth = h.biHeight = 1 << 15; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The test expects BitmapTarget to have selected its bitmap already, so previous is what the
// context showed before; swapping returns the other handle each time, and reselecting the current
// bitmap returns that same bitmap.
TEST(Gdi, SelectObjectAnswersThePreviousBitmapWhichSelectsBack) {
  BitmapTarget target(3, 2);
  ASSERT_NE(target.previous, nullptr);
  EXPECT_EQ(DCWidth(target.dc), 3);
  EXPECT_EQ(SelectObject(target.dc, target.previous), target.bitmap);
  EXPECT_EQ(SelectObject(target.dc, target.bitmap), target.previous);
  EXPECT_EQ(SelectObject(target.dc, target.bitmap), target.bitmap) << "already selected";
}

// While the bitmap is selected into target.dc, a second memory context cannot take it and it
// cannot be deleted; once target.dc has its previous bitmap back, the other context can select it
// and gets that same previous bitmap in return.
TEST(Gdi, BitmapShowsInOneContextAtATime) {
  BitmapTarget target(2, 2);
  HDC other = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SelectObject(other, target.bitmap), nullptr);
  EXPECT_EQ(DeleteObject(target.bitmap), FALSE) << "still selected";
  ASSERT_EQ(SelectObject(target.dc, target.previous), target.bitmap);
  EXPECT_EQ(SelectObject(other, target.bitmap), target.previous);
  EXPECT_EQ(SelectObject(other, target.previous), target.bitmap);
  EXPECT_EQ(DeleteDC(other), TRUE);
}

// The stock bitmap may be shown by any number of contexts and survives being deleted.
TEST(Gdi, StockBitmapIsShared) {
  BitmapTarget target(2, 2);
  HDC other = CreateCompatibleDC(nullptr);
  HGDIOBJ stock = target.previous;
  EXPECT_EQ(SelectObject(target.dc, stock), target.bitmap);
  EXPECT_EQ(DeleteObject(stock), TRUE);
  // A width of 1 is the stock bitmap's, seen through both contexts even after DeleteObject
  // answered TRUE for it.
  EXPECT_EQ(DCWidth(other), 1);
  EXPECT_EQ(DCWidth(target.dc), 1);
  EXPECT_EQ(SelectObject(target.dc, target.bitmap), stock);
  DeleteDC(other);
}

// The bitmap is deselected first, so only the kind of context decides; a window context and the
// screen context from GetDC both answer nullptr.
TEST(Gdi, BitmapsSelectOnlyIntoMemoryContexts) {
  BitmapTarget target(2, 2);
  SelectObject(target.dc, target.previous);
  std::uint32_t pixel = 0;
  // A window context over one caller-owned pixel, with no present callback.
  HDC window = CreateWindowDC(&pixel, 1, 1, nullptr);
  EXPECT_EQ(SelectObject(window, target.bitmap), nullptr);
  EXPECT_EQ(SelectObject(GetDC(nullptr), target.bitmap), nullptr);
  DeleteDC(window);
}

// The screen context from GetDC is given back with ReleaseDC, which answers 1, and DeleteDC
// refuses it; a memory context is the reverse, so ReleaseDC answers 0 and it still has to be
// deleted.
TEST(Gdi, ScreenContextIsReleasedNotDeleted) {
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(DeleteDC(screen), FALSE);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  HDC memory = CreateCompatibleDC(screen);
  ASSERT_NE(memory, nullptr);
  EXPECT_EQ(ReleaseDC(nullptr, memory), 0);
  DeleteDC(memory);
}

} // namespace
