// The form's window.
#include "form.h"

#include "form_event_filter.h"
#include "window.h"

#include <QGuiApplication>
#include <QScreen>

namespace vcl {

TForm::TForm(TComponent* owner) : TWinControl(owner) {
  // Calls TControl's setter directly so that hiding the new form bypasses the overrides and makes
  // no window.
  TControl::SetVisible(false);
  FColor = clBtnFace;
  SetBounds(0, 0, 320, 240);
}

TForm::~TForm() = default;

void TForm::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (HandleAllocated()) Handle()->setWindowTitle(QString::fromStdString(caption));
}

void TForm::SetVisible(bool visible) {
  TWinControl::SetVisible(visible);
  // Centring is redone at each show, e.g. a 320-wide form on a 1920-wide screen at x 0 gets left
  // (1920 - 320) / 2 = 800.
  if (visible && position_ == poScreenCenter) {
    QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    SetBounds(screen.x() + (screen.width() - Width()) / 2,
              screen.y() + (screen.height() - Height()) / 2, Width(), Height());
  }
  if (visible) {
    Handle()->show();
    // A form that is shown becomes the active window, as the user would expect.
    Handle()->activateWindow();
  } else if (HandleAllocated()) {
    Handle()->hide();
  }
}

bool TForm::Active() {
  return HandleAllocated() && Handle()->isActiveWindow();
}

void TForm::WndProc(TMessage& message) {
  switch (message.Msg) {
  case win::WM_QUERYNEWPALETTE: WMQueryNewPalette(message); break;
  default: TWinControl::WndProc(message); break;
  }
}

void TForm::WMQueryNewPalette(TMessage& message) {
  ++paletteQueries_;
  // Result 0 tells the sender that no palette was realised.
  message.Result = 0;
}

void TForm::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.Caption = caption_;
  params.Style = win::WS_CAPTION | win::WS_SYSMENU | win::WS_CLIPCHILDREN;
  // No parent window, so the form is always a top-level window.
  params.WndParent = nullptr;
}

void TForm::Close() {
  // The shown state is read before the visible flag is cleared; close() is called only for a
  // window that was actually shown.
  bool shown = HandleAllocated() && Handle()->isVisible();
  TControl::SetVisible(false);
  if (shown) Handle()->close();
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  borderStyle_ = style;
  if (HandleAllocated()) ApplyBorderStyle();
}

// The fixed size goes first, since Qt keeps a window's geometry within its size limits.
void TForm::SetBounds(int left, int top, int width, int height) {
  // Without a window the fixed size is applied later, by ApplyBorderStyle when the window is
  // created.
  if (HandleAllocated() && borderStyle_ == bsDialog) Handle()->setFixedSize(width, height);
  TWinControl::SetBounds(left, top, width, height);
}

// New flags hide a window, so they are set only when they change.
void TForm::ApplyBorderStyle() {
  QWidget* window = Handle();
  Qt::WindowFlags flags = Qt::Window;
  if (borderStyle_ == bsDialog)
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowCloseButtonHint;
  bool shown = window->isVisible();
  // Setting flags hides a shown window, which is why the shown state was saved and the window is
  // shown again below.
  if (window->windowFlags() != flags) window->setWindowFlags(flags);
  if (borderStyle_ == bsDialog) {
    window->setFixedSize(Width(), Height());
  } else {
    // Lifts the size limits that a previous dialog frame left behind.
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  if (shown) window->show();
}

void TForm::WMCreate(TMessage& message) {
  TWinControl::WMCreate(message);
  ApplyBorderStyle();
  new TFormEventFilter(this, Handle());
}

void TForm::Activate() {
  if (OnActivate) OnActivate(this);
}

TForm* GetParentForm(TControl* control) {
  while (control && !dynamic_cast<TForm*>(control)) control = control->Parent();
  return static_cast<TForm*>(control);
}

} // namespace vcl
