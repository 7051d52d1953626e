// The demo's two 3-D texts under the views: titles that turn one after another, and a crawl of
// lines receding into the distance.
#pragma once

#include <qv3dtext.h>
#include <vcl/form.h>

class TTextShow {
public:
  // Places both texts on form, side by side, in a strip of the given height from top down.
  TTextShow(vcl::TForm& form, int top, int height);

private:
  qv3dtext::TQv3DText turning_;
  qv3dtext::TQv3DText crawl_;
};
