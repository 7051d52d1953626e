// Regions over QRegion, and the window's cut.
#include "region.h"

#include "window.h"

#include <QPolygon>

namespace win {

// Keeps each region as a heap Region that wraps a QRegion; the caller owns it until DeleteObject
// frees it or SetWindowRgn hands it to a window.
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  QPolygon polygon;
  for (int i = 0; i < count; ++i) polygon << QPoint(points[i].X, points[i].Y);
  // Any fill mode other than WINDING gives odd-even filling.
  return new Region{QRegion(polygon, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill)};
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  // A QRect built from two corners includes both, so the minus one keeps the right and bottom
  // edges out: (0, 0, 10, 5) covers x 0..9 and y 0..4.
  return new Region{QRegion(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)))};
}

BOOL DeleteObject(HRGN region) {
  if (!region) return FALSE;
  delete region;
  return TRUE;
}

BOOL PtInRegion(HRGN region, int x, int y) {
  return region && region->area.contains(QPoint(x, y)) ? TRUE : FALSE;
}

int SetWindowRgn(HWND window, HRGN region, BOOL redraw) {
  if (!window) return 0;
  window->SetRegion(region, redraw != FALSE);
  return 1;
}

} // namespace win
