// Bitmap sections: pixel memory owned by the bitmap, shown by at most one memory context.
#pragma once

#include "gdi.h"
#include "pixel_view.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace win {

struct Bitmap {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 32;
  bool topDown = false;
  std::vector<std::byte> bits;
  DeviceContext* selectedInto = nullptr;  // never set for the stock bitmap

  int stride() const {
    return static_cast<int>((std::int64_t{width} * bitsPerPixel + 31) / 32 * 4);
  }
  PixelView view() { return {bits.data(), width, height, stride(), bitsPerPixel, topDown}; }
};

// A zeroed bitmap for a 24- or 32-bit uncompressed header; null for any other header.
std::unique_ptr<Bitmap> dibSection(const BITMAPINFOHEADER& header);

// The 1 x 1 bitmap a fresh memory context shows; it may be selected into any number of them.
Bitmap& stockBitmap();

} // namespace win
