// The pen's settings.
#include "pen.h"

namespace vcl {

void TPen::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TPen*>(source);
  // A source that is not a pen leaves this pen unchanged and tells nobody.
  if (!other) return;
  color_ = other->color_;
  width_ = other->width_;
  style_ = other->style_;
  Changed();
}

// The setters do not compare with the current value, so OnChange is told even when nothing
// differs.
void TPen::SetColor(TColor color) {
  color_ = color;
  Changed();
}

void TPen::SetWidth(int width) {
  width_ = width;
  Changed();
}

void TPen::SetStyle(TPenStyle style) {
  style_ = style;
  Changed();
}

void TPen::Changed() {
  if (OnChange) OnChange(this);
}

} // namespace vcl
