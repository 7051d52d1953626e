// The view pane's layout and the timed view's frames.
#include "view_pane.h"

#include <chrono>

namespace {
constexpr int kCaptionHeight = 22;
constexpr int kBorder = 2;  // pixels of the pane's face around the view
}

void TTimedView::Paint() {
  const auto start = std::chrono::steady_clock::now();
  qv3d::TQv3DView::Paint();
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  if (OnFrame) OnFrame(took.count());
}

TViewPane::TViewPane(vcl::TComponent* owner, const std::string& caption)
    : vcl::TCustomControl(owner), caption_(nullptr), view_(nullptr) {
  SetColor(vcl::clBtnShadow);
  caption_.SetParent(this);
  caption_.SetText(caption);
  caption_.SetCentred(true);
  view_.SetParent(this);
}

// The caption across the top, the view filling the rest inside a thin border.
void TViewPane::AlignControls(vcl::TRect& rect) {
  caption_.SetBounds(rect.Left, rect.Top, rect.Width(), kCaptionHeight);
  view_.SetBounds(rect.Left + kBorder, rect.Top + kCaptionHeight,
                  std::max(1, rect.Width() - 2 * kBorder),
                  std::max(1, rect.Height() - kCaptionHeight - kBorder));
}
