// The frame controls are drawn pixel by pixel into a picture of the rectangle's size, which
// is then copied onto the selected canvas: every pixel is exact, whatever the size.
#include "frame_control.h"

#include "canvas.h"
#include "device_canvas.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace win {
namespace {

using vcl::TColor;

// The picture being drawn, in coordinates of the control's rectangle.
class Cell {
public:
  Cell(int width, int height) : image_(width, height, QImage::Format_RGB32) {}
  const QImage& Image() const { return image_; }
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }

  void Pixel(int x, int y, TColor color) {
    if (image_.valid(x, y)) image_.setPixel(x, y, vcl::ColorToQRgb(color));
  }
  void Fill(const RECT& r, TColor color) {
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) Pixel(x, y, color);
  }
  // One ring inside r: top and left in topLeft, bottom and right (with the top-right and
  // bottom-left corners) in bottomRight; r shrinks by one.
  void Ring(RECT& r, TColor topLeft, TColor bottomRight) {
    for (int x = r.Left; x < r.Right; ++x) Pixel(x, r.Top, topLeft);
    for (int y = r.Top; y < r.Bottom; ++y) Pixel(r.Left, y, topLeft);
    for (int x = r.Left; x < r.Right; ++x) Pixel(x, r.Bottom - 1, bottomRight);
    for (int y = r.Top; y < r.Bottom; ++y) Pixel(r.Right - 1, y, bottomRight);
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  }
  // Rows of a glyph pattern ('#' painted) with its top-left at (x, y).
  template <std::size_t N>
  void Pattern(int x, int y, const char* const (&rows)[N], TColor color) {
    for (std::size_t row = 0; row < N; ++row)
      for (int column = 0; rows[row][column]; ++column)
        if (rows[row][column] == '#') Pixel(x + column, y + static_cast<int>(row), color);
  }

private:
  QImage image_;
};

// The 3-D edges: a raised button, its pushed (sunken) form, and a sunken well.
void raisedEdge(Cell& cell, RECT& r) {
  cell.Ring(r, vcl::cl3DLight, vcl::cl3DDkShadow);
  cell.Ring(r, vcl::clBtnHighlight, vcl::clBtnShadow);
}

void sunkenEdge(Cell& cell, RECT& r) {
  cell.Ring(r, vcl::clBtnShadow, vcl::clBtnHighlight);
  cell.Ring(r, vcl::cl3DDkShadow, vcl::cl3DLight);
}

// A solid triangle pointing in the scroll direction, centred in r.
void arrow(Cell& cell, const RECT& r, UINT direction) {
  const int size = std::min(r.Width(), r.Height());
  const int depth = std::max(1, (size + 2) / 3);
  const int centreX = r.Left + (r.Width() - 1) / 2, centreY = r.Top + (r.Height() - 1) / 2;
  const int startX = r.Left + (r.Width() - depth) / 2, startY = r.Top + (r.Height() - depth) / 2;
  for (int step = 0; step < depth; ++step) {
    const int half = depth - 1 - step;
    for (int across = -half; across <= half; ++across) {
      switch (direction) {
      case DFCS_SCROLLUP: cell.Pixel(centreX + across, startY + depth - 1 - step, vcl::clBtnText); break;
      case DFCS_SCROLLDOWN: cell.Pixel(centreX + across, startY + step, vcl::clBtnText); break;
      case DFCS_SCROLLLEFT: cell.Pixel(startX + depth - 1 - step, centreY + across, vcl::clBtnText); break;
      default: cell.Pixel(startX + step, centreY + across, vcl::clBtnText); break;
      }
    }
  }
}

// Caption glyphs, centred in the face r, in the button-text colour.
void closeGlyph(Cell& cell, const RECT& r) {
  const int size = std::max(2, std::min(r.Width(), r.Height()) - 2);
  const int x = r.Left + (r.Width() - size) / 2, y = r.Top + (r.Height() - size) / 2;
  for (int i = 0; i < size - 1; ++i) {
    cell.Pixel(x + i, y + i, vcl::clBtnText);
    cell.Pixel(x + i + 1, y + i, vcl::clBtnText);
    cell.Pixel(x + size - 1 - i, y + i, vcl::clBtnText);
    cell.Pixel(x + size - 2 - i, y + i, vcl::clBtnText);
  }
}

