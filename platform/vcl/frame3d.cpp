// The 3-D frame, ring by ring from the outside in.
#include "frame3d.h"

namespace vcl {
namespace {

// One ring: left and top edges from the bottom-left corner, then right and bottom edges from
// the top-right corner; right and bottom are the ring's last column and row.
void frameRing(TCanvas* canvas, int left, int top, int right, int bottom, TColor topColor,
               TColor bottomColor) {
  canvas->Pen()->SetColor(topColor);
  canvas->MoveTo(left, bottom);
  canvas->LineTo(left, top);
  canvas->LineTo(right, top);
  canvas->Pen()->SetColor(bottomColor);
  canvas->LineTo(right, bottom);
  canvas->LineTo(left - 1, bottom);
}

} // namespace

void Frame3D(TCanvas* canvas, TRect& rect, TColor topColor, TColor bottomColor, int width) {
  canvas->Pen()->SetWidth(1);
  canvas->Pen()->SetStyle(psSolid);
  for (int ring = 0; ring < width; ++ring)
    frameRing(canvas, rect.Left + ring, rect.Top + ring, rect.Right - 1 - ring,
              rect.Bottom - 1 - ring, topColor, bottomColor);
  rect.Left += width;
  rect.Top += width;
  rect.Right -= width;
  rect.Bottom -= width;
}

} // namespace vcl
