// Device contexts and device-independent bitmap sections: the GDI calls with which the scene
// creates its off-screen context, and the window device contexts the controls draw into.
//
// A device context owns no pixels of its own: it shows either a selected bitmap section (a
// memory context) or a window's image (a window context, see CreateWindowDC). Whatever the
// GL layer renders for a context ends up in those pixels.
#pragma once

#include "win_types.h"

#include <functional>

namespace win {

inline constexpr DWORD BI_RGB = 0;
inline constexpr UINT DIB_RGB_COLORS = 0;

// The 40-byte bitmap header of a device-independent bitmap.
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // positive: bottom-up rows; negative: top-down rows
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
  BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

// The screen's device context (hwnd null) or a window's; release it with ReleaseDC.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
// A memory device context; it shows the bitmap selected into it.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
// A 32-bit (or 24-bit) bitmap section; *bits receives its pixel memory (rows of 4-byte
// B, G, R, x pixels, in the row order the header asks for). Other depths answer null.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void* section,
                         DWORD offset);
// Selects a bitmap into a memory context; returns the previously selected one.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);

// A window's device context over pixel memory the window owns (32-bit B, G, R, x pixels,
// top-down rows of width*4 bytes). present is called after SwapBuffers filled the pixels.
// Used by the visual framework's windows; free it with DeleteDC.
HDC CreateWindowDC(void* pixels, int width, int height, std::function<void()> present);
// Points a window context at new pixel memory after the window changed size.
void ResizeWindowDC(HDC dc, void* pixels, int width, int height);

// Width and height of the pixels a context shows (0 x 0 when none).
int DCWidth(HDC dc);
int DCHeight(HDC dc);

} // namespace win