// An outlined window of width x height at (x, y) with a title bar two pixels thick.
void windowOutline(Cell& cell, int x, int y, int width, int height) {
  RECT box{x, y, x + width, y + height};
  cell.Ring(box, vcl::clBtnText, vcl::clBtnText);
  cell.Fill({x, y + 1, x + width, y + 2}, vcl::clBtnText);
}

void minGlyph(Cell& cell, const RECT& r) {
  const int width = std::max(2, r.Width() - 4);
  const int x = r.Left + (r.Width() - width) / 2, y = r.Bottom - 3;
  cell.Fill({x, y, x + width, y + 2}, vcl::clBtnText);
}

void maxGlyph(Cell& cell, const RECT& r) {
  const int size = std::max(3, std::min(r.Width(), r.Height()) - 2);
  windowOutline(cell, r.Left + (r.Width() - size) / 2, r.Top + (r.Height() - size) / 2, size, size);
}

// Two overlapping windows: the back one up and right, the front one down and left over it.
void restoreGlyph(Cell& cell, const RECT& r) {
  const int outer = std::max(5, std::min(r.Width(), r.Height()) - 2);
  const int size = outer * 2 / 3 + 1;
  const int x = r.Left + (r.Width() - outer) / 2, y = r.Top + (r.Height() - outer) / 2;
  windowOutline(cell, x + outer - size, y, size, size);
  cell.Fill({x, y + outer - size, x + size, y + outer}, vcl::clBtnFace);
  windowOutline(cell, x, y + outer - size, size, size);
}

void helpGlyph(Cell& cell, const RECT& r) {
  static const char* const mark[] = {
      ".###.",
      "##.##",
      "...##",
      "..##.",
      ".##..",
      ".##..",
      ".....",
      ".##..",
  };
  cell.Pattern(r.Left + (r.Width() - 5) / 2, r.Top + (r.Height() - 8) / 2, mark, vcl::clBtnText);
}

// A raised caption button (sunken while pushed, its glyph one pixel down and right).
bool captionButton(Cell& cell, UINT state) {
  RECT face{0, 0, cell.Width(), cell.Height()};
  const bool pushed = state & DFCS_PUSHED;
  pushed ? sunkenEdge(cell, face) : raisedEdge(cell, face);
  cell.Fill(face, vcl::clBtnFace);
  if (pushed) face = {face.Left + 1, face.Top + 1, face.Right + 1, face.Bottom + 1};
  switch (state & 0xFF) {
  case DFCS_CAPTIONCLOSE: closeGlyph(cell, face); return true;
  case DFCS_CAPTIONMIN: minGlyph(cell, face); return true;
  case DFCS_CAPTIONMAX: maxGlyph(cell, face); return true;
  case DFCS_CAPTIONRESTORE: restoreGlyph(cell, face); return true;
  case DFCS_CAPTIONHELP: helpGlyph(cell, face); return true;
  default: return false;
  }
}

// A raised scroll arrow; pushed, a flat shadow frame with the arrow one pixel down and right.
bool scrollButton(Cell& cell, UINT state) {
  RECT face{0, 0, cell.Width(), cell.Height()};
  const UINT direction = state & 0xFF;
  if (direction > DFCS_SCROLLRIGHT) return false;
  if (state & DFCS_PUSHED) {
    cell.Ring(face, vcl::clBtnShadow, vcl::clBtnShadow);
    cell.Fill(face, vcl::clBtnFace);
    face = {face.Left + 2, face.Top + 2, face.Right, face.Bottom};
  } else {
    raisedEdge(cell, face);
    cell.Fill(face, vcl::clBtnFace);
  }
  arrow(cell, face, direction);
  return true;
}

