// Handing a message to a window's control: at once (SendMessage), or later from the event
// loop (PostMessage).
#pragma once

#include "messages.h"

#include <gl/win_types.h>

namespace win {

// Hands the message to the window's control now; returns its result (0 without a control).
LRESULT SendMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
// Queues the message for the window's control and returns at once; the event loop delivers
// it, unless the window has gone by then. FALSE for a null window.
BOOL PostMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace win
