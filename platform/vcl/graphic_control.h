// vcl::TGraphicControl: a control without a window that paints on its parent's window when
// the parent paints.
#pragma once

#include "control.h"
#include "control_canvas.h"

namespace vcl {

class TGraphicControl : public TControl {
public:
  explicit TGraphicControl(TComponent* owner);
  ~TGraphicControl() override;

  // The canvas drawing on the parent's window at the control's place, clipped to it.
  TCanvas* Canvas() { return &canvas_; }
  // Draws the control's current state on Canvas; the base draws nothing.
  virtual void Paint() {}

  void WndProc(TMessage& message) override;

protected:
  // WM_PAINT, sent by the parent while it paints: Paint on a fresh canvas state.
  virtual void WMPaint(TMessage& message);

private:
  TControlCanvas canvas_;
};

} // namespace vcl
