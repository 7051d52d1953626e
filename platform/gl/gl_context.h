// Rendering contexts: an EGL context made for one pixel format.
#pragma once

#include "win_types.h"

#include <EGL/egl.h>

#include <atomic>
#include <thread>

namespace win {

struct GLContext {
  EGLContext handle = EGL_NO_CONTEXT;
  int pixelFormat = 0;
  std::atomic<std::thread::id> thread;  // the thread it is current on; none when idle
};

} // namespace win
