// Canvas drawing: every operation opens a painter on the surface, placed at the canvas's
// origin and clipped to its extent and clipping, draws aliased, and closes it again.
#include "canvas.h"

#include "device_canvas.h"
#include "graphic.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <cstdlib>

namespace vcl {

// The lowest byte of the RGB value becomes Qt's red byte and the third byte becomes blue, and
// alpha is always opaque. For example, 0x00336699 gives 0xFF996633.
unsigned ColorToQRgb(TColor color) {
  auto rgb = static_cast<unsigned>(ColorToRGB(color));
  return 0xFF000000u | (rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | (rgb >> 16 & 0xFFu);
}

namespace {

// The rectangle is built from its width and height, so TRect's excluded right and bottom edges
// stay excluded. For example, {2, 3, 10, 7} becomes QRect(2, 3, 8, 4), whose right() is 9.
QRect toQRect(const TRect& rect) { return {rect.Left, rect.Top, rect.Width(), rect.Height()}; }

// The on and off runs of the platform's one-pixel pen styles; empty for solid and clear.
std::vector<int> dashPattern(TPenStyle style) {
  // Entries alternate between an on run and an off run, starting with on, and every pattern has an
  // even count.
  switch (style) {
  case psDash: return {18, 6};
  case psDot: return {3, 3};
  case psDashDot: return {9, 6, 3, 6};
  case psDashDotDot: return {9, 3, 3, 3, 3, 3};
  case psSolid:
  case psClear: break;
  }
  return {};
}

// The pixels of a one-pixel outline of rect (right and bottom excluded), clockwise from the
// top-left corner, each once.
std::vector<QPoint> outlinePixels(const QRect& rect) {
  std::vector<QPoint> pixels;
  // QRect's right() and bottom() are the last pixels inside the rectangle, so every loop bound is
  // inclusive.
  int left = rect.left(), top = rect.top(), right = rect.right(), bottom = rect.bottom();
  for (int x = left; x <= right; ++x) pixels.emplace_back(x, top);
  for (int y = top + 1; y <= bottom; ++y) pixels.emplace_back(right, y);
  // These guards keep a one-row or one-column rectangle from visiting its pixels twice. A 3 x 2
  // rectangle at (0, 0) yields (0,0), (1,0), (2,0), (2,1), (1,1), (0,1): six pixels, and the left
  // side adds none.
  if (bottom > top)
    for (int x = right - 1; x >= left; --x) pixels.emplace_back(x, bottom);
  if (right > left)
    for (int y = bottom - 1; y > top; --y) pixels.emplace_back(left, y);
  return pixels;
}

// The pixels of a one-pixel line from a towards b, b itself excluded, as the platform draws it.
std::vector<QPoint> linePixels(QPoint a, QPoint b) {
  std::vector<QPoint> pixels;
  int dx = std::abs(b.x() - a.x()), sx = a.x() < b.x() ? 1 : -1;
  int dy = -std::abs(b.y() - a.y()), sy = a.y() < b.y() ? 1 : -1;
  // This is Bresenham's stepping, with dy kept negative. For a = (0,0) and b = (3,1), error starts
  // at 2 and the loop yields (0,0), (1,0), (2,1). When a equals b the list is empty.
  int error = dx + dy;
  QPoint p = a;
  while (p != b) {
    pixels.push_back(p);
    int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      p.rx() += sx;
    }
    if (doubled <= dx) {
      error += dx;
      p.ry() += sy;
    }
  }
  return pixels;
}

} // namespace

class CanvasPainter {
public:
  // With no surface, or a null image, the painter is never begun. operator bool is then false, so
  // DrawWithPainter draws nothing and tells no change.
  explicit CanvasPainter(TCanvas& canvas) : image_(canvas.Surface()) {
    if (!image_ || image_->isNull()) return;
    painter_.begin(image_);
    TPoint origin = canvas.Origin();
    painter_.translate(origin.X, origin.Y);
    // The translation comes first so that Qt reads the clip region in canvas coordinates, the
    // coordinates Clipping uses.
    painter_.setClipRegion(canvas.Clipping());
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
  }
  explicit operator bool() const { return painter_.isActive(); }
  QPainter& operator*() { return painter_; }

private:
  QImage* image_;
  // QPainter's destructor ends painting, so the painter is closed when a CanvasPainter goes out of
  // scope.
  QPainter painter_;
};

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() { ForgetCanvas(this); }

win::HDC TCanvas::Handle() {
  win::HDC dc = SurfaceDC();
  SelectCanvas(dc, this);
  return dc;
}

// The surface's rectangle is shifted into canvas coordinates. For example, a 100 x 50 surface with
// origin (10, 5) gives {-10, -5, 90, 45}. A null surface gives an empty rectangle.
TRect TCanvas::Extent() {
  QImage* image = Surface();
  TPoint origin = Origin();
  if (!image) return {};
  return {-origin.X, -origin.Y, image->width() - origin.X, image->height() - origin.Y};
}

// Without a clip of its own, the canvas may draw on its whole extent. With one, the result still
// never reaches past the surface.
QRegion TCanvas::Clipping() {
  QRegion region(toQRect(Extent()));
  return clip_ ? region.intersected(*clip_) : region;
}

// A clear brush returns before any painter is opened, so OnChange is not told.
void TCanvas::FillRect(const TRect& rect) {
  if (brush_.Style() == bsClear) return;
  DrawWithPainter([&](QPainter& painter) {
    painter.fillRect(toQRect(rect), QColor::fromRgb(ColorToQRgb(brush_.Color())));
  });
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  DrawWithPainter([&](QPainter& painter) {
    if (brush_.Style() != bsClear)
      painter.fillRect(QRect(x1, y1, x2 - x1, y2 - y1),
                       QColor::fromRgb(ColorToQRgb(brush_.Color())));
    // When the outline is skipped, the fill has already been done and OnChange is still told.
    if (pen_.Style() == psClear || x2 - x1 < 1 || y2 - y1 < 1) return;
    if (Patterned()) {
      DrawPattern(painter, outlinePixels(QRect(x1, y1, x2 - x1, y2 - y1)));
      return;
    }
    // With a one-pixel pen, Qt outlines a QRect one pixel smaller than the rectangle on pixels x1
    // to x2 - 1, so the right and bottom edges stay excluded. For example, (0, 0, 4, 3) outlines
    // columns 0 to 3 and rows 0 to 2. A width of 0 draws one pixel wide.
    painter.setPen(QPen(QColor::fromRgb(ColorToQRgb(pen_.Color())), std::max(1, pen_.Width()),
                        Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
  });
}

// Pens wider than one pixel never pattern, so their dashed styles draw solid.
bool TCanvas::Patterned() const { return pen_.Width() <= 1 && !dashPattern(pen_.Style()).empty(); }

// Runs only when Patterned holds, so pattern has at least one run. The pattern restarts with each
// call, so each rectangle or line begins with an on run. With the dot pattern, pixels 0 to 2 are
// on, 3 to 5 off and 6 to 8 on.
void TCanvas::DrawPattern(QPainter& painter, const std::vector<QPoint>& pixels) {
  std::vector<int> pattern = dashPattern(pen_.Style());
  std::vector<QPoint> on, off;
  std::size_t run = 0;
  int left = pattern[0];
  for (const QPoint& pixel : pixels) {
    (run % 2 == 0 ? on : off).push_back(pixel);
    if (--left == 0) {
      run = (run + 1) % pattern.size();
      left = pattern[run];
    }
  }
  painter.setPen(QPen(QColor::fromRgb(ColorToQRgb(pen_.Color())), 1));
  painter.drawPoints(on.data(), static_cast<int>(on.size()));
  // The on pixels are drawn before this point. Gaps take the brush's colour only under a brush
  // that is not clear.
  if (brush_.Style() == bsClear) return;
  painter.setPen(QPen(QColor::fromRgb(ColorToQRgb(brush_.Color())), 1));
  painter.drawPoints(off.data(), static_cast<int>(off.size()));
}

// Only the position moves; nothing is drawn and OnChange is not told.
void TCanvas::MoveTo(int x, int y) { penPos_ = {x, y}; }

void TCanvas::LineTo(int x, int y) {
  TPoint from = penPos_;
  penPos_ = {x, y};
  // The pen position has already moved, so a clear pen still advances it.
  if (pen_.Style() == psClear) return;
  DrawWithPainter([&](QPainter& painter) {
    QColor color = QColor::fromRgb(ColorToQRgb(pen_.Color()));
    // Wider pens go to Qt's own line drawing with flat caps instead of the pixel list.
    if (pen_.Width() > 1) {
      painter.setPen(QPen(color, pen_.Width(), Qt::SolidLine, Qt::FlatCap));
      painter.drawLine(from.X, from.Y, x, y);
      return;
    }
    // One pixel list serves both the patterned path and the solid path.
    std::vector<QPoint> pixels = linePixels({from.X, from.Y}, {x, y});
    if (Patterned()) {
      DrawPattern(painter, pixels);
      return;
    }
    painter.setPen(QPen(color, 1));
    painter.drawPoints(pixels.data(), static_cast<int>(pixels.size()));
  });
}

// sourceRect is in source's canvas coordinates and is shifted by source's origin onto its surface.
// The copied part is then stretched into dest. A null source, or a source without a surface, draws
// nothing.
void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect) {
  QImage* image = source ? source->Surface() : nullptr;
  if (!image) return;
  TPoint origin = source->Origin();
  // A copy first, so that a canvas can copy onto itself.
  QImage part = image->copy(toQRect(sourceRect).translated(origin.X, origin.Y));
  DrawImage(dest, part, {0, 0, part.width(), part.height()});
}

void TCanvas::Draw(int x, int y, TGraphic* graphic) {
  if (graphic && !graphic->Empty())
    graphic->Draw(*this, Bounds(x, y, graphic->Width(), graphic->Height()));
}

void TCanvas::StretchDraw(const TRect& rect, TGraphic* graphic) {
  if (graphic && !graphic->Empty()) graphic->Draw(*this, rect);
}

void TCanvas::DrawImage(const TRect& dest, const QImage& image, const TRect& sourceRect) {
  DrawWithPainter([&](QPainter& painter) {
    painter.drawImage(toQRect(dest), image, toQRect(sourceRect));
  });
}

// The inner block ends the painter before Changed, so OnChange handlers see the finished pixels.
// An inactive painter skips both the drawing and Changed.
void TCanvas::DrawWithPainter(const std::function<void(QPainter&)>& draw) {
  {
    CanvasPainter painter(*this);
    if (!painter) return;
    draw(*painter);
  }
  Changed();
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  DrawWithPainter([&](QPainter& painter) { WriteText(painter, x, y, text); });
}

// The background fill spans the text's advance width and the font's cell height. The baseline is
// set at y plus the ascent, so (x, y) is the cell's top-left corner.
void TCanvas::WriteText(QPainter& painter, int x, int y, const std::string& text) {
  QFont font = font_.ToQFont();
  QFontMetrics metrics(font);
  QString string = QString::fromStdString(text);
  if (brush_.Style() != bsClear)
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(string), metrics.height()),
                     QColor::fromRgb(ColorToQRgb(brush_.Color())));
  painter.setFont(font);
  painter.setPen(QColor::fromRgb(ColorToQRgb(font_.Color())));
  painter.drawText(x, y + metrics.ascent(), string);
  // The pen position moves to the end of the text on the same y. This happens only when a painter
  // could be opened.
  penPos_ = {x + metrics.horizontalAdvance(string), y};
}

