// The dialog key's way through a form's controls.
#include "dialog_key.h"

#include "win_control.h"

namespace vcl {

bool BroadcastDialogKey(TWinControl* parent, win::WPARAM key) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* control = parent->Controls(i);
    if (control->Perform(win::CM_DIALOGKEY, key, 0) != 0) return true;
    if (auto* windowed = dynamic_cast<TWinControl*>(control))
      if (BroadcastDialogKey(windowed, key)) return true;
  }
  return false;
}

} // namespace vcl
