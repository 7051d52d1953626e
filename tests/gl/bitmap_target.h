// What the GL tests render into: a bitmap section shown by a memory device context with the
// bitmap pixel format and a rendering context for it.
#pragma once

#include "gl/wingl.h"

#include <GL/gl.h>

#include <cstdint>

namespace gltest {

inline win::BITMAPINFO dibInfo(int width, int height, int bitsPerPixel) {
  win::BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(win::BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = static_cast<win::WORD>(bitsPerPixel);
  info.bmiHeader.biCompression = win::BI_RGB;
  return info;
}

inline win::PIXELFORMATDESCRIPTOR formatRequest(win::DWORD flags) {
  win::PIXELFORMATDESCRIPTOR request{};
  request.nSize = sizeof request;
  request.nVersion = 1;
  request.dwFlags = flags;
  request.iPixelType = win::PFD_TYPE_RGBA;
  request.cColorBits = 32;
  request.cDepthBits = 16;
  return request;
}

inline constexpr win::DWORD bitmapFlags = win::PFD_DRAW_TO_BITMAP | win::PFD_SUPPORT_OPENGL;
inline constexpr win::DWORD windowFlags =
    win::PFD_DRAW_TO_WINDOW | win::PFD_SUPPORT_OPENGL | win::PFD_DOUBLEBUFFER;

// Gives dc the format chosen for flags and makes a context for it.
inline win::HGLRC contextFor(win::HDC dc, win::DWORD flags) {
  auto request = formatRequest(flags);
  win::SetPixelFormat(dc, win::ChoosePixelFormat(dc, &request), &request);
  return win::wglCreateContext(dc);
}

// height < 0 asks for top-down rows.
struct BitmapTarget {
  BitmapTarget(int width, int height, int bitsPerPixel = 32) {
    auto info = dibInfo(width, height, bitsPerPixel);
    void* memory = nullptr;
    bitmap = win::CreateDIBSection(nullptr, &info, win::DIB_RGB_COLORS, &memory, nullptr, 0);
    bits = static_cast<std::uint8_t*>(memory);
    stride = (width * bitsPerPixel + 31) / 32 * 4;
    bytesPerPixel = bitsPerPixel / 8;
    dc = win::CreateCompatibleDC(nullptr);
    previous = win::SelectObject(dc, bitmap);
    rc = contextFor(dc, bitmapFlags);
  }
  ~BitmapTarget() {
    if (win::wglGetCurrentContext() == rc) win::wglMakeCurrent(nullptr, nullptr);
    win::wglDeleteContext(rc);
    win::SelectObject(dc, previous);
    win::DeleteDC(dc);
    win::DeleteObject(bitmap);
  }
  BitmapTarget(const BitmapTarget&) = delete;
  BitmapTarget& operator=(const BitmapTarget&) = delete;

  bool makeCurrent() const { return win::wglMakeCurrent(dc, rc) == win::TRUE; }
  // B, G, R of the pixel at memory row and column, packed as 0xRRGGBB.
  std::uint32_t rgbAt(int row, int column) const {
    const std::uint8_t* pixel = bits + row * stride + column * bytesPerPixel;
    return pixel[2] << 16 | pixel[1] << 8 | pixel[0];
  }

  win::HBITMAP bitmap = nullptr;
  std::uint8_t* bits = nullptr;
  int stride = 0;
  int bytesPerPixel = 4;
  win::HDC dc = nullptr;
  win::HGDIOBJ previous = nullptr;
  win::HGLRC rc = nullptr;
};

// A projection where one unit is one pixel, origin bottom-left.
inline void pixelProjection(int width, int height) {
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width, 0, height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

inline void clearTo(float red, float green, float blue) {
  glClearColor(red, green, blue, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

inline constexpr std::uint32_t red = 0xFF0000;
inline constexpr std::uint32_t blue = 0x0000FF;
inline constexpr std::uint32_t green = 0x00FF00;

} // namespace gltest
