// Window regions: polygon and rectangle regions, and SetWindowRgn, which cuts a window to a
// region (QWidget::setMask): outside it the window neither shows nor takes the mouse.
#pragma once

#include "types.h"

#include <gl/win_types.h>

#include <QRegion>

namespace win {

struct Region {
  QRegion area;
};
using HRGN = Region*;

// Polygon fill modes.
inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;

// A region of the polygon's inside (pixel centres inside; right and bottom edges excluded).
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
// A region of the rectangle, right and bottom edges excluded.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
// Frees a region that no window owns.
BOOL DeleteObject(HRGN region);
// Whether (x, y) lies in the region.
BOOL PtInRegion(HRGN region, int x, int y);
// Cuts the window to region (null: the whole window again) and frees the previous region; the
// window owns region from then on. redraw repaints the window. Answers 0 for no window.
int SetWindowRgn(HWND window, HRGN region, BOOL redraw);

} // namespace win
