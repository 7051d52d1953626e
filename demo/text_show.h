// The demo's two 3-D texts under the views: titles that turn one after another, and a crawl of
// lines receding into the distance.
#pragma once

#include <qv3dtext/qv3dtext.h>
#include <vcl/win_control.h>

class TTextShow {
public:
  // Places both texts on host, side by side, each width x height, from (left, top).
  TTextShow(vcl::TWinControl& host, int left, int top, int width, int height);

private:
  qv3dtext::TQv3DText turning_;
  qv3dtext::TQv3DText crawl_;
};
