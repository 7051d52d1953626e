// The slider's track, thumb and dragging.
#include "budget_slider.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
constexpr int kLabelWidth = 190;  // pixels at the right for "Budget: N of M vertices"
constexpr int kMargin = 10;
constexpr int kThumbWidth = 10;
}

TBudgetSlider::TBudgetSlider(vcl::TComponent* owner) : vcl::TCustomControl(owner) {
  SetColor(vcl::clBtnFace);
}

// A max below min is raised to min, so the range is never inverted. The position is clamped
// directly, not through SetPosition, so a narrowed range can move the thumb without calling
// OnChange.
void TBudgetSlider::SetRange(std::int32_t min, std::int32_t max) {
  min_ = min;
  max_ = std::max(min, max);
  position_ = std::clamp(position_, min_, max_);
  Invalidate();
}

// Clamping happens before the comparison, so a value that clamps to the current position neither
// repaints nor reports. OnChange runs after position_ is stored, so it sees the new Position().
void TBudgetSlider::SetPosition(std::int32_t position) {
  position = std::clamp(position, min_, max_);
  if (position == position_) return;
  position_ = position;
  Invalidate();
  if (OnChange) OnChange(position_);
}

// The track is a 4-pixel band centred vertically. Its right end is at least kMargin + 1, so its
// width stays at least 1 and PositionAt never divides by zero. For example, an 800-pixel-wide
// control gives a track from 10 to 610.
vcl::TRect TBudgetSlider::TrackRect() const {
  const int middle = ClientHeight() / 2;
  return {kMargin, middle - 2, std::max(kMargin + 1, ClientWidth() - kLabelWidth), middle + 2};
}

std::int32_t TBudgetSlider::PositionAt(int x) const {
  const vcl::TRect track = TrackRect();
  // Clicks left or right of the track clamp to the ends. For example, on a 10..610 track, x = 310
  // gives share 0.5, which is 500 when min is 0 and max is 1000.
  const double share = std::clamp(double(x - track.Left) / track.Width(), 0.0, 1.0);
  return min_ + static_cast<std::int32_t>(std::lround(share * (max_ - min_)));
}

void TBudgetSlider::Paint() {
  vcl::TCanvas& canvas = *Canvas();
  canvas.Brush()->SetColor(Color());
  canvas.FillRect({0, 0, ClientWidth(), ClientHeight()});
  const vcl::TRect track = TrackRect();
  canvas.Brush()->SetColor(vcl::clBtnShadow);
  canvas.FillRect(track);
  // When the range is empty (max equals min), the thumb sits at the right end of the track.
  const double share = max_ > min_ ? double(position_ - min_) / (max_ - min_) : 1.0;
  const int x = track.Left + static_cast<int>(share * track.Width());
  canvas.Brush()->SetColor(vcl::clHighlight);
  canvas.Pen()->SetColor(vcl::clBtnText);
  canvas.Rectangle({x - kThumbWidth / 2, 4, x + kThumbWidth / 2, ClientHeight() - 4});
  // The brush is reset to the control colour so the label's text background matches the face.
  canvas.Brush()->SetColor(Color());
  canvas.Font()->SetColor(vcl::clBtnText);
  const std::string label =
      "Budget: " + std::to_string(position_) + " of " + std::to_string(max_) + " vertices";
  canvas.TextOut(track.Right + kMargin, (ClientHeight() - canvas.TextHeight(label)) / 2, label);
}

// A left press starts a drag and jumps the thumb straight to the click.
void TBudgetSlider::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  vcl::TCustomControl::MouseDown(button, shift, x, y);
  if (button != vcl::mbLeft) return;
  dragging_ = true;
  SetPosition(PositionAt(x));
}

void TBudgetSlider::MouseMove(vcl::TShiftState shift, int x, int y) {
  vcl::TCustomControl::MouseMove(shift, x, y);
  if (dragging_) SetPosition(PositionAt(x));
}

void TBudgetSlider::MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  vcl::TCustomControl::MouseUp(button, shift, x, y);
  if (button == vcl::mbLeft) dragging_ = false;
}
