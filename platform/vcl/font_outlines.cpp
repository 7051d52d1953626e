// Glyph outlines from Qt's raw font of the selected font, at a pixel size of one em in design
// units and without hinting, so that the outline is the font's own; curves flattened to the
// deviation asked for, faces tessellated by GLU with the non-zero winding rule (the contours of
// a composite glyph such as "Å" may overlap), walls between the faces one flat quad per edge.
#include "font_outlines.h"

#include "font.h"
#include "windows_1252.h"

#include <gl/wgl.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <QGuiApplication>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <vector>

namespace win {
namespace {

// A curve of the outline becomes at most this many segments, however fine the deviation.
constexpr int MaxSegmentsPerCurve = 64;

struct Point {
  double x;
  double y;
};
using Contour = std::vector<Point>;

// One glyph in em units, Y upwards.
struct GlyphOutline {
  std::vector<Contour> contours;
  GLYPHMETRICSFLOAT metrics{};
};

std::map<HDC, HFONT>& selectedFonts() {
  static std::map<HDC, HFONT> fonts;
  return fonts;
}

HFONT SelectedFont(HDC dc) {
  auto found = selectedFonts().find(dc);
  return found == selectedFonts().end() ? nullptr : found->second;
}

// The raw font of font's face and style whose pixel size is its em square in design units.
QRawFont RawFontOf(HFONT font) {
  static const vcl::TFont defaultFont;
  QFont face = (font ? font : &defaultFont)->ToQFont();
  face.setHintingPreference(QFont::PreferNoHinting);
  face.setPixelSize(2048);
  QRawFont raw = QRawFont::fromFont(face);
  if (raw.isValid() && raw.unitsPerEm() > 0 && raw.pixelSize() != raw.unitsPerEm())
    raw.setPixelSize(raw.unitsPerEm());
  return raw;
}

char32_t CharacterOfCode(DWORD code) {
  return code < 256 ? Windows1252ToUnicode(static_cast<unsigned char>(code))
                    : static_cast<char32_t>(code);
}

bool IsControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The glyph the font's character map gives c; 0 (the font's "missing" glyph) when it has none.
quint32 GlyphIndexOf(const QRawFont& raw, char32_t c) {
  const QList<quint32> indexes = raw.glyphIndexesForString(QString::fromUcs4(&c, 1));
  return indexes.isEmpty() ? 0 : indexes.first();
}

// Uniform steps along a cubic Bezier keep within tolerance of it when
// n >= sqrt(max |B''| / (8 tolerance)), and max |B''| <= 6 max(|p0 - 2p1 + p2|, |p1 - 2p2 + p3|).
int CurveSegments(const Point& p0, const Point& p1, const Point& p2, const Point& p3,
                  double tolerance) {
  const double bend = std::max(std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y),
                               std::hypot(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y));
  const double segments = std::ceil(std::sqrt(0.75 * bend / tolerance));
  return std::isfinite(segments) ? std::clamp(static_cast<int>(segments), 1, MaxSegmentsPerCurve)
                                 : 1;
}

