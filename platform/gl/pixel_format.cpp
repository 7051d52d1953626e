// The pixel formats offered: one for windows, one for bitmaps. Both render through the same
// EGL configuration (8-bit RGBA, 24-bit depth, 8-bit stencil), which they describe.
#include "device_context.h"
#include "handle_table.h"
#include "wgl.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace win {
namespace {

// Channel shifts as in a B, G, R, A pixel read as a little-endian DWORD.
constexpr PIXELFORMATDESCRIPTOR rgbaFormat(DWORD flags) {
  PIXELFORMATDESCRIPTOR format{};
  format.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  format.nVersion = 1;
  format.dwFlags = flags;
  format.iPixelType = PFD_TYPE_RGBA;
  format.cColorBits = 32;
  format.cRedBits = 8;
  format.cRedShift = 16;
  format.cGreenBits = 8;
  format.cGreenShift = 8;
  format.cBlueBits = 8;
  format.cBlueShift = 0;
  format.cAlphaBits = 8;
  format.cAlphaShift = 24;
  format.cDepthBits = 24;
  format.cStencilBits = 8;
  format.iLayerType = PFD_MAIN_PLANE;
  return format;
}

constexpr std::array formats{
    rgbaFormat(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER),
    rgbaFormat(PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL | PFD_SUPPORT_GDI),
};
constexpr int formatCount = static_cast<int>(formats.size());

// What a request must get; double buffering is only preferred, as in WGL.
constexpr DWORD requiredFlags =
    PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL;

bool satisfies(const PIXELFORMATDESCRIPTOR& format, const PIXELFORMATDESCRIPTOR& request) {
  DWORD required = request.dwFlags & requiredFlags;
  return (format.dwFlags & required) == required && format.iPixelType == request.iPixelType;
}

bool buffersMatch(const PIXELFORMATDESCRIPTOR& format, const PIXELFORMATDESCRIPTOR& request) {
  return ((format.dwFlags ^ request.dwFlags) & PFD_DOUBLEBUFFER) == 0;
}

bool isLive(HDC dc) { return liveHandles<DeviceContext>().find(dc) != nullptr; }

} // namespace

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request) {
  if (!isLive(dc) || !request) return 0;
  int chosen = 0;
  for (int index = 1; index <= formatCount; ++index) {
    const PIXELFORMATDESCRIPTOR& format = formats[index - 1];
    if (!satisfies(format, *request)) continue;
    if (buffersMatch(format, *request)) return index;
    if (chosen == 0) chosen = index;
  }
  return chosen;
}

int DescribePixelFormat(HDC dc, int index, UINT bytes, PIXELFORMATDESCRIPTOR* description) {
  if (!isLive(dc)) return 0;
  if (!description) return formatCount;
  if (index < 1 || index > formatCount) return 0;
  std::memcpy(description, &formats[index - 1], std::min<UINT>(bytes, sizeof *description));
  return formatCount;
}

BOOL SetPixelFormat(HDC dc, int index, const PIXELFORMATDESCRIPTOR*) {
  DeviceContext* target = liveHandles<DeviceContext>().find(dc);
  if (!target || index < 1 || index > formatCount) return FALSE;
  if (target->pixelFormat != 0 && target->pixelFormat != index) return FALSE;
  target->pixelFormat = index;
  return TRUE;
}

int GetPixelFormat(HDC dc) {
  DeviceContext* target = liveHandles<DeviceContext>().find(dc);
  return target ? target->pixelFormat : 0;
}

} // namespace win
