// vcl::TControl: the framework's visual control: parent, bounds, alignment, visibility,
// enabled state, style, colour, messages, and the mouse with its events and capture.
#pragma once

#include "messages.h"
#include "palette.h"
#include "size_constraints.h"
#include "types.h"

#include <rtl/color.h>
#include <rtl/component.h>
#include <rtl/exceptions.h>

#include <functional>

namespace win {
struct Window;
}

namespace vcl {

class TWinControl;

enum class TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
using enum TMouseButton;

enum class TShiftStateItem : std::uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using enum TShiftStateItem;
using TShiftState = Set<TShiftStateItem>;

enum class TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
using enum TAlign;

enum class TControlStyleItem : std::uint8_t {
  csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents, csFramed, csSetCaption,
  csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible, csReplicatable,
  csNoStdEvents, csDisplayDragImage, csReflector, csActionClient, csMenuEvents
};
using enum TControlStyleItem;
using TControlStyle = Set<TControlStyleItem, std::uint32_t>;

using TMouseEvent = std::function<void(TObject* sender, TMouseButton button, TShiftState shift,
                                       int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;

// An operation the control's state does not allow, such as a window without a parent window.
class EInvalidOperation : public Exception { using Exception::Exception; };

class TControl : public TComponent {
public:
  // A visible, enabled control of 0 x 0 pixels at (0, 0) with no parent.
  explicit TControl(TComponent* owner);
  // Gives up the mouse capture and leaves the parent.
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  // Moves the control into parent's children (null: none).
  virtual void SetParent(TWinControl* parent);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
  void SetTop(int top) { SetBounds(left_, top, width_, height_); }
  void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
  void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
  // Places the control in its parent's client coordinates.
  virtual void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
  // The client area in the control's own coordinates (GetClientRect).
  TRect ClientRect() const { return GetClientRect(); }
  // The client area; controls with a caption or frame of their own narrow it.
  virtual TRect GetClientRect() const { return {0, 0, width_, height_}; }
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  // Sets the size so that the client area gets the given size.
  void SetClientSize(int width, int height);

  TAlign Align() const { return align_; }
  // Stores the alignment and lets the parent lay out its children again.
  void SetAlign(TAlign align);
  // The size limits, applied on every change of the bounds.
  TSizeConstraints* Constraints() { return &constraints_; }
  // Whether the control sizes itself to its content (AdjustSize).
  bool AutoSize() const { return autoSize_; }
  // Stores the flag; switching it on adjusts the size at once.
  virtual void SetAutoSize(bool autoSize);
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);
  TColor Color() const { return FColor; }
  // Stores the colour and invalidates.
  virtual void SetColor(TColor color);

  // The control's behaviour flags; the default is capture, click, double-click and caption.
  TControlStyle ControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};

  // Asks for the control to be painted again later.
  virtual void Invalidate();
  // Paints what is invalid now; a control without a window updates its parent.
  virtual void Update();
  // Invalidates and updates.
  virtual void Repaint();

  // Hands a message to the control's handlers and returns its result.
  win::LRESULT Perform(unsigned msg, win::WPARAM wParam, win::LPARAM lParam);
  // The message entry point: one switch handing each message to its handler.
  virtual void WndProc(TMessage& message);

  // The palette the control draws with, for the window system's palette handling; none here.
  virtual win::HPALETTE GetPalette() { return nullptr; }

  // Whether the control receives all mouse input.
  bool MouseCapture() const;
  void SetMouseCapture(bool capture);

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;

protected:
  // The mouse, in client coordinates; each fires its event.
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void Click();
  virtual void DblClick();

  // WM_LBUTTONDBLCLK: capture, DblClick, then MouseDown with ssDouble.
  virtual void WMLButtonDblClk(TMessage& message);
  virtual void CMMouseEnter(TMessage& message);
  virtual void CMMouseLeave(TMessage& message);
  // What the window system does with a message no handler takes: nothing, result 0.
  virtual void DefaultHandler(TMessage& message);

  // Sizes the control to its content while AutoSize is on; the base has no content to fit.
  virtual void AdjustSize() {}
  // Clamps a new size to Constraints.
  void ConstrainSize(int& width, int& height) const;

  // The parent's layout needs redoing after a change of this control's place or visibility.
  void RequestAlign();
  // Stores the bounds without invalidating anything.
  void StoreBounds(int left, int top, int width, int height);

  TColor FColor = clWindow;

private:
  friend class TWinControl;
  friend struct win::Window;

  // A button went down or up, or the mouse moved, at client (x, y): capture, click, event.
  void ButtonPressed(TMouseButton button, TShiftState shift, int x, int y);
  void ButtonReleased(TMouseButton button, TShiftState shift, int x, int y);
  void MouseMoved(TShiftState shift, int x, int y);

  TWinControl* parent_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  TAlign align_ = alNone;
  TSizeConstraints constraints_;
  bool autoSize_ = false;
  bool visible_ = true;
  bool enabled_ = true;
  bool clicked_ = false;
};

// The control holding the mouse capture, or null.
TControl* CaptureControl();

// The key flags of mouse messages (WParam) and the shift state they stand for.
inline constexpr win::WPARAM MK_LBUTTON = 0x0001;
inline constexpr win::WPARAM MK_RBUTTON = 0x0002;
inline constexpr win::WPARAM MK_SHIFT = 0x0004;
inline constexpr win::WPARAM MK_CONTROL = 0x0008;
inline constexpr win::WPARAM MK_MBUTTON = 0x0010;
// Alt rides in a bit the key flags leave free, where Windows asks the keyboard instead.
inline constexpr win::WPARAM MK_ALT = 0x0020;
TShiftState KeysToShiftState(win::WPARAM keys);
win::WPARAM ShiftStateToKeys(TShiftState shift);

} // namespace vcl
