// vcl::TSizeConstraints: the smallest and largest width and height a control may take; 0 means
// no limit. The control applies them on every change of its bounds.
#pragma once

#include <rtl/persistent.h>

namespace vcl {

class TSizeConstraints : public TPersistent {
public:
  // Copies another set of constraints, then tells OnChange.
  void Assign(TPersistent* source) override;

  int MinWidth() const { return minWidth_; }
  int MinHeight() const { return minHeight_; }
  int MaxWidth() const { return maxWidth_; }
  int MaxHeight() const { return maxHeight_; }
  void SetMinWidth(int value);
  void SetMinHeight(int value);
  void SetMaxWidth(int value);
  void SetMaxHeight(int value);

  // Clamps a width or height to the limits (a maximum of 0 is no maximum; the minimum wins
  // over a smaller maximum).
  int ConstrainWidth(int width) const { return Constrain(width, minWidth_, maxWidth_); }
  int ConstrainHeight(int height) const { return Constrain(height, minHeight_, maxHeight_); }

  // Told after every change; the control applies the new limits.
  TNotifyEvent OnChange;

private:
  static int Constrain(int value, int min, int max);
  void Changed();

  int minWidth_ = 0;
  int minHeight_ = 0;
  int maxWidth_ = 0;
  int maxHeight_ = 0;
};

} // namespace vcl
