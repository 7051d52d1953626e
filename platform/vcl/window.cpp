// The widget behind a windowed control: its image and device context, and the one switch
// that turns Qt's events into the control's messages and mouse operations.
#include "window.h"

#include "canvas.h"
#include "region.h"
#include "win_control.h"

#include <gl/gdi.h>

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace win {
namespace {

// Builds the shift set from the keyboard modifiers and the mouse buttons held while the event
// happened.
vcl::TShiftState shiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  vcl::TShiftState shift;
  if (modifiers & Qt::ShiftModifier) shift << vcl::ssShift;
  if (modifiers & Qt::ControlModifier) shift << vcl::ssCtrl;
  if (modifiers & Qt::AltModifier) shift << vcl::ssAlt;
  if (buttons & Qt::LeftButton) shift << vcl::ssLeft;
  if (buttons & Qt::RightButton) shift << vcl::ssRight;
  if (buttons & Qt::MiddleButton) shift << vcl::ssMiddle;
  return shift;
}

// Only the left, right and middle buttons map; for any other button it returns false and callers
// drop the event.
bool mouseButton(Qt::MouseButton button, vcl::TMouseButton& result) {
  switch (button) {
  case Qt::LeftButton: result = vcl::mbLeft; return true;
  case Qt::RightButton: result = vcl::mbRight; return true;
  case Qt::MiddleButton: result = vcl::mbMiddle; return true;
  default: return false;
  }
}

// Where a control's client (0, 0) lies on the screen.
QPoint clientOrigin(vcl::TControl* control) {
  // A windowed control's origin comes from its widget; without a window there is no screen
  // position, so (0, 0). A windowless control adds its Left and Top to its parent's origin: at
  // (10, 20) in a panel whose client starts at screen (100, 200), it gives (110, 220).
  if (auto* windowed = dynamic_cast<vcl::TWinControl*>(control))
    return windowed->HandleAllocated() ? windowed->Handle()->mapToGlobal(QPoint(0, 0)) : QPoint();
  QPoint parent = control->Parent() ? clientOrigin(control->Parent()) : QPoint();
  return parent + QPoint(control->Left(), control->Top());
}

// Counts the depth of event handling, so that the window is not deleted under itself.
struct EventScope {
  explicit EventScope(int& depth) : depth_(depth) { ++depth_; }
  ~EventScope() { --depth_; }
  int& depth_;
};

} // namespace

Window::Window(vcl::TWinControl* control, QWidget* parent) : QWidget(parent), control_(control) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

Window::~Window() = default;

// Negative sizes become 0, and new pixels start opaque black.
void Window::ResizeImage(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xFF000000u);
  int keepWidth = std::min(width, image_.width());
  // The old rows are read with image_'s old width as the stride, so this copy has to run before
  // image_ is replaced. Going from 100x50 to 80x60 copies 80 pixels of each of the 50 old rows and
  // leaves rows 50 to 59 black.
  for (int y = 0; y < std::min(height, image_.height()); ++y)
    std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * image_.width(), keepWidth,
                pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
  pixels_ = std::move(pixels);
  // image_ wraps the pixels_ buffer rather than holding its own, so it is rebuilt each time the
  // buffer changes.
  image_ = QImage(reinterpret_cast<uchar*>(pixels_.data()), width, height, width * 4,
                  QImage::Format_RGB32);
  // The device context is made on the first resize; later resizes point it at the new buffer.
  if (dc_)
    ResizeWindowDC(dc_, pixels_.data(), width, height);
  else
    dc_ = CreateWindowDC(pixels_.data(), width, height, [this] { Presented(); });
}

void Window::Fill(vcl::TColor color) { image_.fill(vcl::ColorToQRgb(color)); }

void Window::InvalidateAll(bool erase) {
  invalid_ = true;
  // Erase requests accumulate: once any invalidation asks to erase, the next paint erases, until
  // TakeErase clears the flag.
  erase_ = erase_ || erase;
  update();
}

bool Window::TakeErase() {
  bool erase = erase_;
  erase_ = false;
  return erase;
}

void Window::SetRegion(Region* region, bool redraw) {
  region_.reset(region);
  if (region_)
    setMask(region_->area);
  else
    clearMask();
  if (redraw) InvalidateAll(true);
}

void Window::Presented() {
  // During WM_PAINT, PaintEvent draws the image itself right afterwards, so an update here would
  // only queue an extra paint.
  if (!painting_) update();
}

