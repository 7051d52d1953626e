// Opens the EGL display without any window system: Mesa's surfaceless platform, else the
// first device that initialises. Plain eglGetDisplay is avoided because it needs (or picks)
// an X server.
#include "egl_display.h"

#include <EGL/eglext.h>

#include <optional>
#include <string_view>
#include <vector>

namespace win {
namespace {

bool hasExtension(const char* extensions, std::string_view name) {
  std::string_view rest = extensions ? extensions : "";
  while (!rest.empty()) {
    auto end = rest.find(' ');
    if (rest.substr(0, end) == name) return true;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return false;
}

EGLDisplay initialised(EGLDisplay display) {
  if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
  return EGL_NO_DISPLAY;
}

EGLDisplay deviceDisplay(PFNEGLGETPLATFORMDISPLAYEXTPROC platformDisplay) {
  auto queryDevices =
      reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
  EGLint count = 0;
  if (!queryDevices || !queryDevices(0, nullptr, &count) || count <= 0) return EGL_NO_DISPLAY;
  std::vector<EGLDeviceEXT> devices(count);
  if (!queryDevices(count, devices.data(), &count)) return EGL_NO_DISPLAY;
  for (EGLint i = 0; i < count; ++i) {
    EGLDisplay display = initialised(platformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr));
    if (display != EGL_NO_DISPLAY) return display;
  }
  return EGL_NO_DISPLAY;
}

EGLDisplay windowlessDisplay() {
  const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  auto platformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!platformDisplay) return EGL_NO_DISPLAY;
  if (hasExtension(extensions, "EGL_MESA_platform_surfaceless")) {
    EGLDisplay display = initialised(
        platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr));
    if (display != EGL_NO_DISPLAY) return display;
  }
  if (hasExtension(extensions, "EGL_EXT_platform_device")) return deviceDisplay(platformDisplay);
  return EGL_NO_DISPLAY;
}

EGLint attribute(EGLDisplay display, EGLConfig config, EGLint name) {
  EGLint value = 0;
  eglGetConfigAttrib(display, config, name, &value);
  return value;
}

// Exactly 8 bits per channel, because the pixels are read back as bytes; drivers also list
// deeper channels among configs that merely satisfy "at least 8".
bool isRgba8888(EGLDisplay display, EGLConfig config) {
  return attribute(display, config, EGL_RED_SIZE) == 8 &&
         attribute(display, config, EGL_GREEN_SIZE) == 8 &&
         attribute(display, config, EGL_BLUE_SIZE) == 8 &&
         attribute(display, config, EGL_ALPHA_SIZE) == 8;
}

std::optional<EGLConfig> rgbaConfig(EGLDisplay display) {
  const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                           EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                           EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8, EGL_NONE};
  EGLint count = 0;
  if (!eglChooseConfig(display, wanted, nullptr, 0, &count) || count <= 0) return std::nullopt;
  std::vector<EGLConfig> configs(count);
  if (!eglChooseConfig(display, wanted, configs.data(), count, &count)) return std::nullopt;
  for (EGLint i = 0; i < count; ++i)
    if (isRgba8888(display, configs[i])) return configs[i];
  return std::nullopt;
}

// The display stays initialised and the root context alive until the process ends: contexts
// may be released from other static destructors at exit.
std::optional<EglDisplay> openDisplay() {
  EGLDisplay display = windowlessDisplay();
  if (display == EGL_NO_DISPLAY || !eglBindAPI(EGL_OPENGL_API)) return std::nullopt;
  auto config = rgbaConfig(display);
  if (!config) return std::nullopt;
  // No version asked means 1.0, which only a compatibility profile can answer: fixed
  // function, display lists and selection mode stay available.
  EGLContext root = eglCreateContext(display, *config, EGL_NO_CONTEXT, nullptr);
  if (root == EGL_NO_CONTEXT) return std::nullopt;
  return EglDisplay{display, *config, root};
}

} // namespace

const EglDisplay* eglDisplay() {
  static const std::optional<EglDisplay> opened = openDisplay();
  if (!opened) return nullptr;
  // The bound API is per thread, and EGL's default is OpenGL ES.
  thread_local const bool bound = eglBindAPI(EGL_OPENGL_API);
  return bound ? &*opened : nullptr;
}

} // namespace win
