// Validation, invalidation and the mouse capture on windows.
#include "user.h"

#include "win_control.h"
#include "window.h"

namespace win {

// Maps Win32-style window calls onto the Window and control objects. Paint state is tracked only
// for whole windows, and the mouse capture belongs to a control, so capture calls move between a
// window and the control it hosts.
BOOL ValidateRect(HWND window, const RECT* rect) {
  if (!window) return FALSE;
  if (!rect || (rect->Left <= 0 && rect->Top <= 0 && rect->Right >= window->width() &&
                rect->Bottom >= window->height()))
    window->Validate();
  return TRUE;
}

BOOL InvalidateRect(HWND window, const RECT*, BOOL erase) {
  if (!window) return FALSE;
  window->InvalidateAll(erase != FALSE);
  return TRUE;
}

HWND GetCapture() {
  vcl::TControl* control = vcl::CaptureControl();
  while (control && !dynamic_cast<vcl::TWinControl*>(control)) control = control->Parent();
  auto* windowed = static_cast<vcl::TWinControl*>(control);
  // Checks HandleAllocated first, so that asking for the capture never creates a window.
  return windowed && windowed->HandleAllocated() ? windowed->Handle() : nullptr;
}

HWND SetCapture(HWND window) {
  HWND previous = GetCapture();
  // A window without a control leaves the capture as it is, but the previous holder is still
  // returned.
  if (window && window->Control()) window->Control()->SetMouseCapture(true);
  return previous;
}

BOOL ReleaseCapture() {
  if (vcl::TControl* control = vcl::CaptureControl()) control->SetMouseCapture(false);
  return TRUE;
}

} // namespace win
