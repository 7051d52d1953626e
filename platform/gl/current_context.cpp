// The per-thread binding of device and rendering contexts to EGL's current context.
#include "current_context.h"

#include "device_context.h"
#include "egl_display.h"
#include "gl_context.h"
#include "handle_table.h"

namespace win {
namespace {

thread_local Binding binding;

void unbindEgl() {
  eglMakeCurrent(eglDisplay()->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

// The device context may have been deleted by another thread meanwhile: then there is
// nothing to copy into.
void leaveCurrent() {
  if (!binding.rc) return;
  if (DeviceContext* dc = liveHandles<DeviceContext>().find(binding.dc)) flushIntoBitmap(*dc);
  binding.rc->thread = std::thread::id{};
  binding = {};
}

bool bindSurface(DeviceContext& dc, GLContext& rc) {
  EGLSurface surface = surfaceFor(dc);
  return surface != EGL_NO_SURFACE &&
         eglMakeCurrent(eglDisplay()->display, surface, surface, rc.handle);
}

} // namespace

Binding currentBinding() { return binding; }

// rc exists, so the display is open.
bool makeCurrent(DeviceContext& dc, GLContext& rc) {
  bool sameBinding = binding.dc == &dc && binding.rc == &rc;
  if (!sameBinding) leaveCurrent();
  std::thread::id idle;
  if ((sameBinding || rc.thread.compare_exchange_strong(idle, std::this_thread::get_id())) &&
      bindSurface(dc, rc)) {
    binding = {&dc, &rc};
    return true;
  }
  if (rc.thread == std::this_thread::get_id()) rc.thread = std::thread::id{};
  binding = {};
  unbindEgl();
  return false;
}

// Only a thread that had a context touches EGL, so releasing never opens the display.
void releaseCurrent() {
  if (!binding.rc) return;
  leaveCurrent();
  unbindEgl();
}

void flushIntoBitmap(DeviceContext& dc) {
  if (binding.dc == &dc && dc.kind == DeviceContext::Kind::Memory)
    readFramebufferInto(dc.pixels());
}

void followResize(DeviceContext& dc) {
  if (binding.dc == &dc && !bindSurface(dc, *binding.rc)) releaseCurrent();
}

} // namespace win
