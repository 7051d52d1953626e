// The page control: its pages, its tab row (a Qt tab bar in its window) and its frame.
#include "page_control.h"

#include "canvas.h"
#include "font.h"
#include "tab_sheet.h"
#include "widget_control.h"
#include "window.h"

#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

#include <algorithm>

namespace vcl {
namespace {

// Space between the frame's outer edge and a page.
constexpr int kFrameMargin = 4;

} // namespace

// Starts in the button-face colour at 289 x 193 pixels; the tab bar comes only with the window, in
// WMCreate.
TPageControl::TPageControl(TComponent* owner) : TCustomControl(owner) {
  FColor = clBtnFace;
  SetBounds(0, 0, 289, 193);
}

TPageControl::~TPageControl() {
  // Clears each page's back pointer so no page keeps pointing at this control once it is gone.
  for (TTabSheet* page : pages_) page->pageControl_ = nullptr;
}

// A new page goes last and is placed over the page area; inserting does not make it active.
void TPageControl::InsertPage(TTabSheet* page) {
  pages_.push_back(page);
  page->pageControl_ = this;
  Realign();
  UpdateTabs();
}

void TPageControl::RemovePage(TTabSheet* page) {
  // Every occurrence of page is removed from the list.
  pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
  page->pageControl_ = nullptr;
  // Removing the active page leaves no page active; the page is not hidden and OnChange is not
  // told.
  if (activePage_ == page) activePage_ = nullptr;
  UpdateTabs();
}

void TPageControl::SetActivePage(TTabSheet* page) {
  // A page belonging to another control, or to none, is ignored.
  if (page && page->PageControl() != this) return;
  if (page == activePage_) return;
  TTabSheet* former = activePage_;
  activePage_ = page;
  // The new page is shown before the former one is hidden.
  if (page) page->Show();
  if (former) former->Hide();
  UpdateTabs();
  // Reached only when the active page actually changed, since an unchanged page returned above.
  if (OnChange) OnChange(this);
}

int TPageControl::ActivePageIndex() const {
  return activePage_ ? activePage_->PageIndex() : -1;
}

int TPageControl::TabHeight() const {
  // Before WMCreate there is no tab bar and the height is 0, so the page area starts at the
  // margin.
  if (tabBar_) return tabBar_->sizeHint().height();
  return 0;
}

// With 289 x 193 pixels and 20-pixel tabs, the arguments are 4, 24, 285 and 189.
TRect TPageControl::DisplayRect() const {
  return Rect(kFrameMargin, TabHeight() + kFrameMargin, Width() - kFrameMargin,
              Height() - kFrameMargin);
}

void TPageControl::AlignControls(TRect& rect) {
  // The base alignment runs first; then every page, shown or hidden, is laid over the same area.
  TCustomControl::AlignControls(rect);
  TRect area = DisplayRect();
  for (TTabSheet* page : pages_) page->SetBounds(area.Left, area.Top, area.Width(), area.Height());
}

void TPageControl::WMCreate(TMessage& message) {
  TCustomControl::WMCreate(message);
  // The bar is a Qt child of the control's window; tabBar_ is a QPointer, so it reads null once Qt
  // deletes the bar.
  auto* tabBar = new QTabBar(Handle());
  tabBar->setPalette(ClassicPalette());
  tabBar->setFont(TFont().ToQFont());
  tabBar->setDrawBase(false);
  tabBar->setExpanding(false);
  tabBar->setFocusPolicy(Qt::NoFocus);
  // Tab indexes map through tabPages_, since pages with hidden tabs have no tab; changes made
  // while UpdateTabs rebuilds the bar, and index -1 for no tab, are ignored.
  QObject::connect(tabBar, &QTabBar::currentChanged, tabBar, [this](int index) {
    if (!updatingTabs_ && index >= 0 && index < static_cast<int>(tabPages_.size()))
      SetActivePage(tabPages_[static_cast<std::size_t>(index)]);
  });
  tabBar_ = tabBar;
  UpdateTabs();
  tabBar->show();
  // Realigned after the bar exists, because TabHeight is no longer 0 and the page area moves down.
  Realign();
}

void TPageControl::UpdateTabs() {
  // tabPages_ is rebuilt even without a bar, so it stays in step with pages_.
  tabPages_.clear();
  for (TTabSheet* page : pages_)
    if (page->TabVisible()) tabPages_.push_back(page);
  if (!tabBar_) return;
  updatingTabs_ = true;
  while (tabBar_->count() > 0) tabBar_->removeTab(0);
  for (TTabSheet* page : tabPages_) {
    int index = tabBar_->addTab(QString::fromStdString(page->Caption()));
    if (page == activePage_) tabBar_->setCurrentIndex(index);
  }
  // With no active page, or one whose tab is hidden, no tab is current.
  if (std::find(tabPages_.begin(), tabPages_.end(), activePage_) == tabPages_.end())
    tabBar_->setCurrentIndex(-1);
  QSize size = tabBar_->sizeHint();
  // The bar sits 2 pixels in from the left, no wider than the control less the margin, and as tall
  // as it asks.
  tabBar_->setGeometry(kFrameMargin / 2, 0, std::min(size.width(), Width() - kFrameMargin),
                       size.height());
  updatingTabs_ = false;
  // Repaints, since the frame's top depends on the tab height.
  Invalidate();
}

void TPageControl::Paint() {
  QImage& image = Handle()->Image();
  QPainter painter(&image);
  // The background takes the parent's colour so the control blends into it, or its own colour with
  // no parent.
  painter.fillRect(image.rect(), QColor::fromRgb(ColorToQRgb(Parent() ? Parent()->Color() : Color())));
  QStyleOptionTabWidgetFrame frame;
  // The frame starts one pixel above the tab row's bottom, so the tabs sit on its top line.
  frame.rect = QRect(0, TabHeight() - 1, Width(), Height() - TabHeight() + 1);
  frame.palette = ClassicPalette();
  frame.shape = QTabBar::RoundedNorth;
  frame.lineWidth = 2;
  // Without a tab bar only the background is painted.
  if (!tabBar_) return;
  frame.tabBarSize = tabBar_->size();
  tabBar_->style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, tabBar_);
}

} // namespace vcl