Point CubicAt(const Point& p0, const Point& p1, const Point& p2, const Point& p3, double t) {
  const double s = 1 - t;
  const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
  return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

void AppendPoint(Contour& contour, const Point& p) {
  if (contour.empty() || contour.back().x != p.x || contour.back().y != p.y) contour.push_back(p);
}

// Closes contour (dropping a last point that repeats the first) and keeps it when it encloses
// anything.
void FinishContour(std::vector<Contour>& contours, Contour& contour) {
  if (contour.size() > 1 && contour.front().x == contour.back().x &&
      contour.front().y == contour.back().y)
    contour.pop_back();
  if (contour.size() >= 3) contours.push_back(std::move(contour));
  contour.clear();
}

// The path's contours in em units with Y upwards, curves replaced by chords within tolerance.
std::vector<Contour> FlattenedContours(const QPainterPath& path, double em, double tolerance) {
  std::vector<Contour> contours;
  Contour contour;
  auto at = [&](int i) {
    const QPainterPath::Element& e = path.elementAt(i);
    return Point{e.x / em, -e.y / em};
  };
  for (int i = 0; i < path.elementCount(); ++i) {
    switch (path.elementAt(i).type) {
    case QPainterPath::MoveToElement:
      FinishContour(contours, contour);
      AppendPoint(contour, at(i));
      break;
    case QPainterPath::LineToElement:
      AppendPoint(contour, at(i));
      break;
    case QPainterPath::CurveToElement: {
      const Point p0 = contour.empty() ? at(i - 1) : contour.back();
      const Point p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
      const int n = CurveSegments(p0, p1, p2, p3, tolerance);
      for (int k = 1; k < n; ++k) AppendPoint(contour, CubicAt(p0, p1, p2, p3, double(k) / n));
      AppendPoint(contour, p3);
      i += 2;
      break;
    }
    case QPainterPath::CurveToDataElement:
      break;
    }
  }
  FinishContour(contours, contour);
  return contours;
}

// The exact outline's black box (curve extrema, not control points) and the advance, in em.
GLYPHMETRICSFLOAT MetricsOf(const QPainterPath& path, const QPointF& advance, double em) {
  GLYPHMETRICSFLOAT metrics{};
  if (!path.isEmpty()) {
    const QRectF box = path.boundingRect();
    metrics.gmfBlackBoxX = static_cast<FLOAT>(box.width() / em);
    metrics.gmfBlackBoxY = static_cast<FLOAT>(box.height() / em);
    metrics.gmfptGlyphOrigin = {static_cast<FLOAT>(box.left() / em),
                                static_cast<FLOAT>(-box.top() / em)};
  }
  metrics.gmfCellIncX = static_cast<FLOAT>(advance.x() / em);
  metrics.gmfCellIncY = static_cast<FLOAT>(-advance.y() / em);
  return metrics;
}

GlyphOutline OutlineOfCode(const QRawFont& raw, DWORD code, double tolerance) {
  const double em = raw.pixelSize();
  const char32_t c = CharacterOfCode(code);
  const quint32 glyph = GlyphIndexOf(raw, c);
  const QList<QPointF> advances =
      raw.advancesForGlyphIndexes(QList<quint32>{glyph}, QRawFont::UseDesignMetrics);
  const QPointF advance = advances.isEmpty() ? QPointF() : advances.first();
  if (IsControlCharacter(c)) return {{}, MetricsOf(QPainterPath(), advance, em)};
  const QPainterPath path = raw.pathForGlyph(glyph);
  return {FlattenedContours(path, em, tolerance), MetricsOf(path, advance, em)};
}

// Twice the area the contours enclose, counted with their orientation (counter-clockwise
// positive): a font draws all outer contours one way round and holes the other, so the sign
// tells on which side of its contours a glyph's ink lies.
double SignedArea(const std::vector<Contour>& contours) {
  double area = 0;
  for (const Contour& contour : contours)
    for (std::size_t i = 0; i < contour.size(); ++i) {
      const Point& a = contour[i];
      const Point& b = contour[(i + 1) % contour.size()];
      area += a.x * b.y - b.x * a.y;
    }
  return area;
}

// The triangles GLU's tessellator makes of the contours under the non-zero winding rule,
// counter-clockwise seen from +z, three points each.
class FaceTessellator {
public:
  FaceTessellator() : tess_(gluNewTess()) {
    gluTessProperty(tess_, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tess_, 0, 0, 1);
    gluTessCallback(tess_, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&OnVertex));
    gluTessCallback(tess_, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&OnCombine));
    // Asking for edge flags makes the tessellator hand out separate triangles only.
    gluTessCallback(tess_, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(&OnEdgeFlag));
    gluTessCallback(tess_, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(&OnError));
  }
  ~FaceTessellator() { gluDeleteTess(tess_); }
  FaceTessellator(const FaceTessellator&) = delete;
  FaceTessellator& operator=(const FaceTessellator&) = delete;

  // Empty when the tessellator gave up on the contours.
  std::vector<Point> Triangles(const std::vector<Contour>& contours) {
    vertices_.clear();
    triangles_.clear();
    failed_ = false;
    gluTessBeginPolygon(tess_, this);
    for (const Contour& contour : contours) {
      gluTessBeginContour(tess_);
      for (const Point& p : contour) {
        std::array<GLdouble, 3>& v = vertices_.emplace_back(std::array<GLdouble, 3>{p.x, p.y, 0});
        gluTessVertex(tess_, v.data(), v.data());
      }
      gluTessEndContour(tess_);
    }
    gluTessEndPolygon(tess_);
    if (failed_ || triangles_.size() % 3 != 0) triangles_.clear();
    return std::move(triangles_);
  }

