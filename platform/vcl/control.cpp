// The control's place, state, messages and mouse handling.
#include "control.h"

#include "user.h"
#include "win_control.h"

namespace vcl {
namespace {

// At most one control in the process holds the mouse capture. Each setter replaces it, and a
// control's destructor clears it.
TControl* captureControl = nullptr;

} // namespace

TControl* CaptureControl() { return captureControl; }

// Only the six modifier and button flags are read; any other bits are ignored.
TShiftState KeysToShiftState(win::WPARAM keys) {
  TShiftState shift;
  if (keys & MK_SHIFT) shift << ssShift;
  if (keys & MK_CONTROL) shift << ssCtrl;
  if (keys & MK_ALT) shift << ssAlt;
  if (keys & MK_LBUTTON) shift << ssLeft;
  if (keys & MK_RBUTTON) shift << ssRight;
  if (keys & MK_MBUTTON) shift << ssMiddle;
  return shift;
}

// This is the reverse of KeysToShiftState. ssDouble and any other state without a key flag is
// dropped.
win::WPARAM ShiftStateToKeys(TShiftState shift) {
  win::WPARAM keys = 0;
  if (shift.Contains(ssShift)) keys |= MK_SHIFT;
  if (shift.Contains(ssCtrl)) keys |= MK_CONTROL;
  if (shift.Contains(ssAlt)) keys |= MK_ALT;
  if (shift.Contains(ssLeft)) keys |= MK_LBUTTON;
  if (shift.Contains(ssRight)) keys |= MK_RBUTTON;
  if (shift.Contains(ssMiddle)) keys |= MK_MBUTTON;
  return keys;
}

TControl::TControl(TComponent* owner) : TComponent(owner) {
  // A change of constraints reapplies the current bounds through SetBounds, which constrains them.
  // This does nothing when the size still fits.
  constraints_.OnChange = [this](TObject*) { SetBounds(left_, top_, width_, height_); };
}

TControl::~TControl() {
  // The capture is released here, so CaptureControl never returns a destroyed control.
  if (captureControl == this) captureControl = nullptr;
  if (parent_) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  // Invalidate reaches the window through parent_, hence the order: it is called before
  // RemoveControl for the old parent and after InsertControl for the new one.
  if (parent_) {
    Invalidate();
    parent_->RemoveControl(this);
  }
  if (parent) {
    parent->InsertControl(this);
    Invalidate();
  }
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Constraining comes before the comparison. For example, with a minimum width of 20, a request
  // for 10 becomes 20, and if the width is already 20 nothing happens.
  ConstrainSize(width, height);
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  // The control is invalidated before and after the new bounds are stored, so both the old area
  // and the new one get repainted. Only aligned controls make the parent realign.
  Invalidate();
  StoreBounds(left, top, width, height);
  Invalidate();
  if (align_ != alNone) RequestAlign();
}

void TControl::ConstrainSize(int& width, int& height) const {
  width = constraints_.ConstrainWidth(width);
  height = constraints_.ConstrainHeight(height);
}

void TControl::SetAutoSize(bool autoSize) {
  if (autoSize == autoSize_) return;
  autoSize_ = autoSize;
  // AdjustSize runs only when auto-size is turned on, not when it is turned off.
  if (autoSize) AdjustSize();
}

void TControl::StoreBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
}

void TControl::SetClientSize(int width, int height) {
  TRect client = ClientRect();
  // The difference between the requested and the current client size is added to the outer size,
  // which keeps the border. For example, width 100 with client width 96 and a request of 200 gives
  // 204.
  SetBounds(left_, top_, width_ + width - client.Width(), height_ + height - client.Height());
}

void TControl::SetAlign(TAlign align) {
  if (align == align_) return;
  align_ = align;
  RequestAlign();
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  // Invalidated while visible, so that the parent paints where the control was or now is.
  if (!visible) Invalidate();
  visible_ = visible;
  if (visible) Invalidate();
  // Showing or hiding an aligned control changes the room its siblings get, so the parent
  // realigns.
  if (align_ != alNone) RequestAlign();
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Invalidate();
}

