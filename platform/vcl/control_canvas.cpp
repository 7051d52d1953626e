// Where a control's canvas draws.
#include "control_canvas.h"

#include "win_control.h"
#include "window.h"

namespace vcl {

// Works out where a control's canvas draws. WindowOwner takes the control itself if it is
// windowed, otherwise its parent, but only once that window's handle is allocated. Surface and
// SurfaceDC draw there, and for a windowless control Origin shifts drawing to its Left/Top while
// Extent limits it to its client rectangle.
TWinControl* TControlCanvas::WindowOwner() const {
  auto* windowed = dynamic_cast<TWinControl*>(control_);
  TWinControl* owner = windowed ? windowed : control_->Parent();
  return owner && owner->HandleAllocated() ? owner : nullptr;
}

QImage* TControlCanvas::Surface() {
  TWinControl* owner = WindowOwner();
  return owner ? &owner->Handle()->Image() : nullptr;
}

win::HDC TControlCanvas::SurfaceDC() { return WindowOwner() ? WindowOwner()->WindowDC() : nullptr; }

TPoint TControlCanvas::Origin() {
  if (dynamic_cast<TWinControl*>(control_)) return {};
  return {control_->Left(), control_->Top()};
}

TRect TControlCanvas::Extent() {
  if (dynamic_cast<TWinControl*>(control_)) return TCanvas::Extent();
  return control_->ClientRect();
}

} // namespace vcl
