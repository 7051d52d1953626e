// Pixel formats and OpenGL rendering contexts over EGL, with the WGL calls' names and rules.
//
// Every context shares display lists with one hidden root context, so list names are unique
// in the process and wglShareLists always succeeds. Where no EGL display can be opened,
// wglCreateContext answers null and nothing else fails.
#pragma once

#include "win_types.h"

namespace win {

inline constexpr DWORD PFD_DOUBLEBUFFER = 0x00000001;
inline constexpr DWORD PFD_STEREO = 0x00000002;
inline constexpr DWORD PFD_DRAW_TO_WINDOW = 0x00000004;
inline constexpr DWORD PFD_DRAW_TO_BITMAP = 0x00000008;
inline constexpr DWORD PFD_SUPPORT_GDI = 0x00000010;
inline constexpr DWORD PFD_SUPPORT_OPENGL = 0x00000020;
inline constexpr DWORD PFD_GENERIC_FORMAT = 0x00000040;
inline constexpr BYTE PFD_TYPE_RGBA = 0;
inline constexpr BYTE PFD_TYPE_COLORINDEX = 1;
inline constexpr BYTE PFD_MAIN_PLANE = 0;

// The 40-byte pixel format descriptor.
struct PIXELFORMATDESCRIPTOR {
  WORD nSize;
  WORD nVersion;
  DWORD dwFlags;
  BYTE iPixelType;
  BYTE cColorBits;
  BYTE cRedBits;
  BYTE cRedShift;
  BYTE cGreenBits;
  BYTE cGreenShift;
  BYTE cBlueBits;
  BYTE cBlueShift;
  BYTE cAlphaBits;
  BYTE cAlphaShift;
  BYTE cAccumBits;
  BYTE cAccumRedBits;
  BYTE cAccumGreenBits;
  BYTE cAccumBlueBits;
  BYTE cAccumAlphaBits;
  BYTE cDepthBits;
  BYTE cStencilBits;
  BYTE cAuxBuffers;
  BYTE iLayerType;
  BYTE bReserved;
  DWORD dwLayerMask;
  DWORD dwVisibleMask;
  DWORD dwDamageMask;
};
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);

// The index (1-based) of the format closest to the request, 0 when there is none.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request);
// Fills *description (bytes bytes at most) with format index; returns the number of formats,
// 0 for an unknown index.
int DescribePixelFormat(HDC dc, int index, UINT bytes, PIXELFORMATDESCRIPTOR* description);
// Gives the context its format (once; a second call with another format fails).
BOOL SetPixelFormat(HDC dc, int index, const PIXELFORMATDESCRIPTOR* description);
int GetPixelFormat(HDC dc);

// A new rendering context for dc's pixel format, or null (no format, no EGL).
HGLRC wglCreateContext(HDC dc);
// Releases the context; when it is current on this thread, no context is current afterwards.
BOOL wglDeleteContext(HGLRC rc);
// Binds rc to dc for this thread (both null: none). Leaving a bitmap's context copies the
// rendered pixels into the bitmap.
BOOL wglMakeCurrent(HDC dc, HGLRC rc);
HGLRC wglGetCurrentContext();
HDC wglGetCurrentDC();
// Lets rc2 use rc1's display lists; always true for two live contexts of this layer.
BOOL wglShareLists(HGLRC rc1, HGLRC rc2);
// Copies what was rendered into dc's pixels and lets its window show them.
BOOL SwapBuffers(HDC dc);

} // namespace win
