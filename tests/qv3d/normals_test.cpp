// Vertex normals: area weighting, hard edges through separate vertices, the treatment of
// collapsed triangles, and sums built run by run.
#include <normals.h>
#include <qv3d/qv3d.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace qv3d;

namespace {

// Triangle puts this value in every corner, so a test can tell a corner that a computation left
// alone from one it wrote.
constexpr TQv3DPoint kMarker{7, 8, 9};  // a normal no computation produces

// Builds a triangle from three vertex indices; their order fixes the winding, and so the sign of
// the face normal.
TQv3DTriangle Triangle(std::int32_t a, std::int32_t b, std::int32_t c) {
  TQv3DTriangle t;
  t.Corner[0] = {a, kMarker};
  t.Corner[1] = {b, kMarker};
  t.Corner[2] = {c, kMarker};
  return t;
}

// Normals pass through a square root, so they are compared per component within 1e-6 rather than
// exactly.
void ExpectNear(const TQv3DPoint& actual, const TQv3DPoint& expected) {
  EXPECT_NEAR(actual.X, expected.X, 1e-6);
  EXPECT_NEAR(actual.Y, expected.Y, 1e-6);
  EXPECT_NEAR(actual.Z, expected.Z, 1e-6);
}

TEST(Normals, SharedVerticesGetTheAreaWeightedSum) {
  TQv3DObject mesh(nullptr);
  // Triangle 0 lies in the XY plane (twice its area: 1); triangle 1 shares the edge 0-1 and
  // stands in the XZ plane (twice its area: 2), so it pulls the shared normals its way.
  mesh.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -2}};
  // The face normals used here are the unreduced cross products of the two edges from the first
  // corner: triangle 0 gives (1,0,0) x (0,1,0) = (0,0,1), and triangle 1 gives (1,0,0) x (0,0,-2)
  // = (0,2,0).
  mesh.Triangles = {Triangle(0, 1, 2), Triangle(0, 1, 3)};
  mesh.BuildNormals();

  // Vertices 0 and 1 carry the sum (0,0,1) + (0,2,0) = (0,2,1), whose length is sqrt 5, and it
  // reduces to this unit vector.
  const TQv3DPoint shared{0, float(2 / std::sqrt(5.0)), float(1 / std::sqrt(5.0))};
  for (int t : {0, 1})
    for (int c : {0, 1}) ExpectNear(mesh.Triangles[t].Corner[c].Normal, shared);
  // Vertex 2 belongs only to triangle 0 and vertex 3 only to triangle 1, so each keeps that one
  // face's direction.
  ExpectNear(mesh.Triangles[0].Corner[2].Normal, {0, 0, 1});
  ExpectNear(mesh.Triangles[1].Corner[2].Normal, {0, 1, 0});
}

TEST(Normals, CubeWithSeparateFaceVerticesStaysFlat) {
  TQv3DObject mesh(nullptr);
  // Holds two entries per face, one for each of its triangles, in the order they are pushed.
  std::vector<TQv3DPoint> faceNormals;  // per triangle
  // Each face has four vertices of its own, wound counter-clockwise seen from outside.
  const TQv3DPoint axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.f, 1.f}) {
      // n is the face's axis; u and v are the next two axes in cyclic order, so u x v = n.
      const TQv3DPoint& n = axes[axis];
      const TQv3DPoint& u = axes[(axis + 1) % 3];
      const TQv3DPoint& v = axes[(axis + 2) % 3];
      // Corner (a, b) of the face lies at side*n + a*u + b*v; the four calls go round the square
      // (-1,-1), (1,-1), (1,1), (-1,1).
      auto corner = [&](float a, float b) {
        return TQv3DPoint{side * n.X + a * u.X + b * v.X, side * n.Y + a * u.Y + b * v.Y,
                          side * n.Z + a * u.Z + b * v.Z};
      };
      const auto base = static_cast<std::int32_t>(mesh.Vertices.size());
      mesh.Vertices.insert(mesh.Vertices.end(),
                           {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)});
      // On the positive side, corners 0, 1, 2 give edges 2u and 2u+2v, whose cross product is 4n
      // and points outward; on the negative side the reversed order gives -4n, which again points
      // outward.
      if (side > 0) {
        mesh.Triangles.push_back(Triangle(base, base + 1, base + 2));
        mesh.Triangles.push_back(Triangle(base, base + 2, base + 3));
      } else {
        mesh.Triangles.push_back(Triangle(base, base + 2, base + 1));
        mesh.Triangles.push_back(Triangle(base, base + 3, base + 2));
      }
      faceNormals.insert(faceNormals.end(), 2, {side * n.X, side * n.Y, side * n.Z});
    }
  mesh.BuildNormals();

  // No vertex is shared between faces, so each vertex sums only its own face's two parallel
  // normals and every corner gets the flat face normal.
  for (std::size_t t = 0; t < mesh.Triangles.size(); ++t)
    for (const TQv3DCorner& c : mesh.Triangles[t].Corner) ExpectNear(c.Normal, faceNormals[t]);
}

