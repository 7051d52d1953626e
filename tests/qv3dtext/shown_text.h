// A 3-D text control on a shown form, and what its painted window shows: the box of the pixels
// that differ from the background.
#pragma once

#include <qv3dtext/qv3dtext.h>
#include <vcl/vcl.h>

#include <gtest/gtest.h>

#include <QImage>

namespace texttest {

// The smallest rectangle around the pixels unlike the background; empty when there are none.
struct Ink {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  int pixels = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

inline Ink InkOf(vcl::TCanvas& canvas, int width, int height, vcl::TColor background) {
  Ink ink{width, height, 0, 0, 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (canvas.Pixels(x, y) == background) continue;
      ++ink.pixels;
      ink.left = std::min(ink.left, x);
      ink.top = std::min(ink.top, y);
      ink.right = std::max(ink.right, x + 1);
      ink.bottom = std::max(ink.bottom, y + 1);
    }
  if (ink.pixels == 0) ink = {};
  return ink;
}

// What colours the pixels of the ink that differ from the background have.
struct Colours {
  bool grey = true;     // every pixel has red = green = blue
  bool reddish = true;  // every pixel has red >= green and red >= blue
  int darkest = 255;    // the lowest red of a pixel
  int mostRed = 0;      // the largest red - green of a pixel
};

inline Colours ColoursOf(vcl::TCanvas& canvas, const Ink& ink, vcl::TColor background) {
  Colours colours;
  for (int y = ink.top; y < ink.bottom; ++y)
    for (int x = ink.left; x < ink.right; ++x) {
      const vcl::TColor c = canvas.Pixels(x, y);
      if (c == background) continue;
      const int r = c & 0xFF, g = c >> 8 & 0xFF, b = c >> 16 & 0xFF;
      colours.grey &= r == g && g == b;
      colours.reddish &= r >= g && r >= b;
      colours.darkest = std::min(colours.darkest, r);
      colours.mostRed = std::max(colours.mostRed, r - g);
    }
  return colours;
}

struct ShownText : testing::Test {
  // Animation period 0: the thread makes one step once the window exists and then waits.
  ShownText() : form(nullptr), text(nullptr) {
    text.SetAnimationPeriod(0);
    text.SetParent(&form);
    text.SetBounds(0, 0, 105, 105);
    form.Show();
    vcl::Application->ProcessMessages();
  }
  // What the window shows after an immediate paint.
  Ink PaintedInk() {
    text.Paint();
    return InkOf(*text.Canvas(), text.ClientWidth(), text.ClientHeight(),
                 vcl::ColorToRGB(text.Color()));
  }
  QImage PaintedImage() {
    text.Paint();
    QImage image(text.ClientWidth(), text.ClientHeight(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const vcl::TColor c = text.Canvas()->Pixels(x, y);
        image.setPixel(x, y, qRgb(c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF));
      }
    return image;
  }
  // The colours of the ink's pixels that differ from the background.
  Colours InkColours(const Ink& ink) {
    return ColoursOf(*text.Canvas(), ink, vcl::ColorToRGB(text.Color()));
  }
  void SetLines(std::initializer_list<const char*> lines) {
    vcl::TStringList list;
    for (const char* line : lines) list.Add(line);
    text.SetText(&list);
  }

  vcl::TForm form;
  qv3dtext::TQv3DText text;
};

} // namespace texttest
