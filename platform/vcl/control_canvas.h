// vcl::TControlCanvas: the canvas of a control. A windowed control's canvas draws into its
// window's image; a windowless control's canvas draws into its parent's, moved to the
// control's place and clipped to it. Without a window there is nothing to draw on.
#pragma once

#include "canvas.h"

namespace vcl {

class TControl;
class TWinControl;

class TControlCanvas : public TCanvas {
public:
  explicit TControlCanvas(TControl* control) : control_(control) {}

protected:
  QImage* Surface() override;
  win::HDC SurfaceDC() override;
  TPoint Origin() override;
  TRect Extent() override;

private:
  // The windowed control whose window shows this canvas, or null.
  TWinControl* WindowOwner() const;

  TControl* control_;
};

} // namespace vcl
