// The EGL pbuffer a device context renders into, sized like the pixels it shows, and the
// transfer of what was rendered into those pixels.
#pragma once

#include "pixel_view.h"

#include <EGL/egl.h>

namespace win {

struct DeviceContext;

struct RenderSurface {
  EGLSurface handle = EGL_NO_SURFACE;
  int width = 0;
  int height = 0;
};

// dc's pbuffer, (re)made when missing or of another size than dc's pixels; EGL_NO_SURFACE
// when EGL cannot make one. A replaced pbuffer stays alive while it is still current.
EGLSurface surfaceFor(DeviceContext& dc);
void destroySurface(DeviceContext& dc);

// Reads the current context's framebuffer into pixels, in their row order and depth.
void readFramebufferInto(const PixelView& pixels);

} // namespace win
