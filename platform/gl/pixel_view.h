// A view of pixel memory shown by a device context: a bitmap section's or a window's.
#pragma once

#include <cstddef>

namespace win {

struct PixelView {
  std::byte* bits = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // bytes from one row to the next in memory
  int bitsPerPixel = 32;
  bool topDown = false;

  bool empty() const { return !bits || width <= 0 || height <= 0; }
};

} // namespace win
