// Dialog keys: Enter and Escape pressed in a form go, as CM_DIALOGKEY, to the form's controls
// until one takes them (the default button takes Enter, the cancel button Escape).
#pragma once

#include "messages.h"

namespace vcl {

class TWinControl;

} // namespace vcl

namespace win {

inline constexpr unsigned CM_DIALOGKEY = CM_BASE + 6;

// The virtual key codes of the dialog keys, carried in CM_DIALOGKEY's WParam.
inline constexpr WPARAM VK_RETURN = 0x0D;
inline constexpr WPARAM VK_ESCAPE = 0x1B;

} // namespace win

namespace vcl {

// Sends CM_DIALOGKEY with key to every control below parent, depth first, until one answers
// a result other than 0; returns whether one did.
bool BroadcastDialogKey(TWinControl* parent, win::WPARAM key);

} // namespace vcl
