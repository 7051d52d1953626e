// The windowed control: its window's life, its children, layout, painting and focus.
#include "win_control.h"

#include "region.h"
#include "user.h"
#include "window.h"

#include <gl/gdi.h>

#include <algorithm>

namespace vcl {

// Gives a control its own Qt window (win::Window), made on demand by Handle() or when the control
// is visible under a shown parent, destroyed children first, and remade by RecreateWnd. Events on
// the window come back as Win32-style messages, which WndProc sends to the WM handlers. Children
// stay in controls_ in insertion order: Realign places the aligned ones top, bottom, left, right,
// then client, and AutoSize fits the control around them. A paint erases when an erase is due,
// paints the window, then paints the windowless children onto it.
TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// The children are destroyed by their parent; each leaves its owner as it goes.
TWinControl::~TWinControl() {
  // Marks the control as destroying, so that removing the children below starts no Realign.
  Destroying();
  // Windows go first, children's windows included. The loop that follows ends only because each
  // child's destructor takes it out of controls_.
  DestroyHandle();
  while (!controls_.empty()) delete controls_.back();
}

win::HWND TWinControl::Handle() {
  // Asking for the handle creates the window; this throws EInvalidOperation when a child control
  // has no parent window.
  if (!window_) CreateHandle();
  return window_.get();
}

// Unlike Handle(), this never creates a window; it gives null without one.
win::HDC TWinControl::WindowDC() const { return window_ ? window_->DC() : nullptr; }

void TWinControl::CreateParams(TCreateParams& params) {
  // Starts from empty parameters, so a subclass override calls this first and then changes fields.
  params = {};
  params.Caption = Name();
  params.Style = win::WS_CHILD | win::WS_CLIPSIBLINGS;
  params.X = Left();
  params.Y = Top();
  params.Width = Width();
  params.Height = Height();
  // Asking for the parent's handle creates the parent's window first if it has none.
  params.WndParent = Parent() ? Parent()->Handle() : nullptr;
  params.WindowClass.style = win::CS_VREDRAW | win::CS_HREDRAW | win::CS_DBLCLKS;
  // A control without csDoubleClicks loses CS_DBLCLKS.
  if (!ControlStyle.Contains(csDoubleClicks)) params.WindowClass.style &= ~win::CS_DBLCLKS;
}

// As on Windows: WM_CREATE with the window in place, then WM_SIZE, then the children.
void TWinControl::CreateHandle() {
  TCreateParams params;
  CreateParams(params);
  // The parent control's window takes precedence; a control with no parent can use a host widget
  // given through SetParentWindow.
  QWidget* parentWidget = params.WndParent ? params.WndParent : parentWindow_;
  // Throws before any state changes, so a failed attempt leaves no window and no stored params_.
  if ((params.Style & win::WS_CHILD) && !parentWidget)
    throw EInvalidOperation("Control '" + Name() + "' has no parent window");
  // params_ is kept for WindowResized, which reads the redraw class styles from it.
  params_ = params;
  window_ = std::make_unique<win::Window>(this, parentWidget);
  // Geometry and image are set before WM_CREATE, so the handlers see the final size;
  // InvalidateAll(true) makes the first paint erase.
  window_->setGeometry(Left(), Top(), Width(), Height());
  window_->ResizeImage(Width(), Height());
  window_->setEnabled(Enabled());
  window_->setFocusPolicy(tabStop_ ? Qt::TabFocus : Qt::NoFocus);
  window_->InvalidateAll(true);
  Perform(win::WM_CREATE, 0, 0);
  Perform(win::WM_SIZE, win::SIZE_RESTORED, win::MakeLParam(Width(), Height()));
  // Loops over a copy, so handlers that add or remove children do not break it.
  for (TControl* child : std::vector<TControl*>(controls_))
    if (auto* windowed = dynamic_cast<TWinControl*>(child)) windowed->UpdateControlState();
  // window_ is checked again because the message handlers may have destroyed it; the window
  // appears only after its children exist.
  if (window_ && parentWidget) window_->setVisible(Visible());
}

void TWinControl::DestroyHandle() {
  if (!window_) return;
  // Children lose their windows first, while the parent window they sit in still exists.
  for (TControl* child : std::vector<TControl*>(controls_))
    if (auto* windowed = dynamic_cast<TWinControl*>(child)) windowed->DestroyHandle();
  // A capture held by this control is released before its window goes.
  if (CaptureControl() == this) SetMouseCapture(false);
  // WM_DESTROY reaches the handlers while the window still exists.
  Perform(win::WM_DESTROY, 0, 0);
  // window_ is cleared before teardown, so Handle() and WindowDC() called during it see no window;
  // the local pointer deletes the window on return unless it is released.
  std::unique_ptr<win::Window> window = std::move(window_);
  // Hidden at once, even when deletion is deferred.
  window->hide();
  win::DeleteDC(window->DC());
  // A window cannot be deleted inside its own event handling; Qt deletes it afterwards.
  if (window->InEvent()) {
    // Detached and handed to deleteLater, so the event still being handled finishes on a live
    // object.
    window->Detach();
    window.release()->deleteLater();
  }
}

void TWinControl::RecreateWnd() {
  if (!window_) return;
  DestroyHandle();
  // A new window is made only if the control is visible and its parent is shown.
  UpdateControlState();
}

void TWinControl::UpdateControlState() {
  // The parent counts as shown when its window exists or, with no parent control, when a host
  // widget is set.
  bool parentShown = Parent() ? Parent()->HandleAllocated() : parentWindow_ != nullptr;
  // A hidden control gets no window until it is shown.
  if (!window_ && Visible() && parentShown) CreateHandle();
  else if (window_ && (Parent() || parentWindow_)) window_->setVisible(Visible());
}

void TWinControl::SetParent(TWinControl* parent) {
  if (parent == Parent()) return;
  // The old window goes because its Qt parent is the old parent's window; UpdateControlState makes
  // a new one under the new parent.
  DestroyHandle();
  TControl::SetParent(parent);
  UpdateControlState();
}

void TWinControl::SetParentWindow(QWidget* parentWindow) {
  if (parentWindow == parentWindow_) return;
  DestroyHandle();
  parentWindow_ = parentWindow;
  UpdateControlState();
}

// The window shows itself at its new place; only a new size concerns the control.
void TWinControl::SetBounds(int left, int top, int width, int height) {
  // The size is constrained before the comparison, so a request that is clamped back to the
  // current size does nothing.
  ConstrainSize(width, height);
  // No change means no WM_SIZE, no realign and no alignment request.
  if (left == Left() && top == Top() && width == Width() && height == Height()) return;
  bool resized = width != Width() || height != Height();
  StoreBounds(left, top, width, height);
  if (window_) {
    window_->setGeometry(left, top, width, height);
    if (resized) WindowResized();
  } else if (resized) {
    // Lays out the children directly, since no WM_SIZE will arrive to do it.
    Realign();  // no WM_SIZE without a window
  }
  // An aligned control that moved or resized may need its parent to lay out again.
  if (Align() != alNone) RequestAlign();
}

// The image follows the window's size before the control hears of it, so that WM_SIZE may
// draw at the new size at once. The window has no frame: its client area is all of it,
// whatever narrower area the control lays its children out in.
void TWinControl::WindowResized() {
  // The old image size is read before ResizeImage replaces it.
  QSize before = window_->Image().size();
  window_->ResizeImage(Width(), Height());
  // Without the redraw styles, shrinking from 100x50 to 80x50 invalidates nothing, while growing
  // to 120x50 invalidates the whole window.
  bool redrawAll = params_.WindowClass.style & (win::CS_HREDRAW | win::CS_VREDRAW);
  if (redrawAll || Width() > before.width() || Height() > before.height())
    window_->InvalidateAll(!ControlStyle.Contains(csOpaque));
  Perform(win::WM_SIZE, win::SIZE_RESTORED, win::MakeLParam(Width(), Height()));
}

void TWinControl::SetVisible(bool visible) {
  TControl::SetVisible(visible);
  UpdateControlState();
}

void TWinControl::SetEnabled(bool enabled) {
  TControl::SetEnabled(enabled);
  if (window_) window_->setEnabled(enabled);
}

void TWinControl::Invalidate() {
  // InvalidateRect ignores the rectangle, so the whole window is always marked.
  if (window_) win::InvalidateRect(window_.get(), nullptr, !ControlStyle.Contains(csOpaque));
}

// Paints at once what is invalid, when the window shows.
void TWinControl::Update() {
  // repaint() paints synchronously, unlike the queued update() of a plain invalidation.
  if (window_ && window_->Invalid() && window_->isVisible()) window_->repaint();
}

bool TWinControl::Focused() const { return window_ && window_->hasFocus(); }

bool TWinControl::CanFocus() const {
  // A control can take focus only if it and every ancestor are visible and enabled.
  for (const TControl* control = this; control; control = control->Parent())
    if (!control->Visible() || !control->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  // Creates the window if needed; its top-level window is activated first so that the focus lands.
  Handle();
  window_->window()->activateWindow();
  window_->setFocus(Qt::OtherFocusReason);
}

void TWinControl::SetTabStop(bool tabStop) {
  tabStop_ = tabStop;
  // TabFocus lets the Tab key focus the window, but a click does not.
  if (window_) window_->setFocusPolicy(tabStop ? Qt::TabFocus : Qt::NoFocus);
}

void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
  // Sets the parent link only; ownership is left alone.
  control->parent_ = this;
  // Only aligned children change the layout.
  if (control->Align() != alNone) Realign();
}

void TWinControl::RemoveControl(TControl* control) {
  // Removes every occurrence; a control that is not present leaves the list as it was, but its
  // parent link is still cleared.
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  control->parent_ = nullptr;
  if (control->Align() != alNone) Realign();
}

void TWinControl::Realign() {
  // aligning_ blocks re-entry from children's SetBounds calls during the layout.
  if (aligning_ || ComponentState().Contains(csDestroying)) return;
  aligning_ = true;
  TRect rect = ClientRect();
  AdjustClientRect(rect);
  AlignControls(rect);
  aligning_ = false;
  // Called after aligning_ is cleared, because AdjustSize returns while it is set.
  if (AutoSize()) AdjustSize();
}

void TWinControl::AdjustSize() {
  if (!AutoSize() || aligning_) return;
  int right = 0, bottom = 0;
  bool any = false;
  for (TControl* control : controls_) {
    if (!control->Visible()) continue;
    any = true;
    right = std::max(right, control->Left() + control->Width());
    bottom = std::max(bottom, control->Top() + control->Height());
  }
  // Without visible children the size stays as it is.
  if (!any) return;
  TRect client = ClientRect();
  AdjustClientRect(client);
  // With a width of 204, a client right edge of 200 and children reaching x = 150, the new width
  // is 204 - 200 + 150 = 154. The resize realigns again, which ends once SetBounds sees an
  // unchanged size.
  SetBounds(Left(), Top(), Width() - client.Right + right, Height() - client.Bottom + bottom);
}

void TWinControl::AlignControls(TRect& rect) {
  // Top and bottom controls take the full width first, left and right controls fill the height
  // between them, and client controls get what remains.
  constexpr TAlign order[] = {alTop, alBottom, alLeft, alRight, alClient};
  for (TAlign align : order) {
    for (TControl* control : controls_) {
      if (control->Align() != align || !control->Visible()) continue;
      // Top and bottom controls keep their height, left and right controls keep their width.
      int w = control->Width(), h = control->Height();
      switch (align) {
      case alTop:
        control->SetBounds(rect.Left, rect.Top, rect.Width(), h);
        rect.Top += h;
        break;
      case alBottom:
        control->SetBounds(rect.Left, rect.Bottom - h, rect.Width(), h);
        rect.Bottom -= h;
        break;
      case alLeft:
        control->SetBounds(rect.Left, rect.Top, w, rect.Height());
        rect.Left += w;
        break;
      case alRight:
        control->SetBounds(rect.Right - w, rect.Top, w, rect.Height());
        rect.Right -= w;
        break;
      case alClient:
        // The rectangle is not shrunk, so several client controls overlap on the same area.
        control->SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
        break;
      case alNone:
        break;
      }
    }
  }
}

TControl* TWinControl::GraphicControlAt(int x, int y) const {
  // Searches from the end, since later children are painted over earlier ones.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* control = *it;
    // Windowed children receive the mouse through their own windows, so they are skipped here.
    if (dynamic_cast<TWinControl*>(control) || !control->Visible() || !control->Enabled())
      continue;
    // Bounds are in this control's client coordinates, with right and bottom edges excluded.
    if (control->BoundsRect().Contains(x, y)) return control;
  }
  return nullptr;
}

