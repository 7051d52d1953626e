// vcl::TTabSheet: one page of a page control: a container shown while it is the active page,
// with a caption on its tab; the tab itself can be hidden.
#pragma once

#include "win_control.h"

#include <string>

namespace vcl {

class TPageControl;

class TTabSheet : public TWinControl {
public:
  // A hidden page in the button-face colour, belonging to no page control.
  explicit TTabSheet(TComponent* owner);
  // Leaves the page control, which then shows the tabs without this page.
  ~TTabSheet() override;

  TPageControl* PageControl() const { return pageControl_; }
  // Makes the page the last of pageControl (null: of none); it becomes its parent too.
  void SetPageControl(TPageControl* pageControl);
  // The page's place among its page control's pages; -1 without one.
  int PageIndex() const;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // Whether the page's tab shows; a page whose tab is hidden can still be the active page.
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool visible);

private:
  friend class TPageControl;

  std::string caption_;
  bool tabVisible_ = true;
  TPageControl* pageControl_ = nullptr;
};

} // namespace vcl
