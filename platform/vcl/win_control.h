// vcl::TWinControl: a control with a window of its own (a Qt widget) and child controls.
//
// The control exists before its window: the window is made when the control is shown in a
// parent that has one (or when Handle is asked for), with WM_CREATE and then WM_SIZE; it goes
// with WM_DESTROY when the control leaves its parent, is re-created or is destroyed. The
// window's image is its device context: canvases paint into it, SwapBuffers fills it.
//
// C++ does not dispatch virtual calls to a derived part that is already destroyed, so a class
// that handles WM_DESTROY destroys the window in its own destructor (DestroyHandle).
#pragma once

#include "control.h"
#include "create_params.h"

#include <memory>
#include <vector>

class QWidget;

namespace vcl {

class TWinControl : public TControl {
public:
  explicit TWinControl(TComponent* owner);
  // Destroys the window (children's first) and then the child controls.
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }

  // The window, made first if there is none yet; throws EInvalidOperation without a parent window.
  win::HWND Handle();
  bool HandleAllocated() const { return window_ != nullptr; }
  void HandleNeeded() { Handle(); }
  // Destroys the window (and the children's), sending WM_DESTROY; the control stays.
  void DestroyHandle();
  // Destroys the window and makes a new one when the control is shown in a parent window.
  void RecreateWnd();
  // The device context of the window; null without a window.
  win::HDC WindowDC() const;

  void SetParent(TWinControl* parent) override;
  // A Qt widget outside the framework that holds the window of a control with no parent control
  // (a Qt form, Qt Designer); the window is made in it at once when the control is visible.
  QWidget* ParentWindow() const { return parentWindow_; }
  void SetParentWindow(QWidget* parentWindow);
  void SetBounds(int left, int top, int width, int height) override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override;
  void Invalidate() override;
  void Update() override;

  // Whether the window has the keyboard focus; SetFocus gives it.
  bool Focused() const;
  bool CanFocus() const;
  virtual void SetFocus();
  // Whether Tab reaches the control.
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool tabStop);

  // Lays out the aligned children again, then fits the size to them when AutoSize is on.
  void Realign();

  void WndProc(TMessage& message) override;

protected:
  // Fills in the window's styles; controls add or remove flags after calling the base.
  virtual void CreateParams(TCreateParams& params);

  virtual void WMCreate(TMessage& message);
  virtual void WMDestroy(TMessage& message);
  // Lays out the children again.
  virtual void WMSize(TMessage& message);
  // Fills the client area with Color; result 1.
  virtual void WMEraseBkgnd(TMessage& message);
  // Erases when asked to, then PaintWindow, then the graphic children.
  virtual void WMPaint(TMessage& message);
  virtual void WMSetFocus(TMessage& message);
  virtual void WMKillFocus(TMessage& message);

  // Paints the window's own content; custom controls paint here.
  virtual void PaintWindow() {}
  // Places the aligned children in rect (shrinking it), top, bottom, left, right, client.
  virtual void AlignControls(TRect& rect);
  // Narrows the client area to where children are laid out (inside frames); the base keeps it.
  virtual void AdjustClientRect(TRect& rect) { (void)rect; }
  // Grows or shrinks the control so that the visible children just fit its laid-out area.
  void AdjustSize() override;

private:
  friend class TControl;
  friend struct win::Window;

  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  void CreateHandle();
  // Makes or shows the window when the control shows in a parent window.
  void UpdateControlState();
  void WindowResized();
  // The child control at client (x, y) without a window of its own, or null.
  TControl* GraphicControlAt(int x, int y) const;

  std::vector<TControl*> controls_;
  std::unique_ptr<win::Window> window_;
  TCreateParams params_;
  QWidget* parentWindow_ = nullptr;
  bool tabStop_ = false;
  bool aligning_ = false;
};

} // namespace vcl
