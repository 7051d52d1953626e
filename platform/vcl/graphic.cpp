// The graphic's transparency and change notification.
#include "graphic.h"

namespace vcl {

void TGraphic::SetTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  Changed();
}

void TGraphic::Changed() {
  if (OnChange) OnChange(this);
}

} // namespace vcl
