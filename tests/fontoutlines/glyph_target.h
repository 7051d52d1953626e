// What the glyph tests draw into: a bitmap with an OpenGL context, 256 glyph lists made from a
// font selected into its device context, and Qt's own outline of the same glyphs for comparison.
#pragma once

#include "gl/bitmap_target.h"

#include <vcl/font.h>
#include <vcl/font_outlines.h>

#include <GL/gl.h>

#include <QPainterPath>
#include <QRawFont>

#include <array>
#include <string>
#include <vector>

namespace glyphtest {

inline constexpr int Size = 240;        // the target is Size x Size pixels
inline constexpr double PixelsPerEm = 160;
inline constexpr double OriginX = 40;   // where the glyph's baseline origin lands, in pixels
inline constexpr double OriginY = 60;   // from the bottom

// Qt's raw font of a face at one design unit per pixel, unhinted.
inline QRawFont RawFont(const std::string& family, bool bold = false) {
  QFont font(QString::fromStdString(family));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setPixelSize(2048);
  QRawFont raw = QRawFont::fromFont(font);
  raw.setPixelSize(raw.unitsPerEm());
  return raw;
}

inline quint32 GlyphOf(const QRawFont& raw, char32_t c) {
  return raw.glyphIndexesForString(QString::fromUcs4(&c, 1)).value(0);
}

// The glyph's outline in em units, Y downwards, as Qt fills it.
inline QPainterPath QtOutline(const QRawFont& raw, char32_t c) {
  QPainterPath path = raw.pathForGlyph(GlyphOf(raw, c));
  path.setFillRule(Qt::WindingFill);
  QTransform toEm;
  toEm.scale(1 / raw.pixelSize(), 1 / raw.pixelSize());
  return toEm.map(path);
}

inline double QtAdvance(const QRawFont& raw, char32_t c) {
  return raw.advancesForGlyphIndexes(QList<quint32>{GlyphOf(raw, c)}, QRawFont::UseDesignMetrics)
             .value(0)
             .x() /
         raw.pixelSize();
}

// A row-major Size x Size mask, row 0 at the top.
using Mask = std::vector<bool>;

// Qt's aliased fill of outline at the glyph tests' scale and origin.
Mask QtMask(const QPainterPath& outline);

struct GlyphTarget {
  // Glyph lists 0..255 of font (default: "Arial") with the given deviation and extrusion.
  explicit GlyphTarget(float deviation = 0, float extrusion = 0.1f,
                       int format = win::WGL_FONT_POLYGONS, const vcl::TFont* font = nullptr);
  ~GlyphTarget();
  GlyphTarget(const GlyphTarget&) = delete;
  GlyphTarget& operator=(const GlyphTarget&) = delete;

  // The front face of the glyph of code as drawn straight on, one em PixelsPerEm pixels.
  Mask DrawnMask(unsigned code);

  gltest::BitmapTarget target{Size, Size};
  vcl::TFont arial;
  GLuint listBase = 0;
  win::BOOL made = win::FALSE;
  std::array<win::GLYPHMETRICSFLOAT, 256> metrics{};
};

// How many pixels differ between two masks.
int DifferingPixels(const Mask& a, const Mask& b);
int SetPixels(const Mask& mask);

} // namespace glyphtest