TEST(Normals, TriangleOnOnePointKeepsItsNormalsAndAddsNothing) {
  TQv3DObject mesh(nullptr);
  mesh.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // Triangle 1 uses vertex 1 three times, so its face normal is zero.
  mesh.Triangles = {Triangle(0, 1, 2), Triangle(1, 1, 1)};
  mesh.BuildNormals();
  // Its corners are not written at all, and vertex 1 takes triangle 0's normal alone.
  for (const TQv3DCorner& c : mesh.Triangles[1].Corner) EXPECT_EQ(c.Normal, kMarker);
  ExpectNear(mesh.Triangles[0].Corner[1].Normal, {0, 0, 1});
}

TEST(Normals, TriangleOnALineReceivesTheVertexNormals) {
  TQv3DObject mesh(nullptr);
  mesh.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}};
  // Triangle 1 has two equal corners: no face of its own. Vertex 3 is used by nothing else,
  // so it has no normal to give.
  mesh.Triangles = {Triangle(0, 1, 2), Triangle(2, 2, 3)};
  mesh.BuildNormals();
  ExpectNear(mesh.Triangles[1].Corner[0].Normal, {0, 0, 1});
  ExpectNear(mesh.Triangles[1].Corner[1].Normal, {0, 0, 1});
  // A zero sum stays the zero vector rather than being divided by its length.
  EXPECT_EQ(mesh.Triangles[1].Corner[2].Normal, (TQv3DPoint{0, 0, 0}));
}

TEST(Normals, OppositeFacesCancelToZero) {
  TQv3DObject mesh(nullptr);
  mesh.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // The second triangle winds the other way, so at every vertex (0,0,1) and (0,0,-1) add to
  // exactly zero.
  mesh.Triangles = {Triangle(0, 1, 2), Triangle(0, 2, 1)};
  mesh.BuildNormals();
  for (const TQv3DTriangle& t : mesh.Triangles)
    for (const TQv3DCorner& c : t.Corner) EXPECT_EQ(c.Normal, (TQv3DPoint{0, 0, 0}));
}

TEST(Normals, MeshWithoutTrianglesIsUnchanged) {
  TQv3DObject mesh(nullptr);
  mesh.Vertices = {{1, 2, 3}};
  mesh.BuildNormals();
  // With no triangles there is nothing to sum and the vertices stay as they were; an empty mesh
  // must not fail either.
  EXPECT_EQ(mesh.Vertices, (std::vector<TQv3DPoint>{{1, 2, 3}}));
  EXPECT_TRUE(mesh.Triangles.empty());

  TQv3DObject empty(nullptr);
  empty.BuildNormals();
  EXPECT_TRUE(empty.Vertices.empty());
}

