// Size limits of a control.
#include "size_constraints.h"

#include <algorithm>

namespace vcl {

// Keeps four size limits, each clamped to 0 or more, where 0 means no limit, and calls OnChange
// after every setter and after Assign. Constrain applies the maximum first and then the minimum.
void TSizeConstraints::Assign(TPersistent* source) {
  // A source that is not a TSizeConstraints is ignored: no values change and OnChange is not
  // called.
  auto* other = dynamic_cast<TSizeConstraints*>(source);
  if (!other) return;
  minWidth_ = other->minWidth_;
  minHeight_ = other->minHeight_;
  maxWidth_ = other->maxWidth_;
  maxHeight_ = other->maxHeight_;
  Changed();
}

void TSizeConstraints::SetMinWidth(int value) {
  minWidth_ = std::max(value, 0);
  Changed();
}

void TSizeConstraints::SetMinHeight(int value) {
  minHeight_ = std::max(value, 0);
  Changed();
}

void TSizeConstraints::SetMaxWidth(int value) {
  maxWidth_ = std::max(value, 0);
  Changed();
}

void TSizeConstraints::SetMaxHeight(int value) {
  maxHeight_ = std::max(value, 0);
  Changed();
}

int TSizeConstraints::Constrain(int value, int min, int max) {
  // Constrain(50, 80, 60) cuts 50 to nothing, since 50 is under 60, then raises it to 80;
  // Constrain(90, 0, 60) gives 60.
  if (max > 0 && value > max) value = max;
  return std::max(value, min);
}

void TSizeConstraints::Changed() {
  if (OnChange) OnChange(this);
}

} // namespace vcl
