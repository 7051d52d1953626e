// Frame3D: the framework's 3-D frame of a rectangle on a canvas.
#pragma once

#include "canvas.h"

namespace vcl {

// Draws a frame width pixels thick just inside rect: the top and left edges in topColor, the
// bottom and right edges in bottomColor (which also takes the top-right and bottom-left
// pixels), with one-pixel pen lines; then shrinks rect by width on every side. Leaves the pen
// at width 1 in bottomColor.
void Frame3D(TCanvas* canvas, TRect& rect, TColor topColor, TColor bottomColor, int width);

} // namespace vcl
