// vcl::TPageControl: a stack of pages (TTabSheet) of which one, the active page, shows in a
// framed area below a row of tabs; clicking a tab makes its page the active one.
#pragma once

#include "custom_control.h"

#include <QPointer>

#include <vector>

class QTabBar;

namespace vcl {

class TTabSheet;

class TPageControl : public TCustomControl {
public:
  // An empty page control of 289 x 193 pixels.
  explicit TPageControl(TComponent* owner);
  // Lets the pages go before the control's own parts do.
  ~TPageControl() override;

  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet* Pages(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
  TTabSheet* ActivePage() const { return activePage_; }
  // Shows page (one of this control's, or null for none) and hides the one shown before;
  // OnChange follows when the page changed.
  void SetActivePage(TTabSheet* page);
  // The active page's index; -1 with none.
  int ActivePageIndex() const;
  // Whether the tabs may take several rows when they do not fit one. Here they take one row and
  // scroll.
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool multiLine) { multiLine_ = multiLine; }
  // The area the pages fill, in client coordinates.
  TRect DisplayRect() const;

  // Draws the frame around the page area.
  void Paint() override;

  // Told after the active page changed.
  TNotifyEvent OnChange;

protected:
  void WMCreate(TMessage& message) override;
  // Places every page over the page area.
  void AlignControls(TRect& rect) override;

private:
  friend class TTabSheet;

  void InsertPage(TTabSheet* page);
  void RemovePage(TTabSheet* page);
  // Shows one tab per page whose tab is visible, the active page's tab current.
  void UpdateTabs();
  int TabHeight() const;

  std::vector<TTabSheet*> pages_;
  std::vector<TTabSheet*> tabPages_;
  TTabSheet* activePage_ = nullptr;
  bool multiLine_ = false;
  bool updatingTabs_ = false;
  QPointer<QTabBar> tabBar_;
};

} // namespace vcl
