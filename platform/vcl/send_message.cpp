// Sent and posted messages.
#include "send_message.h"

#include "win_control.h"
#include "window.h"

#include <QMetaObject>

namespace win {

LRESULT SendMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!window || !window->Control()) return 0;
  return window->Control()->Perform(msg, wParam, lParam);
}

// The call is queued on the window itself, so Qt drops it when the window is deleted first.
BOOL PostMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!window) return FALSE;
  QMetaObject::invokeMethod(
      window, [window, msg, wParam, lParam] { SendMessage(window, msg, wParam, lParam); },
      Qt::QueuedConnection);
  return TRUE;
}

} // namespace win
