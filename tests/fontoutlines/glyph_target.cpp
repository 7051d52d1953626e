// The glyph tests' target and masks.
#include "glyph_target.h"

#include <QImage>
#include <QPainter>

namespace glyphtest {

Mask QtMask(const QPainterPath& outline) {
  QImage image(Size, Size, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(OriginX, Size - OriginY);
    // Qt's Y axis runs down, so the baseline goes to row Size - OriginY = 180 from the top, the
    // same place where OpenGL puts it 60 rows up from the bottom.
    painter.scale(PixelsPerEm, PixelsPerEm);
    painter.fillPath(outline, Qt::white);
  }
  // The painter's scope has ended, so painting is finished before the pixels are read.
  Mask mask(Size * Size);
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) mask[y * Size + x] = image.pixel(x, y) != qRgb(0, 0, 0);
  return mask;
}

GlyphTarget::GlyphTarget(float deviation, float extrusion, int format, const vcl::TFont* font) {
  arial.SetName("Arial");
  // Without a current context no lists are made, so listBase stays 0 and made stays FALSE.
  if (!target.makeCurrent()) return;
  listBase = glGenLists(256);
  // The font is selected into the device context only while the outlines are built, and the
  // previous font is put back afterwards.
  win::HFONT previous = win::SelectObject(target.dc, font ? font : &arial);
  made = win::wglUseFontOutlines(target.dc, 0, 256, listBase, deviation, extrusion, format,
                                 metrics.data());
  win::SelectObject(target.dc, previous);
}

GlyphTarget::~GlyphTarget() {
  // A listBase of 0 means the constructor returned before it made any lists.
  if (listBase && target.makeCurrent()) glDeleteLists(listBase, 256);
}

Mask GlyphTarget::DrawnMask(unsigned code) {
  target.makeCurrent();
  glViewport(0, 0, Size, Size);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, Size, 0, Size, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslated(OriginX, OriginY, 0);
  glScaled(PixelsPerEm, PixelsPerEm, PixelsPerEm);
  // With lighting off, glColor3f's flat white is what gets drawn.
  glDisable(GL_LIGHTING);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor3f(1, 1, 1);
  glCallList(listBase + code);
  std::vector<GLubyte> rgba(Size * Size * 4);
  glReadPixels(0, 0, Size, Size, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  Mask mask(Size * Size);
  // glReadPixels returns rows bottom-up, so rows are flipped (read row 0 becomes mask row 239),
  // and only the red byte is tested.
  for (int row = 0; row < Size; ++row)
    for (int x = 0; x < Size; ++x)
      mask[(Size - 1 - row) * Size + x] = rgba[(row * Size + x) * 4] != 0;
  return mask;
}

int DifferingPixels(const Mask& a, const Mask& b) {
  int count = 0;
  for (std::size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
  return count;
}

int SetPixels(const Mask& mask) {
  int count = 0;
  for (bool set : mask) count += set;
  return count;
}

} // namespace glyphtest
