// The window-manager calls on windows that the controls make: validation, invalidation and
// the mouse capture.
#pragma once

#include "types.h"

#include <gl/win_types.h>

namespace win {

// Marks rect of the window (null: all of it) as painted, so no paint message follows for it.
// Only the whole client area is tracked: a smaller rectangle validates nothing.
BOOL ValidateRect(HWND window, const RECT* rect);
// Marks the window (rect is taken as the whole window) for painting, erasing first if asked.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
// The window holding the mouse capture (for a windowless control, its parent's), or null.
HWND GetCapture();
// Gives the mouse capture to window's control; returns the previous holder.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();

} // namespace win
