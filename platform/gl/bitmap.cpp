// Which bitmap headers make a section, and the stock bitmap.
#include "bitmap.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>

namespace win {
namespace {

constexpr std::int64_t largestImage = std::numeric_limits<std::int32_t>::max();

std::int64_t imageBytes(const BITMAPINFOHEADER& header) {
  // Rows pad to whole 32-bit words: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes.
  std::int64_t stride = (std::int64_t{header.biWidth} * header.biBitCount + 31) / 32 * 4;
  return stride * std::abs(std::int64_t{header.biHeight});
}

// Row offsets stay in int, so images stop short of 2 GiB.
bool isSupported(const BITMAPINFOHEADER& header) {
  // biSize may exceed 40, so longer headers that start with these fields are accepted.
  return header.biSize >= sizeof(BITMAPINFOHEADER) && header.biPlanes == 1 &&
         (header.biBitCount == 24 || header.biBitCount == 32) && header.biCompression == BI_RGB &&
         header.biWidth > 0 && header.biHeight != 0 && imageBytes(header) <= largestImage;
}

} // namespace

std::unique_ptr<Bitmap> dibSection(const BITMAPINFOHEADER& header) {
  if (!isSupported(header)) return nullptr;
  auto bitmap = std::make_unique<Bitmap>();
  bitmap->width = header.biWidth;
  // The size check keeps abs(biHeight) within int, since each row takes at least 4 bytes.
  bitmap->height = static_cast<int>(std::abs(std::int64_t{header.biHeight}));
  bitmap->bitsPerPixel = header.biBitCount;
  bitmap->topDown = header.biHeight < 0;
  try {
    // The bytes start zeroed; an allocation failure answers null, as an unsupported header does.
    bitmap->bits.resize(static_cast<std::size_t>(imageBytes(header)));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return bitmap;
}

Bitmap& stockBitmap() {
  // Never deleted, so it stays valid for contexts released during static destruction.
  static auto* stock = new Bitmap{.width = 1, .height = 1, .bits = std::vector<std::byte>(4)};
  return *stock;
}

} // namespace win
