// The page and its tie to its page control.
#include "tab_sheet.h"

#include "page_control.h"

namespace vcl {

// Keeps a page and its page control in step: moving the page makes it leave one control, become a
// child of the next and be inserted into it, and changes to its caption or tab visibility make its
// control redraw the tabs.
TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
  // Calls TControl's SetVisible directly, which skips TWinControl's window creation while the page
  // has no parent.
  TControl::SetVisible(false);
  FColor = clBtnFace;
}

TTabSheet::~TTabSheet() {
  if (pageControl_) pageControl_->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* pageControl) {
  if (pageControl == pageControl_) return;
  if (pageControl_) pageControl_->RemovePage(this);
  // The page becomes the control's child before InsertPage, so it is already in place when the
  // control adds it.
  SetParent(pageControl);
  if (pageControl) pageControl->InsertPage(this);
}

int TTabSheet::PageIndex() const {
  if (!pageControl_) return -1;
  for (int i = 0; i < pageControl_->PageCount(); ++i)
    if (pageControl_->Pages(i) == this) return i;
  return -1;
}

void TTabSheet::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (pageControl_) pageControl_->UpdateTabs();
}

void TTabSheet::SetTabVisible(bool visible) {
  // Setting the same value again returns early and does not rebuild the tabs.
  if (visible == tabVisible_) return;
  tabVisible_ = visible;
  if (pageControl_) pageControl_->UpdateTabs();
}

} // namespace vcl
