// One of the demo's views with its caption above it: a labelled, framed scene view that
// reports how long each of its frames took.
#pragma once

#include "text_strip.h"

#include <qv3d/qv3d.h>
#include <vcl/vcl.h>

#include <functional>
#include <string>

// A scene view that times its paints.
class TTimedView : public qv3d::TQv3DView {
public:
  using qv3d::TQv3DView::TQv3DView;

  // Gets the milliseconds each frame took to draw.
  std::function<void(double)> OnFrame;

protected:
  void Paint() override;
};

class TViewPane : public vcl::TCustomControl {
public:
  // A pane captioned caption.
  TViewPane(vcl::TComponent* owner, const std::string& caption);

  TTimedView& View() { return view_; }

protected:
  void AlignControls(vcl::TRect& rect) override;

private:
  TTextStrip caption_;
  TTimedView view_;
};
