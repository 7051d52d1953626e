// Device contexts: what pixels each kind shows, its pixel format and its rendering surface.
#pragma once

#include "gdi.h"
#include "pixel_view.h"
#include "render_surface.h"

#include <functional>

namespace win {

struct DeviceContext {
  enum class Kind { Screen, Memory, Window };

  Kind kind = Kind::Memory;
  Bitmap* selected = nullptr;  // memory contexts: the bitmap shown
  void* windowPixels = nullptr;
  int windowWidth = 0;
  int windowHeight = 0;
  std::function<void()> present{};
  int pixelFormat = 0;
  RenderSurface surface{};

  PixelView pixels() const;
};

} // namespace win
