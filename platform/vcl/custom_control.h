// vcl::TCustomControl: a windowed control that paints itself on its own canvas in Paint.
#pragma once

#include "control_canvas.h"
#include "win_control.h"

namespace vcl {

class TCustomControl : public TWinControl {
public:
  explicit TCustomControl(TComponent* owner);
  ~TCustomControl() override;

  // The canvas drawing into the control's window.
  TCanvas* Canvas() { return &canvas_; }
  // Draws the control's current state on Canvas; the base draws nothing.
  virtual void Paint() {}

protected:
  void PaintWindow() override { Paint(); }

private:
  TControlCanvas canvas_;
};

} // namespace vcl
