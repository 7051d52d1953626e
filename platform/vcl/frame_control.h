// DrawFrameControl: the classic desktop look of the small standard controls (caption buttons,
// scroll arrows, push buttons, check boxes, radio buttons) in the system colours.
#pragma once

#include "types.h"

#include <gl/win_types.h>

namespace win {

// Kinds of frame control.
inline constexpr UINT DFC_CAPTION = 1;
inline constexpr UINT DFC_SCROLL = 3;
inline constexpr UINT DFC_BUTTON = 4;

// Glyphs of DFC_CAPTION.
inline constexpr UINT DFCS_CAPTIONCLOSE = 0x0000;
inline constexpr UINT DFCS_CAPTIONMIN = 0x0001;
inline constexpr UINT DFCS_CAPTIONMAX = 0x0002;
inline constexpr UINT DFCS_CAPTIONRESTORE = 0x0003;
inline constexpr UINT DFCS_CAPTIONHELP = 0x0004;
// Arrows of DFC_SCROLL.
inline constexpr UINT DFCS_SCROLLUP = 0x0000;
inline constexpr UINT DFCS_SCROLLDOWN = 0x0001;
inline constexpr UINT DFCS_SCROLLLEFT = 0x0002;
inline constexpr UINT DFCS_SCROLLRIGHT = 0x0003;
// Buttons of DFC_BUTTON.
inline constexpr UINT DFCS_BUTTONCHECK = 0x0000;
inline constexpr UINT DFCS_BUTTONRADIO = 0x0004;
inline constexpr UINT DFCS_BUTTONPUSH = 0x0010;
// State flags.
inline constexpr UINT DFCS_PUSHED = 0x0200;
inline constexpr UINT DFCS_CHECKED = 0x0400;

// Draws the frame control of the given kind and state into rect. Caption buttons, scroll
// arrows and push buttons fill rect with a raised 3-D edge (sunken while DFCS_PUSHED, and a
// checked push button shows sunken on a dithered face); check boxes and radio buttons take
// the largest square centred in rect. Returns FALSE when dc has no canvas selected or the
// kind is unknown.
BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state);

} // namespace win
