// What a human figure view draws: the figure framed at the default distance, and markups
// drawn where they were placed.
#include "shown_man_view.h"

#include <vcl/bitmap.h>

#include <QImage>

#include <cstdlib>

namespace mantest {
namespace {

bool IsBackground(vcl::TColor c) { return c == vcl::TColor(0xFFFFFF); }

bool IsLitBlue(vcl::TColor c) {
  const int r = c & 0xFF, g = c >> 8 & 0xFF, b = c >> 16 & 0xFF;
  return b > 128 && r < 64 && g < 64;
}

struct Picture : ShownManView {
  // The rows of the painted view that hold anything but the background: first and last.
  std::pair<int, int> FigureRows() {
    view.Paint();
    int top = -1, bottom = -1;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        if (!IsBackground(view.Canvas()->Pixels(x, y))) {
          if (top < 0) top = y;
          bottom = y;
          break;
        }
    return {top, bottom};
  }
};

// 0.75 units of figure at 1.01 units from the eye under a 45-degree field of view: 0.9 of
// the height, about centred (the toes, nearer the eye, reach a little lower).
TEST_F(Picture, TheFigureFillsNineTenthsOfTheViewsHeightCentred) {
  for (auto type : {qvman3d::qvmMan, qvman3d::qvmWoman}) {
    SCOPED_TRACE(static_cast<int>(type));
    view.SetManType(type);
    const auto [top, bottom] = FigureRows();
    ASSERT_GE(top, 0);
    const double fill = (bottom - top + 1) / 200.0;
    EXPECT_NEAR(type == qvman3d::qvmMan ? 0.90 : 0.845, fill, 0.02);
    EXPECT_NEAR(200 - 1 - bottom, top, 6);
  }
}

TEST_F(Picture, AMarkupIsDrawnAtThePixelItWasAddedAt) {
  MakeMarker(*world().InsertTemplate, 0.001f);
  world().InsertTemplate->Translate = {0, 0, float(qvman3d::QVMARKUPZ)};
  world().InsertTemplate->Color = {0, 0, 1};
  view.Paint();
  EXPECT_FALSE(IsLitBlue(view.Canvas()->Pixels(100, 60)));
  EXPECT_FALSE(IsLitBlue(view.Canvas()->Pixels(30, 170)));
  view.AddMarkup(100, 60);
  view.AddMarkup(30, 170);
  view.Paint();
  EXPECT_TRUE(IsLitBlue(view.Canvas()->Pixels(100, 60)));
  EXPECT_TRUE(IsLitBlue(view.Canvas()->Pixels(30, 170)));
  EXPECT_FALSE(IsLitBlue(view.Canvas()->Pixels(100, 100)));

  // Turning the camera leaves the markups where they are on the screen.
  view.SetRotateY(90);
  view.Paint();
  EXPECT_TRUE(IsLitBlue(view.Canvas()->Pixels(100, 60)));
  // For a person to look at: QV_MAN_PICTURE=file.png.
  if (const char* out = std::getenv("QV_MAN_PICTURE")) {
    vcl::TBitmap picture;
    view.CopyToBitmap(picture, 200, 200);
    picture.Image().save(out);
  }
}

} // namespace
} // namespace mantest