bool Window::event(QEvent* event) {
  // A detached window gets plain QWidget handling.
  if (!control_) return QWidget::event(event);
  EventScope scope(eventDepth_);
  switch (event->type()) {
  case QEvent::Paint:
    PaintEvent();
    return true;
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseMove:
    // A disabled window still consumes mouse events, so they never reach QWidget.
    if (isEnabled()) MouseEvent(event);
    return true;
  case QEvent::MouseButtonDblClick:
    if (isEnabled()) DoubleClickEvent(event);
    return true;
  case QEvent::Enter:
    control_->Perform(CM_MOUSEENTER, 0, 0);
    return true;
  case QEvent::Leave:
    control_->Perform(CM_MOUSELEAVE, 0, 0);
    return true;
  case QEvent::FocusIn:
    control_->Perform(WM_SETFOCUS, 0, 0);
    return true;
  case QEvent::FocusOut:
    control_->Perform(WM_KILLFOCUS, 0, 0);
    return true;
  case QEvent::Resize:
    ResizeEvent();
    return true;
  default:
    return QWidget::event(event);
  }
}

// Paints what the control marked invalid into the image, then shows the image.
void Window::PaintEvent() {
  // Without an invalid mark, Qt's paint only shows the existing image again.
  if (invalid_) {
    invalid_ = false;
    painting_ = true;
    control_->Perform(WM_PAINT, 0, 0);
    painting_ = false;
  }
  // Handling WM_PAINT may detach the window, so control_ is checked again before it is used.
  if (!control_) return;
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
}

vcl::TControl* Window::ControlAt(QPoint local, QPoint& position) const {
  vcl::TControl* child = control_->GraphicControlAt(local.x(), local.y());
  if (!child) {
    position = local;
    return control_;
  }
  // For a child at (30, 40), local (35, 50) gives position (5, 10).
  position = local - QPoint(child->Left(), child->Top());
  return child;
}

// The mouse goes to the control holding the capture, else to the control under it; positions
// are that control's client coordinates.
void Window::MouseEvent(QEvent* event) {
  auto* mouse = static_cast<QMouseEvent*>(event);
  vcl::TControl* target = vcl::CaptureControl();
  QPoint position;
  // The capturing control may lie outside this window, so its position comes from screen
  // coordinates and not from the local point.
  if (target)
    position = mouse->globalPosition().toPoint() - clientOrigin(target);
  else
    target = ControlAt(mouse->position().toPoint(), position);
  vcl::TShiftState shift = shiftState(mouse->modifiers(), mouse->buttons());
  vcl::TMouseButton button;
  switch (event->type()) {
  case QEvent::MouseButtonPress:
    if (!mouseButton(mouse->button(), button)) return;
    leftReleasedLast_ = false;
    target->ButtonPressed(button, shift, position.x(), position.y());
    break;
  case QEvent::MouseButtonRelease:
    if (!mouseButton(mouse->button(), button)) return;
    // DoubleClickEvent reads this to tell whether a left press and release came just before.
    leftReleasedLast_ = button == vcl::mbLeft;
    target->ButtonReleased(button, shift, position.x(), position.y());
    break;
  default:
    target->MouseMoved(shift, position.x(), position.y());
    break;
  }
}

// The control always sees press, release, double click, release: a double click that did not
// follow a press and release of the left button (as QTest sends it) gets those first.
void Window::DoubleClickEvent(QEvent* event) {
  auto* mouse = static_cast<QMouseEvent*>(event);
  vcl::TMouseButton button;
  if (!mouseButton(mouse->button(), button)) return;
  QPoint position;
  vcl::TControl* target = ControlAt(mouse->position().toPoint(), position);
  vcl::TShiftState shift = shiftState(mouse->modifiers(), mouse->buttons());
  // The synthesized release drops ssLeft from the shift, because the button is up by then.
  if (button == vcl::mbLeft && !leftReleasedLast_) {
    target->ButtonPressed(button, shift, position.x(), position.y());
    target->ButtonReleased(button, vcl::TShiftState(shift) >> vcl::ssLeft, position.x(),
                           position.y());
  }
  leftReleasedLast_ = false;
  // A real double click needs both the window class's CS_DBLCLKS and the target's csDoubleClicks.
  bool doubleClicks = (control_->params_.WindowClass.style & CS_DBLCLKS) &&
                      target->ControlStyle.Contains(vcl::csDoubleClicks);
  // Otherwise the event becomes a press: for the left button with its plain shift, for other
  // buttons with ssDouble added.
  if (button != vcl::mbLeft || !doubleClicks) {
    target->ButtonPressed(button, button == vcl::mbLeft ? shift : shift << vcl::ssDouble,
                          position.x(), position.y());
    return;
  }
  target->Perform(WM_LBUTTONDBLCLK, vcl::ShiftStateToKeys(shift),
                  MakeLParam(position.x(), position.y()));
}

// A top-level window resized by the window manager tells its control.
void Window::ResizeEvent() {
  // Only top-level windows report sizes, and only when they differ from the control's. A resize
  // the control made itself already matches, so it does not lead to SetBounds again.
  if (isWindow() && (width() != control_->Width() || height() != control_->Height()))
    control_->SetBounds(control_->Left(), control_->Top(), width(), height());
}

} // namespace win
