// The windowless control's painting.
#include "graphic_control.h"

namespace vcl {

// Routes WM_PAINT to Paint on the control's own canvas and hands every other message to TControl.
TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner), canvas_(this) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::WndProc(TMessage& message) {
  switch (message.Msg) {
  case win::WM_PAINT: WMPaint(message); break;
  default: TControl::WndProc(message); break;
  }
}

void TGraphicControl::WMPaint(TMessage& message) {
  // Clears what an earlier Paint left set on the canvas, so each paint starts alike.
  canvas_.ResetState();
  Paint();
  message.Result = 0;
}

} // namespace vcl