// The text is ignored; every text has the font's cell height.
int TCanvas::TextHeight(const std::string&) { return QFontMetrics(font_.ToQFont()).height(); }

int TCanvas::TextWidth(const std::string& text) {
  return QFontMetrics(font_.ToQFont()).horizontalAdvance(QString::fromStdString(text));
}

// Both the canvas's extent and the image's own bounds are checked. The pixel's alpha is dropped.
TColor TCanvas::Pixels(int x, int y) {
  QImage* image = Surface();
  TPoint origin = Origin();
  if (!image || !Extent().Contains(x, y) || !image->valid(x + origin.X, y + origin.Y)) return clNone;
  QRgb pixel = image->pixel(x + origin.X, y + origin.Y);
  return RGBColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// The pixel is drawn through the painter, so clipping applies. OnChange is told even when the
// pixel lies outside the clipping.
void TCanvas::SetPixel(int x, int y, TColor color) {
  DrawWithPainter([&](QPainter& painter) {
    painter.setPen(QPen(QColor::fromRgb(ColorToQRgb(color)), 1));
    painter.drawPoint(x, y);
  });
}

void TCanvas::Changed() {
  if (OnChange) OnChange(this);
}

void TCanvas::ResetState() {
  clip_.reset();
  saved_.clear();
}

// A null entry records that there was no clip of the canvas's own, so RestoreState can bring back
// the unclipped state as well.
void TCanvas::SaveState() {
  saved_.push_back(clip_ ? std::make_unique<QRegion>(*clip_) : nullptr);
}

void TCanvas::RestoreState() {
  if (saved_.empty()) return;
  clip_ = std::move(saved_.back());
  saved_.pop_back();
}

// The new clip starts from Clipping, which already includes the extent. Once narrowed, the
// clipping only widens again through RestoreState or ResetState.
void TCanvas::IntersectClipRect(const TRect& rect) {
  QRegion narrowed = Clipping().intersected(toQRect(rect));
  clip_ = std::make_unique<QRegion>(narrowed);
}

// QRect's width and height turn the box back into TRect's excluded right and bottom edges.
TRect TCanvas::ClipRect() {
  QRect box = Clipping().boundingRect();
  return {box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
}

} // namespace vcl
