// The form's window.
#include "form.h"

#include "window.h"

namespace vcl {

TForm::TForm(TComponent* owner) : TWinControl(owner) {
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
  if (visible)
    Handle()->show();
  else if (HandleAllocated())
    Handle()->hide();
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
  message.Result = 0;
}

void TForm::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.Caption = caption_;
  params.Style = win::WS_CAPTION | win::WS_SYSMENU | win::WS_CLIPCHILDREN;
  params.WndParent = nullptr;
}

TForm* GetParentForm(TControl* control) {
  while (control && !dynamic_cast<TForm*>(control)) control = control->Parent();
  return static_cast<TForm*>(control);
}

} // namespace vcl
