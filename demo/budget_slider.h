// The demo's vertex-budget slider: a track from Min to Max vertices with a thumb that the
// mouse drags, its value written beside it; every move reports the new budget at once, so the
// views show the mesh at that budget while the thumb moves.
#pragma once

#include <vcl/vcl.h>

#include <cstdint>
#include <functional>

class TBudgetSlider : public vcl::TCustomControl {
public:
  explicit TBudgetSlider(vcl::TComponent* owner);

  // The range; the position is kept within it.
  void SetRange(std::int32_t min, std::int32_t max);
  std::int32_t Max() const { return max_; }
  std::int32_t Position() const { return position_; }
  // Stores and repaints; reports the change.
  void SetPosition(std::int32_t position);

  std::function<void(std::int32_t)> OnChange;

protected:
  void Paint() override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseMove(vcl::TShiftState shift, int x, int y) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;

private:
  vcl::TRect TrackRect() const;
  std::int32_t PositionAt(int x) const;

  std::int32_t min_ = 0, max_ = 0, position_ = 0;
  bool dragging_ = false;
};
