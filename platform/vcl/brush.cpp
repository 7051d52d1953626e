// The brush's settings.
#include "brush.h"

namespace vcl {

// Any source that is not a brush is ignored without telling OnChange. Copying from a brush always
// tells OnChange, even when nothing differs.
void TBrush::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TBrush*>(source);
  if (!other) return;
  color_ = other->color_;
  style_ = other->style_;
  Changed();
}

void TBrush::SetColor(TColor color) {
  color_ = color;
  Changed();
}

void TBrush::SetStyle(TBrushStyle style) {
  style_ = style;
  Changed();
}

void TBrush::Changed() {
  if (OnChange) OnChange(this);
}

} // namespace vcl