// A push button: raised, or sunken while pushed; checked, sunken on a dithered face.
void pushButton(Cell& cell, UINT state) {
  RECT face{0, 0, cell.Width(), cell.Height()};
  if (!(state & (DFCS_PUSHED | DFCS_CHECKED))) {
    raisedEdge(cell, face);
    cell.Fill(face, vcl::clBtnFace);
    return;
  }
  sunkenEdge(cell, face);
  cell.Fill(face, vcl::clBtnFace);
  if (!(state & DFCS_CHECKED) || (state & DFCS_PUSHED)) return;
  for (int y = face.Top; y < face.Bottom; ++y)
    for (int x = face.Left; x < face.Right; ++x)
      if ((x + y) % 2 == 0) cell.Pixel(x, y, vcl::clBtnHighlight);
}

// The largest square centred in the cell.
RECT centredSquare(const Cell& cell) {
  const int size = std::min(cell.Width(), cell.Height());
  const int x = (cell.Width() - size) / 2, y = (cell.Height() - size) / 2;
  return {x, y, x + size, y + size};
}

// A sunken box, white (face-coloured while pushed), with a check mark when checked.
void checkBox(Cell& cell, UINT state) {
  static const char* const mark[] = {
      "......#",
      ".....##",
      "#...###",
      "##.###.",
      "#####..",
      ".###...",
      "..#....",
  };
  cell.Fill({0, 0, cell.Width(), cell.Height()}, vcl::clBtnFace);
  RECT box = centredSquare(cell);
  sunkenEdge(cell, box);
  cell.Fill(box, state & DFCS_PUSHED ? vcl::clBtnFace : vcl::clWindow);
  if (state & DFCS_CHECKED)
    cell.Pattern(box.Left + (box.Width() - 7) / 2, box.Top + (box.Height() - 7) / 2, mark,
                 vcl::clWindowText);
}

// A sunken circle: two rings lit from the top left around a white well, with a dot when
// checked. Each pixel is placed by the distance of its centre from the circle's centre.
void radioButton(Cell& cell, UINT state) {
  cell.Fill({0, 0, cell.Width(), cell.Height()}, vcl::clBtnFace);
  const RECT box = centredSquare(cell);
  const double radius = box.Width() / 2.0;
  const double centreX = box.Left + radius, centreY = box.Top + radius;
  const double dotRadius = (radius - 2) / 2;
  for (int y = box.Top; y < box.Bottom; ++y) {
    for (int x = box.Left; x < box.Right; ++x) {
      const double dx = x + 0.5 - centreX, dy = y + 0.5 - centreY;
      const double distance = std::sqrt(dx * dx + dy * dy);
      const bool upperLeft = dx + dy < 0;
      if (distance >= radius) continue;
      if (distance >= radius - 1)
        cell.Pixel(x, y, upperLeft ? vcl::clBtnShadow : vcl::clBtnHighlight);
      else if (distance >= radius - 2)
        cell.Pixel(x, y, upperLeft ? vcl::cl3DDkShadow : vcl::cl3DLight);
      else if ((state & DFCS_CHECKED) && distance < dotRadius)
        cell.Pixel(x, y, vcl::clWindowText);
      else
        cell.Pixel(x, y, state & DFCS_PUSHED ? vcl::clBtnFace : vcl::clWindow);
    }
  }
}

bool drawButton(Cell& cell, UINT state) {
  if (state & DFCS_BUTTONPUSH) pushButton(cell, state);
  else if (state & DFCS_BUTTONRADIO) radioButton(cell, state);
  else checkBox(cell, state);
  return true;
}

} // namespace

BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state) {
  vcl::TCanvas* canvas = vcl::CanvasOfDC(dc);
  if (!canvas || !rect) return FALSE;
  if (rect->Width() <= 0 || rect->Height() <= 0) return TRUE;
  Cell cell(rect->Width(), rect->Height());
  bool drawn = false;
  switch (type) {
  case DFC_CAPTION: drawn = captionButton(cell, state); break;
  case DFC_SCROLL: drawn = scrollButton(cell, state); break;
  case DFC_BUTTON: drawn = drawButton(cell, state); break;
  default: break;
  }
  if (!drawn) return FALSE;
  canvas->DrawImage(*rect, cell.Image(), {0, 0, cell.Width(), cell.Height()});
  return TRUE;
}

} // namespace win
