// One pbuffer per device context, shared by every context bound to it, so that what one
// context rendered is there for the next, as with a window's or bitmap's pixels.
#include "render_surface.h"

#include "device_context.h"
#include "egl_display.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace win {
namespace {

// EGL has no empty pbuffer; a context showing no pixels still needs something to bind.
int surfaceExtent(int pixels) { return std::max(pixels, 1); }

void flipRows(const PixelView& pixels) {
  std::vector<std::byte> row(pixels.stride);
  for (int top = 0, bottom = pixels.height - 1; top < bottom; ++top, --bottom) {
    std::byte* upper = pixels.bits + static_cast<std::ptrdiff_t>(top) * pixels.stride;
    std::byte* lower = pixels.bits + static_cast<std::ptrdiff_t>(bottom) * pixels.stride;
    std::memcpy(row.data(), upper, pixels.stride);
    std::memcpy(upper, lower, pixels.stride);
    std::memcpy(lower, row.data(), pixels.stride);
  }
}

} // namespace

EGLSurface surfaceFor(DeviceContext& dc) {
  const EglDisplay* egl = eglDisplay();
  if (!egl) return EGL_NO_SURFACE;
  PixelView pixels = dc.pixels();
  int width = surfaceExtent(pixels.width);
  int height = surfaceExtent(pixels.height);
  if (dc.surface.handle != EGL_NO_SURFACE && dc.surface.width == width &&
      dc.surface.height == height)
    return dc.surface.handle;
  destroySurface(dc);
  const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  EGLSurface handle = eglCreatePbufferSurface(egl->display, egl->config, size);
  if (handle != EGL_NO_SURFACE) dc.surface = {handle, width, height};
  return handle;
}

void destroySurface(DeviceContext& dc) {
  if (dc.surface.handle == EGL_NO_SURFACE) return;
  eglDestroySurface(eglDisplay()->display, dc.surface.handle);
  dc.surface = {};
}

// Pbuffer rows run bottom-up like a bottom-up bitmap's; BGRA and BGR with 4-byte row
// alignment are exactly the 32- and 24-bit bitmap layouts. The caller's pack state is kept.
// The read itself waits for the rendering to complete.
void readFramebufferInto(const PixelView& pixels) {
  if (pixels.empty()) return;
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_PACK_SWAP_BYTES, GL_FALSE);
  glReadPixels(0, 0, pixels.width, pixels.height, pixels.bitsPerPixel == 32 ? GL_BGRA : GL_BGR,
               GL_UNSIGNED_BYTE, pixels.bits);
  glPopClientAttrib();
  if (pixels.topDown) flipRows(pixels);
}

} // namespace win