void TWinControl::WndProc(TMessage& message) {
  // Only these messages are dispatched here; every other message goes to TControl.
  switch (message.Msg) {
  case win::WM_CREATE: WMCreate(message); break;
  case win::WM_DESTROY: WMDestroy(message); break;
  case win::WM_SIZE: WMSize(message); break;
  case win::WM_ERASEBKGND: WMEraseBkgnd(message); break;
  case win::WM_PAINT: WMPaint(message); break;
  case win::WM_SETFOCUS: WMSetFocus(message); break;
  case win::WM_KILLFOCUS: WMKillFocus(message); break;
  default: TControl::WndProc(message); break;
  }
}

void TWinControl::WMCreate(TMessage& message) { DefaultHandler(message); }

void TWinControl::WMDestroy(TMessage& message) { DefaultHandler(message); }

void TWinControl::WMSize(TMessage& message) {
  DefaultHandler(message);
  // Realigns after the default handler, so the children follow the new size.
  Realign();
}

void TWinControl::WMEraseBkgnd(TMessage& message) {
  // Fills with the control's colour; a result of 1 reports the background as erased.
  if (window_) window_->Fill(Color());
  message.Result = 1;
}

void TWinControl::WMPaint(TMessage& message) {
  // Erases only when an erase is pending on the window.
  if (window_ && window_->TakeErase())
    Perform(win::WM_ERASEBKGND, reinterpret_cast<win::WPARAM>(window_->DC()), 0);
  PaintWindow();
  // Visible windowless children are painted after the control's own content, in list order, so
  // later ones end up on top.
  for (TControl* child : std::vector<TControl*>(controls_))
    if (!dynamic_cast<TWinControl*>(child) && child->Visible()) child->Perform(win::WM_PAINT, 0, 0);
  message.Result = 0;
}

void TWinControl::WMSetFocus(TMessage& message) { DefaultHandler(message); }

void TWinControl::WMKillFocus(TMessage& message) { DefaultHandler(message); }

} // namespace vcl
