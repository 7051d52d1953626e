// vcl::TCanvas: the framework's drawing surface with its pen, brush and font. It draws with
// QPainter, without anti-aliasing, into the pixels of a window or a bitmap, so every pixel is
// exact; Handle is the device context that shows the same pixels.
#pragma once

#include "brush.h"
#include "font.h"
#include "pen.h"
#include "types.h"

#include <gl/win_types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QImage;
class QPainter;
class QPoint;
class QRegion;

namespace vcl {

class TGraphic;

class TCanvas : public TPersistent {
public:
  TCanvas();
  ~TCanvas() override;

  TPen* Pen() { return &pen_; }
  TBrush* Brush() { return &brush_; }
  TFont* Font() { return &font_; }
  // Copies font's settings into the canvas's font.
  void SetFont(TFont* font) { font_.Assign(font); }

  // The device context showing the canvas's pixels, with this canvas's font, brush and pen
  // selected into it; null when there is nothing to draw on.
  win::HDC Handle();

  // Fills rect with the brush (nothing with a clear brush).
  void FillRect(const TRect& rect);
  // Fills the rectangle with the brush and outlines it with the pen; right and bottom edges
  // excluded. A one-pixel dashed or dotted pen draws the platform's patterns (dash 18 on,
  // 6 off; dot 3 on, 3 off; dash-dot 9, 6, 3, 6; dash-dot-dot 9, 3, 3, 3, 3, 3) around the
  // outline from the top-left corner clockwise, the gaps in the brush's colour unless the
  // brush is clear; a wider pen of those styles draws solid.
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
  // Moves the pen position.
  void MoveTo(int x, int y);
  // Draws with the pen from the pen position to (x, y), that end pixel excluded, and moves
  // there; dashed pens as for Rectangle, the pattern starting at the pen position.
  void LineTo(int x, int y);
  TPoint PenPos() const { return penPos_; }
  // Copies source's sourceRect into dest here, stretched to fit.
  void CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect);
  // Draws graphic at its own size with its top-left corner at (x, y).
  void Draw(int x, int y, TGraphic* graphic);
  // Draws graphic stretched into rect.
  void StretchDraw(const TRect& rect, TGraphic* graphic);
  // Draws image's sourceRect stretched into dest; what graphics use to draw themselves.
  void DrawImage(const TRect& dest, const QImage& image, const TRect& sourceRect);
  // Runs draw with a painter on the surface, placed and clipped as every drawing of the
  // canvas; what graphics that are not pixels use to draw themselves.
  void DrawWithPainter(const std::function<void(QPainter&)>& draw);
  // Writes text with the font, its cell's top-left at (x, y), on the brush unless it is clear.
  void TextOut(int x, int y, const std::string& text);
  // Height of the font's character cell (ascent plus descent), for any text.
  int TextHeight(const std::string& text);
  int TextWidth(const std::string& text);
  // The colour of one pixel (clNone outside the surface); SetPixel changes it.
  TColor Pixels(int x, int y);
  void SetPixel(int x, int y, TColor color);

  // Saves the clipping; RestoreState brings back the last saved one (nothing when none is
  // saved).
  void SaveState();
  void RestoreState();
  // Narrows the clipping to rect.
  void IntersectClipRect(const TRect& rect);
  // The bounding box of what may be drawn on, in canvas coordinates.
  TRect ClipRect();

  // Told after every drawing on the canvas.
  TNotifyEvent OnChange;

  // Forgets the clipping and the saved states; a control does this before each paint, as a
  // fresh device context has none.
  void ResetState();

protected:
  // The pixels drawn on, or null when there are none yet.
  virtual QImage* Surface() = 0;
  virtual win::HDC SurfaceDC() = 0;
  // Where the canvas's (0, 0) lies on the surface.
  virtual TPoint Origin() { return {}; }
  // The part of the surface this canvas may draw on, in canvas coordinates.
  virtual TRect Extent();

private:
  friend class CanvasPainter;
  QRegion Clipping();
  void Changed();
  // TextOut's drawing.
  void WriteText(QPainter& painter, int x, int y, const std::string& text);
  // Whether the pen draws one of the platform's one-pixel patterns.
  bool Patterned() const;
  // Draws pixels, in order, in the pen's pattern.
  void DrawPattern(QPainter& painter, const std::vector<QPoint>& pixels);

  TPen pen_;
  TBrush brush_;
  TFont font_;
  TPoint penPos_;
  std::unique_ptr<QRegion> clip_;  // null: no clipping of the canvas's own
  std::vector<std::unique_ptr<QRegion>> saved_;
};

// QColor-free conversion of a colour (system colours resolved) to Qt's 0xAARRGGBB value.
unsigned ColorToQRgb(TColor color);

} // namespace vcl