private:
  static void OnVertex(void* vertex, void* self) {
    const auto* v = static_cast<const GLdouble*>(vertex);
    static_cast<FaceTessellator*>(self)->triangles_.push_back({v[0], v[1]});
  }
  static void OnCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* self) {
    auto& vertices = static_cast<FaceTessellator*>(self)->vertices_;
    *out = vertices.emplace_back(std::array<GLdouble, 3>{coords[0], coords[1], 0}).data();
  }
  static void OnEdgeFlag(GLboolean, void*) {}
  static void OnError(GLenum, void* self) { static_cast<FaceTessellator*>(self)->failed_ = true; }

  GLUtesselator* tess_;
  std::deque<std::array<GLdouble, 3>> vertices_;  // stable addresses for the tessellator
  std::vector<Point> triangles_;
  bool failed_ = false;
};

void Vertex(const Point& p, float z) { glVertex3f(float(p.x), float(p.y), z); }

// Inside glBegin(GL_TRIANGLES): the front face, and the back face wound the other way round.
void EmitFaces(const std::vector<Point>& triangles, float extrusion) {
  glNormal3f(0, 0, 1);
  for (const Point& p : triangles) Vertex(p, 0);
  glNormal3f(0, 0, -1);
  for (std::size_t i = triangles.size(); i-- > 0;) Vertex(triangles[i], -extrusion);
}

// Inside glBegin(GL_TRIANGLES): two triangles per edge from z = 0 to z = -extrusion, facing
// away from the ink.
void EmitWalls(const std::vector<Contour>& contours, float extrusion, bool inkOnTheLeft) {
  for (const Contour& contour : contours)
    for (std::size_t i = 0; i < contour.size(); ++i) {
      Point a = contour[i], b = contour[(i + 1) % contour.size()];
      // Walk every edge with the ink on its right, so that the outward side is the left.
      if (inkOnTheLeft) std::swap(a, b);
      const double length = std::hypot(b.x - a.x, b.y - a.y);
      if (length == 0) continue;
      glNormal3f(float(-(b.y - a.y) / length), float((b.x - a.x) / length), 0);
      Vertex(a, 0);
      Vertex(b, 0);
      Vertex(b, -extrusion);
      Vertex(a, 0);
      Vertex(b, -extrusion);
      Vertex(a, -extrusion);
    }
}

// Each contour's edges as separate segments.
void EmitLines(const std::vector<Contour>& contours) {
  glNormal3f(0, 0, 1);
  glBegin(GL_LINES);
  for (const Contour& contour : contours)
    for (std::size_t i = 0; i < contour.size(); ++i) {
      Vertex(contour[i], 0);
      Vertex(contour[(i + 1) % contour.size()], 0);
    }
  glEnd();
}

// Each list draws one primitive: Mesa's feedback mode (and so its selection mode) passes on only
// the first primitive of a display list.
void CompileGlyph(GLuint list, const GlyphOutline& glyph, int format, float extrusion,
                  FaceTessellator& tessellator) {
  glNewList(list, GL_COMPILE);
  if (format == WGL_FONT_LINES) {
    EmitLines(glyph.contours);
  } else if (!glyph.contours.empty()) {
    glBegin(GL_TRIANGLES);
    EmitFaces(tessellator.Triangles(glyph.contours), extrusion);
    if (extrusion != 0) EmitWalls(glyph.contours, extrusion, SignedArea(glyph.contours) > 0);
    glEnd();
  }
  glTranslatef(glyph.metrics.gmfCellIncX, glyph.metrics.gmfCellIncY, 0);
  glEndList();
}

} // namespace

HFONT SelectObject(HDC dc, HFONT font) {
  HFONT previous = SelectedFont(dc);
  if (font)
    selectedFonts()[dc] = font;
  else
    selectedFonts().erase(dc);
  return previous;
}

BOOL wglUseFontOutlines(HDC dc, DWORD first, DWORD count, DWORD listBase, FLOAT deviation,
                        FLOAT extrusion, int format, LPGLYPHMETRICSFLOAT metrics) {
  if (!dc || !wglGetCurrentContext() || !QGuiApplication::instance()) return FALSE;
  if (format != WGL_FONT_LINES && format != WGL_FONT_POLYGONS) return FALSE;
  const QRawFont raw = RawFontOf(SelectedFont(dc));
  if (!raw.isValid()) return FALSE;
  const double tolerance = deviation > 0 ? double(deviation) : 1.0 / raw.unitsPerEm();
  FaceTessellator tessellator;
  for (DWORD i = 0; i < count; ++i) {
    const GlyphOutline glyph = OutlineOfCode(raw, first + i, tolerance);
    CompileGlyph(listBase + i, glyph, format, extrusion, tessellator);
    if (metrics) metrics[i] = glyph.metrics;
  }
  return TRUE;
}

} // namespace win