TEST(Normals, CalcNormalsTouchesOnlyTheGivenTriangles) {
  const TQv3DPoint vertices[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  TQv3DTriangle triangles[] = {Triangle(0, 1, 2), Triangle(0, 2, 1)};
  // The second and last arguments are inclusive last indices, here vertex 2 and triangle 0, as the
  // other calls that pass count - 1 also show.
  CalcNormals(vertices, 2, triangles, 0);
  // Had triangle 1 been counted, its opposite winding would have cancelled this to zero.
  ExpectNear(triangles[0].Corner[0].Normal, {0, 0, 1});
  EXPECT_EQ(triangles[1].Corner[0].Normal, kMarker);
}

TEST(Normals, SumsAddedInRunsGiveCalcNormalsBitForBit) {
  const std::vector<TQv3DPoint> vertices = {
      {0, 0, 0}, {1, 0, 0.3f}, {0, 1, -0.2f}, {1, 1, 0.7f}, {0.5f, 2, 0.1f}};
  const std::vector<TQv3DTriangle> triangles = {
      Triangle(0, 1, 2), Triangle(1, 3, 2), Triangle(2, 3, 4), Triangle(3, 3, 3),
      Triangle(1, 1, 4), Triangle(4, 0, 1)};
  std::vector<TQv3DTriangle> expected = triangles;
  CalcNormals(vertices.data(), 4, expected.data(), std::int32_t(expected.size()) - 1);
  // Every split from 0 to the full count, including an empty first or second run, must give the
  // same bytes, so the runs have to add in the same order and with the same float rounding as the
  // single call.
  for (std::size_t split = 0; split <= triangles.size(); ++split) {
    SCOPED_TRACE(split);
    std::vector<TQv3DTriangle> actual = triangles;
    // Like CalcNormals, this takes the last vertex index, 4, not the count.
    TQvNormalSums sums(vertices.data(), 4);
    sums.Add(actual.data(), split);
    sums.Add(actual.data() + split, actual.size() - split);
    sums.WriteUnitNormals(actual.data(), std::int32_t(actual.size()) - 1);
    // The byte comparison also checks that the marker normals of the point triangle are left as
    // they were.
    EXPECT_EQ(std::memcmp(actual.data(), expected.data(), actual.size() * sizeof(TQv3DTriangle)),
              0);
  }
}

// Index-only triangles, as a scene file without normals gives them: whole triangles appended
// from their corners equal CalcNormals on fresh triangles, the one on a point with zero normals.
TEST(Normals, TrianglesAppendedFromCornerIndicesGiveCalcNormalsBitForBit) {
  const std::vector<TQv3DPoint> vertices = {
      {0, 0, 0}, {1, 0, 0.3f}, {0, 1, -0.2f}, {1, 1, 0.7f}, {0.5f, 2, 0.1f}};
  // The six triangles of the previous test, stored as flat triples of three indices per triangle.
  const std::vector<std::int32_t> corners = {0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 3, 3, 1, 1, 4, 4, 0, 1};
  const std::size_t count = corners.size() / 3;
  std::vector<TQv3DTriangle> expected(count);
  // Fresh triangles with only their indices set: the reference that a record without normals
  // should reproduce.
  for (std::size_t i = 0; i < corners.size(); ++i) expected[i / 3].Corner[i % 3].Index = corners[i];
  CalcNormals(vertices.data(), 4, expected.data(), std::int32_t(count) - 1);
  for (std::size_t split = 0; split <= count; ++split) {
    SCOPED_TRACE(split);
    TQvNormalSums sums(vertices.data(), 4);
    // This overload takes index triples and a triangle count, so the second run starts 3 * split
    // entries in.
    sums.Add(corners.data(), split);
    sums.Add(corners.data() + 3 * split, count - split);
    // Reduces the sums once, after every run has been added and before any triangle is written.
    sums.ReduceToUnit();
    std::vector<TQv3DTriangle> actual;
    sums.AppendTriangles(corners.data(), split, actual);
    sums.AppendTriangles(corners.data() + 3 * split, count - split, actual);
    // Asserted first, so the memcmp below never reads past the end of actual.
    ASSERT_EQ(actual.size(), count);
    EXPECT_EQ(std::memcmp(actual.data(), expected.data(), count * sizeof(TQv3DTriangle)), 0);
  }
}

} // namespace
