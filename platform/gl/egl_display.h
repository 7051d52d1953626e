// The process's one EGL display: its configuration and the hidden root context every
// rendering context shares its display lists with.
#pragma once

#include <EGL/egl.h>

namespace win {

struct EglDisplay {
  EGLDisplay display;
  EGLConfig config;
  EGLContext root;
};

// Opens the display on first use (once per process, also when that fails) and binds the
// desktop OpenGL API for the calling thread; null when no display could be opened.
const EglDisplay* eglDisplay();

} // namespace win