void TControl::SetColor(TColor color) {
  FColor = color;
  Invalidate();
}

// A windowless control shows through its parent's window.
void TControl::Invalidate() {
  // Nothing is invalidated without a parent, while the control is hidden, or before the parent has
  // a window handle. An opaque control does not ask for its background to be erased.
  if (parent_ && visible_ && parent_->HandleAllocated()) {
    bool opaque = ControlStyle.Contains(csOpaque);
    win::InvalidateRect(parent_->Handle(), nullptr, opaque ? win::FALSE : win::TRUE);
  }
}

void TControl::Update() {
  if (parent_) parent_->Update();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::RequestAlign() {
  // Requests made while the parent is aligning are skipped, so bounds set during its Realign do
  // not start it again.
  if (parent_ && !parent_->aligning_) parent_->Realign();
}

win::LRESULT TControl::Perform(unsigned msg, win::WPARAM wParam, win::LPARAM lParam) {
  // Result starts at 0 and is returned as the handler leaves it.
  TMessage message{msg, wParam, lParam, 0};
  WndProc(message);
  return message.Result;
}

void TControl::WndProc(TMessage& message) {
  switch (message.Msg) {
  case win::WM_LBUTTONDBLCLK: WMLButtonDblClk(message); break;
  case win::CM_MOUSEENTER: CMMouseEnter(message); break;
  case win::CM_MOUSELEAVE: CMMouseLeave(message); break;
  default: DefaultHandler(message); break;
  }
}

void TControl::DefaultHandler(TMessage& message) { message.Result = 0; }

bool TControl::MouseCapture() const { return captureControl == this; }

// Releasing works only for the control that holds the capture, so one control never releases
// another's.
void TControl::SetMouseCapture(bool capture) {
  if (capture)
    captureControl = this;
  else if (captureControl == this)
    captureControl = nullptr;
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::ButtonPressed(TMouseButton button, TShiftState shift, int x, int y) {
  // Capture is taken before MouseDown. clicked_ records a left press, so that the matching release
  // can click.
  if (ControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
  if (button == mbLeft && ControlStyle.Contains(csClickEvents)) clicked_ = true;
  MouseDown(button, shift, x, y);
}

// The capture goes once no button is held any more.
void TControl::ButtonReleased(TMouseButton button, TShiftState shift, int x, int y) {
  // shift describes the state after the release, so the capture stays while any other button is
  // still held.
  if (!shift.Contains(ssLeft) && !shift.Contains(ssRight) && !shift.Contains(ssMiddle))
    SetMouseCapture(false);
  if (button == mbLeft && clicked_) {
    clicked_ = false;
    // A press dragged out of the client area and released there gives no Click, but MouseUp is
    // still called, after any Click.
    if (ClientRect().Contains(x, y)) Click();
  }
  MouseUp(button, shift, x, y);
}

void TControl::MouseMoved(TShiftState shift, int x, int y) { MouseMove(shift, x, y); }

// A double click leaves clicked_ unset, so the release that follows does not also Click. Its
// MouseDown carries ssDouble, and the signed words of LParam keep negative coordinates.
void TControl::WMLButtonDblClk(TMessage& message) {
  DefaultHandler(message);
  if (ControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
  if (ControlStyle.Contains(csClickEvents)) DblClick();
  TShiftState shift = KeysToShiftState(message.WParam) << ssDouble;
  MouseDown(mbLeft, shift, win::LoWordSigned(message.LParam), win::HiWordSigned(message.LParam));
}

void TControl::CMMouseEnter(TMessage& message) { DefaultHandler(message); }

void TControl::CMMouseLeave(TMessage& message) { DefaultHandler(message); }

} // namespace vcl
