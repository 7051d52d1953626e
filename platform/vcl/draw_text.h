// DrawText: text formatted into a rectangle on a device context, with the font and background
// of the canvas selected into it (see device_canvas.h).
#pragma once

#include "types.h"

#include <gl/win_types.h>

namespace win {

inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_EXPANDTABS = 0x0040;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;
inline constexpr UINT DT_RTLREADING = 0x00020000;

// Draws count bytes of text (-1: up to the terminating zero) into rect. Lines break at line
// feeds unless DT_SINGLELINE; DT_VCENTER and DT_BOTTOM place a single line vertically (they
// need DT_SINGLELINE, as on the platform); DT_LEFT/DT_CENTER/DT_RIGHT place each line; tabs
// expand to every eighth average character width with DT_EXPANDTABS; drawing is clipped to
// rect unless DT_NOCLIP. DT_CALCRECT draws nothing and sets rect's right and bottom to fit
// the text. Returns the height of the text, 0 when dc has no canvas selected.
int DrawText(HDC dc, const char* text, int count, RECT* rect, UINT format);

} // namespace win
