// The geometry of the glyph lists, read back through OpenGL's feedback mode: front face in z = 0
// facing +z, back face at the extrusion facing -z, side walls facing away from the ink, every
// normal agreeing with its polygon's winding; outline loops; the advance after each glyph; the
// deviation deciding how finely curves are cut.
#include "glyph_target.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace glyphtest;

namespace {

struct Vec {
  double x, y, z;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(double s, Vec a) { return {s * a.x, s * a.y, s * a.z}; }
double Length(Vec a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

// A primitive from feedback, in the glyph's em units, with the lit colour of each corner.
struct Primitive {
  GLfloat token;
  std::vector<Vec> corners;
  std::vector<double> shade;  // red of the lit colour: max(0, normal . light)
};

// Em units in the window: x, y in -0.5 .. 1.5 map onto the target, z in -1 .. 1 onto depth.
void EmProjection() {
  glViewport(0, 0, Size, Size);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-0.5, 1.5, -0.5, 1.5, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

// Only the diffuse term of one directional light towards light, so that a corner's red is
// max(0, its normal . light).
void LightFrom(Vec light) {
  glEnable(GL_LIGHTING);
  glDisable(GL_COLOR_MATERIAL);
  const GLfloat none[] = {0, 0, 0, 1}, white[] = {1, 1, 1, 1};
  const GLfloat direction[] = {float(light.x), float(light.y), float(light.z), 0};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
  glLightfv(GL_LIGHT0, GL_AMBIENT, none);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  glLightfv(GL_LIGHT0, GL_SPECULAR, none);
  glLightfv(GL_LIGHT0, GL_POSITION, direction);
  glEnable(GL_LIGHT0);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, none);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
}

std::vector<Primitive> Feedback(GlyphTarget& glyphs, unsigned code, Vec light = {0, 0, 1}) {
  glyphs.target.makeCurrent();
  EmProjection();
  LightFrom(light);
  glDisable(GL_CULL_FACE);
  std::vector<GLfloat> buffer(1 << 20);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  glCallList(glyphs.listBase + code);
  const GLint used = glRenderMode(GL_RENDER);
  glDisable(GL_LIGHTING);
  EXPECT_GE(used, 0) << "feedback buffer overflow";
  std::vector<Primitive> primitives;
  auto corner = [&](GLint& i, Primitive& p) {
    const GLfloat* v = &buffer[static_cast<std::size_t>(i)];
    p.corners.push_back({v[0] / Size * 2 - 0.5, v[1] / Size * 2 - 0.5, 1 - 2.0 * v[2]});
    p.shade.push_back(v[3]);
    i += 7;
  };
  for (GLint i = 0; i < used;) {
    Primitive p{buffer[static_cast<std::size_t>(i++)], {}, {}};
    int corners = 0;
    if (p.token == GL_POLYGON_TOKEN) corners = static_cast<int>(buffer[static_cast<std::size_t>(i++)]);
    else if (p.token == GL_LINE_TOKEN || p.token == GL_LINE_RESET_TOKEN) corners = 2;
    else if (p.token == GL_POINT_TOKEN) corners = 1;
    else if (p.token == GL_PASS_THROUGH_TOKEN) ++i;
    for (int k = 0; k < corners; ++k) corner(i, p);
    primitives.push_back(std::move(p));
  }
  return primitives;
}

// The normals the lists gave each corner, recovered from the shades under lights along both
// directions of the three axes (the primitives come out in the same order every time).
std::vector<std::vector<Vec>> GivenNormals(GlyphTarget& glyphs, unsigned code) {
  const Vec axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  std::vector<std::vector<Vec>> normals;
  for (int axis = 0; axis < 3; ++axis) {
    const auto towards = Feedback(glyphs, code, axes[axis]);
    const auto away = Feedback(glyphs, code, -1 * axes[axis]);
    normals.resize(towards.size());
    for (std::size_t p = 0; p < towards.size(); ++p) {
      normals[p].resize(towards[p].shade.size());
      for (std::size_t k = 0; k < towards[p].shade.size(); ++k) {
        const double component = towards[p].shade[k] - away[p].shade[k];
        (axis == 0 ? normals[p][k].x : axis == 1 ? normals[p][k].y : normals[p][k].z) = component;
      }
    }
  }
  return normals;
}

// The unit normal of a polygon's counter-clockwise side (Newell's method).
Vec WindingNormal(const std::vector<Vec>& corners) {
  Vec n{0, 0, 0};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vec& a = corners[i];
    const Vec& b = corners[(i + 1) % corners.size()];
    n = n + Vec{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
  }
  return (1 / Length(n)) * n;
}

double TwiceArea(const std::vector<Vec>& corners) {
  const Vec u = corners[1] - corners[0], v = corners[2] - corners[0];
  return Length({u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x});
}

// The length of a wall's edge along the outline.
double EdgeLength(const std::vector<Vec>& corners) {
  double longest = 0;
  for (const Vec& a : corners)
    for (const Vec& b : corners) longest = std::max(longest, std::hypot(a.x - b.x, a.y - b.y));
  return longest;
}

bool Inked(const QPainterPath& outline, Vec p) { return outline.contains(QPointF(p.x, -p.y)); }

struct ExtrusionCase {
  const char* name;
  unsigned code;
  float extrusion;
};
void PrintTo(const ExtrusionCase& c, std::ostream* os) { *os << c.name; }

class ExtrudedGlyph : public testing::TestWithParam<ExtrusionCase> {};

TEST_P(ExtrudedGlyph, HasFacesAndOutwardWallsWithNormalsAgreeingWithTheirWinding) {
  const ExtrusionCase& c = GetParam();
  GlyphTarget glyphs(0, c.extrusion);
  ASSERT_EQ(glyphs.made, win::TRUE);
  const QPainterPath outline = QtOutline(RawFont("Liberation Sans"), c.code);
  const auto primitives = Feedback(glyphs, c.code);
  const auto normals = GivenNormals(glyphs, c.code);
  ASSERT_EQ(normals.size(), primitives.size());
  int front = 0, back = 0, walls = 0, checked = 0, wrongSide = 0;
  double minZ = 0;
  for (std::size_t p = 0; p < primitives.size(); ++p) {
    const Primitive& polygon = primitives[p];
    ASSERT_EQ(polygon.token, GL_POLYGON_TOKEN);
    if (TwiceArea(polygon.corners) < 1e-10) continue;  // the tessellator may leave slivers
    const Vec winding = WindingNormal(polygon.corners);
    for (const Vec& n : normals[p]) ASSERT_LT(Length(n - winding), 0.01) << "polygon " << p;
    const Vec n = normals[p][0];
    for (const Vec& corner : polygon.corners) minZ = std::min(minZ, corner.z);
    if (n.z > 0.99) {
      ++front;
      for (const Vec& corner : polygon.corners) ASSERT_NEAR(corner.z, 0, 1e-5);
    } else if (n.z < -0.99) {
      ++back;
      for (const Vec& corner : polygon.corners) ASSERT_NEAR(corner.z, -c.extrusion, 1e-5);
    } else {
      ++walls;
      ASSERT_NEAR(n.z, 0, 1e-5);
      Vec middle{0, 0, 0};
      for (const Vec& corner : polygon.corners) middle = middle + (1.0 / polygon.corners.size()) * corner;
      const double step = 0.002;
      if (EdgeLength(polygon.corners) < 5 * step) continue;  // a step could cross a tiny notch
      ++checked;
      wrongSide += Inked(outline, middle + step * n) || !Inked(outline, middle - step * n);
    }
  }
  EXPECT_GT(front, 0);
  EXPECT_EQ(back, front);
  EXPECT_GT(walls, 0);
  EXPECT_GT(checked, walls / 2);
  EXPECT_EQ(wrongSide, 0) << "of " << checked << " walls";
  EXPECT_NEAR(minZ, -c.extrusion, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Glyphs, ExtrudedGlyph,
    testing::Values(ExtrusionCase{"B_Default", 'B', 0.1f}, ExtrusionCase{"Eight_Deep", '8', 0.5f},
                    ExtrusionCase{"A_Shallow", 'A', 0.01f}),
    [](const testing::TestParamInfo<ExtrusionCase>& info) { return info.param.name; });

TEST(GlyphLines, DrawOneSegmentPerWallInTheFrontPlane) {
  GlyphTarget lines(0, 0.1f, win::WGL_FONT_LINES);
  GlyphTarget polygons(0, 0.1f);
  ASSERT_EQ(lines.made, win::TRUE);
  const auto drawn = Feedback(lines, 'B');
  int segments = 0;
  for (const Primitive& p : drawn) {
    ASSERT_TRUE(p.token == GL_LINE_TOKEN || p.token == GL_LINE_RESET_TOKEN);
    for (const Vec& corner : p.corners) ASSERT_NEAR(corner.z, 0, 1e-5);
    ++segments;
  }
  int wallTriangles = 0;
  for (const Primitive& p : Feedback(polygons, 'B')) {
    bool front = false, back = false;
    for (const Vec& corner : p.corners) (std::abs(corner.z) < 1e-5 ? front : back) = true;
    wallTriangles += front && back;
  }
  EXPECT_EQ(2 * segments, wallTriangles);
}

TEST(GlyphLists, FlatGlyphHasFacesButNoWalls) {
  GlyphTarget glyphs(0, 0);
  const auto primitives = Feedback(glyphs, 'B');
  EXPECT_FALSE(primitives.empty());
  for (const Primitive& p : primitives) EXPECT_EQ(p.corners.size(), 3u);
}

TEST(GlyphLists, EachListMovesOnByItsAdvance) {
  GlyphTarget glyphs;
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glCallList(glyphs.listBase + 'A');
  glCallList(glyphs.listBase + 'W');
  GLfloat matrix[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
  EXPECT_FLOAT_EQ(matrix[12], glyphs.metrics['A'].gmfCellIncX + glyphs.metrics['W'].gmfCellIncX);
  EXPECT_FLOAT_EQ(matrix[13], 0);
}

int SegmentsOfO(float deviation) {
  GlyphTarget glyphs(deviation, 0.1f, win::WGL_FONT_LINES);
  return static_cast<int>(Feedback(glyphs, 'O').size());
}

// A deviation of 0 is one design unit of the font; coarser deviations cut curves into fewer
// pieces, and one larger than any glyph leaves one chord per curve.
TEST(GlyphLists, DeviationDecidesHowFinelyCurvesAreCut) {
  const QRawFont raw = RawFont("Liberation Sans");
  const QPainterPath outline = raw.pathForGlyph(GlyphOf(raw, U'O'));
  int pieces = 0;
  for (int i = 0; i < outline.elementCount(); ++i)
    pieces += outline.elementAt(i).type == QPainterPath::LineToElement ||
              outline.elementAt(i).type == QPainterPath::CurveToElement;
  const int finest = SegmentsOfO(0);
  EXPECT_EQ(finest, SegmentsOfO(1.0f / 2048));
  EXPECT_LT(SegmentsOfO(0.002f), finest);
  EXPECT_LT(SegmentsOfO(10), SegmentsOfO(0.002f));
  EXPECT_EQ(SegmentsOfO(10), pieces);
}

} // namespace
