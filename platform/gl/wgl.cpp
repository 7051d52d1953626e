// Rendering contexts: creation over the shared root, binding, deletion and buffer swaps.
#include "wgl.h"

#include "current_context.h"
#include "device_context.h"
#include "egl_display.h"
#include "gl_context.h"
#include "handle_table.h"

#include <memory>

namespace win {
namespace {

DeviceContext* findDC(HDC dc) { return liveHandles<DeviceContext>().find(dc); }
GLContext* findRC(HGLRC rc) { return liveHandles<GLContext>().find(rc); }

} // namespace

HGLRC wglCreateContext(HDC dc) {
  DeviceContext* target = findDC(dc);
  if (!target || target->pixelFormat == 0) return nullptr;
  const EglDisplay* egl = eglDisplay();
  if (!egl) return nullptr;
  EGLContext handle = eglCreateContext(egl->display, egl->config, egl->root, nullptr);
  if (handle == EGL_NO_CONTEXT) return nullptr;
  auto rc = std::make_unique<GLContext>();
  rc->handle = handle;
  rc->pixelFormat = target->pixelFormat;
  return liveHandles<GLContext>().add(std::move(rc));
}

// A context current on another thread cannot be deleted from this one.
BOOL wglDeleteContext(HGLRC rc) {
  GLContext* context = findRC(rc);
  if (!context) return FALSE;
  if (currentBinding().rc == context) releaseCurrent();
  if (context->thread.load() != std::thread::id{}) return FALSE;
  auto owned = liveHandles<GLContext>().remove(context);
  eglDestroyContext(eglDisplay()->display, owned->handle);
  return TRUE;
}

// As with WGL, a failed call leaves no context current, and a context only binds to a
// device context of the pixel format it was made for.
BOOL wglMakeCurrent(HDC dc, HGLRC rc) {
  if (!rc) {
    releaseCurrent();
    return TRUE;
  }
  DeviceContext* target = findDC(dc);
  GLContext* context = findRC(rc);
  if (!target || !context || target->pixelFormat != context->pixelFormat) {
    releaseCurrent();
    return FALSE;
  }
  return makeCurrent(*target, *context) ? TRUE : FALSE;
}

HGLRC wglGetCurrentContext() { return currentBinding().rc; }
HDC wglGetCurrentDC() { return currentBinding().dc; }

// Every context already shares the root's display lists.
BOOL wglShareLists(HGLRC rc1, HGLRC rc2) { return findRC(rc1) && findRC(rc2) ? TRUE : FALSE; }

BOOL SwapBuffers(HDC dc) {
  DeviceContext* target = findDC(dc);
  if (!target || currentBinding().dc != target) return FALSE;
  readFramebufferInto(target->pixels());
  if (target->kind == DeviceContext::Kind::Window && target->present) target->present();
  return TRUE;
}

} // namespace win
