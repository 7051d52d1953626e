// The custom control's canvas.
#include "custom_control.h"

namespace vcl {

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner), canvas_(this) {}

TCustomControl::~TCustomControl() = default;

} // namespace vcl
