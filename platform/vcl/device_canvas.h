// Which canvas a device context draws with. On the platform a canvas selects its font, brush
// and pen into its device context when its handle is taken; the calls that take a device
// context (DrawText, DrawFrameControl) draw with the canvas that last did so.
#pragma once

#include <gl/win_types.h>

namespace vcl {

class TCanvas;

// Records that canvas's font, brush and pen are the ones selected into dc.
void SelectCanvas(win::HDC dc, TCanvas* canvas);
// The canvas last selected into dc, or null.
TCanvas* CanvasOfDC(win::HDC dc);
// Forgets a canvas that goes away.
void ForgetCanvas(TCanvas* canvas);

} // namespace vcl
