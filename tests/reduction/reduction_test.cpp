// The edge-collapse table: the worked triangle and square, the fast build against the literal
// one on a table of meshes, re-costing from memory against costing from scratch, finite walks,
// and baking a mesh down with ReduceVertices.
#include "literal_reduction.h"
#include "meshes.h"

#include <qv3d/mesh.h>
#include <reduction.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace qv3d;
using meshes::Mesh;

namespace {

using Ints = std::vector<std::int32_t>;

void Load(TQv3DObject& object, const Mesh& mesh) {
  object.Vertices = mesh.Vertices;
  object.Triangles = mesh.Triangles;
}

// Whether the mesh's built table is the literal algorithm's, entry for entry.
::testing::AssertionResult BuildsTheLiteralTable(const Mesh& mesh) {
  TQv3DObject object(nullptr);
  Load(object, mesh);
  object.BuildPolygonReductionTable();
  Ints permutation, collapseMap;
  literal::CalcReductionTable(mesh.Vertices, mesh.Triangles, permutation, collapseMap);
  if (object.Permutation != permutation)
    return ::testing::AssertionFailure() << "Permutation differs";
  if (object.CollapseMap != collapseMap)
    return ::testing::AssertionFailure() << "CollapseMap differs";
  return ::testing::AssertionSuccess();
}

Mesh Triangle() {
  Mesh mesh{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}};
  mesh.Add(0, 1, 2);
  return mesh;
}

Mesh Square() {
  Mesh mesh{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {}};
  mesh.Add(0, 1, 2);
  mesh.Add(0, 2, 3);
  return mesh;
}

Mesh Scaled(Mesh mesh, float factor) {
  for (TQv3DPoint& p : mesh.Vertices) p = {p.X * factor, p.Y * factor, p.Z * factor};
  return mesh;
}

// Two triangles on the same positions but with vertices of their own, plus isolated ones.
Mesh SharedPositions() {
  Mesh mesh{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0.5f},
             {5, 5, 5}, {0, 0, 0}},
            {}};
  mesh.Add(0, 1, 2);
  mesh.Add(3, 5, 4);
  return mesh;
}

// A tetrahedron: closed and curved everywhere.
Mesh Tetrahedron() {
  Mesh mesh{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {}};
  mesh.Add(0, 2, 1);
  mesh.Add(0, 1, 3);
  mesh.Add(0, 3, 2);
  mesh.Add(1, 2, 3);
  return mesh;
}

// A small curved patch next to a huge one whose edges all cost a million or more.
Mesh SmallBesideHuge() {
  Mesh mesh = meshes::Torus(6, 5, 0.2f, 3);
  Mesh huge = Scaled(Tetrahedron(), 1e7f);
  std::int32_t base = std::int32_t(mesh.Vertices.size());
  mesh.Vertices.insert(mesh.Vertices.end(), huge.Vertices.begin(), huge.Vertices.end());
  for (const TQv3DTriangle& t : huge.Triangles)
    mesh.Add(t.Corner[0].Index + base, t.Corner[1].Index + base, t.Corner[2].Index + base);
  return mesh;
}

// A bumpy cone over a ring of around vertices, closed by a base fan: two vertices with more
// neighbours than a small per-vertex table holds.
Mesh Cone(int around) {
  Mesh mesh;
  mesh.Vertices.push_back({0, 0, 2});
  for (int i = 0; i < around; ++i) {
    const double angle = 2 * 3.14159265358979 * i / around;
    const float r = 1 + 0.1f * float(i % 3);
    mesh.Vertices.push_back({r * float(std::cos(angle)), r * float(std::sin(angle)), 0});
  }
  mesh.Vertices.push_back({0, 0, -0.5f});
  const std::int32_t base = around + 1;
  for (std::int32_t i = 0; i < around; ++i) {
    const std::int32_t a = 1 + i, b = 1 + (i + 1) % around;
    mesh.Add(0, a, b);
    mesh.Add(base, b, a);
  }
  return mesh;
}

// A flat disc: one centre vertex and a fan of around triangles about it.
Mesh Disc(int around) {
  Mesh mesh;
  mesh.Vertices.push_back({0, 0, 0});
  for (int i = 0; i < around; ++i) {
    const double angle = 2 * 3.14159265358979 * i / around;
    mesh.Vertices.push_back({float(std::cos(angle)), float(std::sin(angle)), 0});
  }
  for (std::int32_t i = 0; i < around; ++i) mesh.Add(0, 1 + i, 1 + (i + 1) % around);
  return mesh;
}

// A disc about a raised centre whose rim goes in and out and up and down in short cycles:
// few distinct normals, each shared by many faces.
Mesh BumpyDisc(int around) {
  Mesh mesh;
  mesh.Vertices.push_back({0, 0, 0.3f});
  for (int i = 0; i < around; ++i) {
    const double angle = 2 * 3.14159265358979 * i / around;
    const float r = 1 + 0.1f * float(i % 3);
    mesh.Vertices.push_back(
        {r * float(std::cos(angle)), r * float(std::sin(angle)), 0.05f * float(i % 5)});
  }
  for (std::int32_t i = 0; i < around; ++i) mesh.Add(0, 1 + i, 1 + (i + 1) % around);
  return mesh;
}

// Every triangle of the mesh copies times over, every third copy turned over.
Mesh Repeated(const Mesh& mesh, int copies) {
  Mesh repeated{mesh.Vertices, {}};
  for (const TQv3DTriangle& t : mesh.Triangles)
    for (int copy = 0; copy < copies; ++copy) {
      if (copy % 3 == 2) repeated.Add(t.Corner[0].Index, t.Corner[2].Index, t.Corner[1].Index);
      else repeated.Add(t.Corner[0].Index, t.Corner[1].Index, t.Corner[2].Index);
    }
  return repeated;
}

// Many faces on the same three vertices, some turned over, and one apart on a fourth.
Mesh IdenticalFaces(int copies) {
  Mesh mesh{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0.5f}, {1, 1, 1}}, {}};
  for (int i = 0; i < copies; ++i) {
    if (i % 7 == 3) mesh.Add(0, 2, 1);
    else mesh.Add(0, 1, 2);
  }
  mesh.Add(1, 3, 2);
  return mesh;
}

// A bumpy fan whose centre also carries flat faces (a rim vertex at the centre's position)
// and faces with a NaN corner, some of them last: NaN normals among many faces.
Mesh FanWithNaNNormals(int around) {
  Mesh mesh = Cone(around);
  const std::int32_t atApex = std::int32_t(mesh.Vertices.size());
  mesh.Vertices.push_back(mesh.Vertices[0]);
  const std::int32_t notANumber = atApex + 1;
  mesh.Vertices.push_back({std::numeric_limits<float>::quiet_NaN(), 0, 1});
  for (std::int32_t i = 1; i < around; i += 9) mesh.Add(0, i, notANumber);
  mesh.Add(0, atApex, 1);
  for (std::int32_t i = 2; i < around; i += 13) mesh.Add(0, i, i + 1);
  mesh.Add(0, 5, notANumber);
  return mesh;
}

// Coordinates no scanner should produce but a file can hold: NaN, infinities, huge values.
Mesh WithNonFiniteCoordinates(Mesh mesh) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  mesh.Vertices[2] = {nan, 0, 0};
  mesh.Vertices[5] = {inf, -inf, 1};
  mesh.Vertices[9] = {1e30f, 1e30f, -1e30f};
  return mesh;
}

Mesh WithIsolatedVertices(Mesh mesh) {
  mesh.Vertices.insert(mesh.Vertices.begin() + 1, {{9, 9, 9}, {9, 9, 9}});
  for (TQv3DTriangle& t : mesh.Triangles)
    for (TQv3DCorner& c : t.Corner)
      if (c.Index >= 1) c.Index += 2;
  mesh.Vertices.push_back({-1, -1, -1});
  return mesh;
}

struct NamedMesh {
  const char* name;
  Mesh mesh;
};

std::vector<NamedMesh> TableOfMeshes() {
  return {
      {"triangle", Triangle()},
      {"square", Square()},
      {"empty", {}},
      {"vertices without triangles", {{{0, 0, 0}, {1, 2, 3}, {0, 0, 0}}, {}}},
      {"isolated vertices", WithIsolatedVertices(meshes::Grid(3, 3))},
      {"coplanar grid with open borders", meshes::Grid(6, 5)},
      {"bumpy grid", meshes::Grid(7, 7, 0.5f, 11)},
      {"closed noisy torus", meshes::Torus(12, 9, 0.3f, 5)},
      {"smooth torus of equal costs", meshes::Torus(10, 8, 0)},
      {"equal positions, different indices", SharedPositions()},
      {"tetrahedron", Tetrahedron()},
      {"long edges only", Scaled(Tetrahedron(), 1e7f)},
      {"small patch beside long edges", SmallBesideHuge()},
      {"soup of many equal costs", meshes::Soup(12, 30, false, 7)},
      {"dense soup", meshes::Soup(8, 60, false, 8)},
      {"soup with repeated corners", meshes::Soup(10, 40, true, 9)},
      {"larger soup with repeated corners", meshes::Soup(40, 120, true, 10)},
      {"cone of 300 neighbours", Cone(300)},
      {"flat disc of 200 triangles", Disc(200)},
      {"300 identical faces, some turned over", IdenticalFaces(300)},
      {"fan with NaN normals among many faces", FanWithNaNNormals(150)},
      {"NaN, infinite and huge coordinates", WithNonFiniteCoordinates(meshes::Torus(8, 6, 0.3f, 4))},
  };
}

TEST(ReductionTable, MatchesTheLiteralBuild) {
  for (const NamedMesh& m : TableOfMeshes()) EXPECT_TRUE(BuildsTheLiteralTable(m.mesh)) << m.name;
}

TEST(ReductionTable, MatchesTheLiteralBuildOnManySeeds) {
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    Mesh mesh = seed % 3 == 0   ? meshes::Torus(5 + seed % 4, 4 + seed % 5, 0.5f, seed)
                : seed % 3 == 1 ? meshes::Soup(6 + seed % 20, 10 + seed, seed % 2 == 0, seed)
                                : meshes::Grid(2 + seed % 5, 3 + seed % 3, 0.25f, seed);
    ASSERT_TRUE(BuildsTheLiteralTable(mesh)) << "seed " << seed;
  }
}

// Vertices of many faces are costed from their last costing where few faces changed: fans
// of repeated and varied normals, open and closed, exercise every way an edge is kept or
// costed afresh.
TEST(ReductionTable, MatchesTheLiteralBuildOnHighValenceFans) {
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    ASSERT_TRUE(BuildsTheLiteralTable(meshes::Fan(66 + 3 * int(seed), seed))) << "seed " << seed;
  }
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    ASSERT_TRUE(BuildsTheLiteralTable(meshes::Pyramids(3, 17 + int(seed), seed)))
        << "pyramids, seed " << seed;
  }
}

// A mesh, and how often its re-costings are checked: every one, or on the bumpy discs, whose
// every normal differs, every n-th, which keeps the check to seconds.
struct CheckedMesh {
  std::string name;
  Mesh mesh;
  std::int64_t every;
};

// The meshes whose vertices of many faces are re-costed from their last costing many times
// over: seeded fans and pyramid grids, discs flat and bumpy, many identical faces.
std::vector<CheckedMesh> HighValenceMeshes() {
  std::vector<CheckedMesh> table;
  for (std::uint32_t seed = 1; seed <= 40; ++seed)
    table.push_back(
        {"fan, seed " + std::to_string(seed), meshes::Fan(66 + 3 * int(seed), seed), 1});
  for (std::uint32_t seed = 1; seed <= 4; ++seed)
    table.push_back(
        {"pyramids, seed " + std::to_string(seed), meshes::Pyramids(3, 17 + int(seed), seed), 1});
  table.push_back({"flat disc of 2 000 triangles", Disc(2000), 1});
  table.push_back({"flat disc of 5 000 triangles", Disc(5000), 1});
  table.push_back({"bumpy disc of 2 000 triangles", BumpyDisc(2000), 16});
  table.push_back({"bumpy disc of 5 000 triangles", BumpyDisc(5000), 128});
  table.push_back({"bumpy disc of 3 000 faces, each three times", Repeated(BumpyDisc(1000), 3), 4});
  table.push_back({"flat disc of 4 000 faces, each eight times", Repeated(Disc(500), 8), 1});
  table.push_back({"cone of 300 neighbours", Cone(300), 1});
  table.push_back({"fan with NaN normals among many faces", FanWithNaNNormals(150), 1});
  return table;
}

// A vertex of many faces is re-costed from its remembered costing after each change of a few
// of them; every edge must come out as costing it from scratch gives it, bit for bit. The
// table alone seldom shows a wrong shortcut, since the centre's cost rarely decides it.
TEST(ReductionTable, HighValenceRecostingMatchesCostingFromScratch) {
  for (const CheckedMesh& m : HighValenceMeshes()) {
    TQv3DObject object(nullptr);
    Load(object, m.mesh);
    object.BuildPolygonReductionTable();
    Ints permutation, collapseMap;
    const TRecostingCheck check =
        CheckHighValenceRecosting(m.mesh.Vertices, m.mesh.Triangles, permutation, collapseMap,
                                  m.every);
    EXPECT_GT(check.Checked, 0) << m.name;
    EXPECT_EQ(permutation, object.Permutation) << m.name;
    EXPECT_EQ(collapseMap, object.CollapseMap) << m.name;
    EXPECT_TRUE(check.Mismatches.empty())
        << m.name << ": " << check.Mismatches.size() << " edges differ over " << check.Checked
        << " checked re-costings, first vertex " << check.Mismatches.front().Vertex
        << " to " << check.Mismatches.front().Neighbor << ": "
        << check.Mismatches.front().Remembered << " re-costed, "
        << check.Mismatches.front().FromScratch << " from scratch";
  }
}

// Which triangles survive at a budget, as mapped position triples.
std::vector<Ints> DrawnAt(const TQv3DObject& object, std::int32_t budget) {
  std::vector<Ints> drawn;
  for (const TQv3DTriangle& t : object.Triangles) {
    Ints p;
    for (const TQv3DCorner& c : t.Corner)
      p.push_back(MapVertex(object.CollapseMap, object.Permutation[c.Index], budget));
    if (p[0] != p[1] && p[1] != p[2] && p[0] != p[2]) drawn.push_back(p);
  }
  return drawn;
}

TEST(ReductionTable, WorkedTriangleAndSquare) {
  TQv3DObject triangle(nullptr);
  Load(triangle, Triangle());
  triangle.BuildPolygonReductionTable();
  EXPECT_EQ(triangle.Permutation, (Ints{2, 1, 0}));
  EXPECT_EQ(triangle.CollapseMap, (Ints{0, 0, 1}));  // vertex 0 took the neighbour added first
  EXPECT_EQ(DrawnAt(triangle, 3), (std::vector<Ints>{{2, 1, 0}}));
  EXPECT_EQ(MapVertex(triangle.CollapseMap, 2, 2), 1);
  EXPECT_TRUE(DrawnAt(triangle, 2).empty());

  TQv3DObject square(nullptr);
  Load(square, Square());
  square.BuildPolygonReductionTable();
  EXPECT_EQ(square.Permutation, (Ints{3, 2, 1, 0}));
  EXPECT_EQ(square.CollapseMap, (Ints{0, 0, 1, 2}));
  EXPECT_EQ(DrawnAt(square, 3), (std::vector<Ints>{{2, 1, 0}}));  // through vertices 1, 2, 3
  EXPECT_TRUE(DrawnAt(square, 2).empty());
}

TEST(ReductionTable, IsolatedVerticesGoFirstInIndexOrder) {
  TQv3DObject object(nullptr);
  Load(object, WithIsolatedVertices(Square()));  // vertices 1, 2 and 6 are used by nothing
  object.BuildPolygonReductionTable();
  EXPECT_EQ(object.Permutation[1], 6);
  EXPECT_EQ(object.Permutation[2], 5);
  EXPECT_EQ(object.Permutation[6], 4);
  EXPECT_EQ(object.CollapseMap[6], 0);
  EXPECT_EQ(object.CollapseMap[5], 0);
  EXPECT_EQ(object.CollapseMap[4], 0);
}

TEST(ReductionTable, LongEdgesLeaveNoTarget) {
  TQv3DObject object(nullptr);
  Load(object, Scaled(Tetrahedron(), 1e7f));
  object.BuildPolygonReductionTable();
  EXPECT_EQ(object.Permutation, (Ints{3, 2, 1, 0}));
  EXPECT_EQ(object.CollapseMap, (Ints{0, 0, 0, 0}));
  EXPECT_EQ(DrawnAt(object, 4).size(), 4u);
  // Vertex 0 falls to position 0, vertex 3's, closing only the triangles the two share.
  EXPECT_EQ(DrawnAt(object, 3).size(), 2u);
}

TEST(ReductionTable, WithoutTriangles) {
  TQv3DObject object(nullptr);
  object.BuildPolygonReductionTable();
  EXPECT_TRUE(object.Permutation.empty());
  EXPECT_TRUE(object.CollapseMap.empty());

  object.Vertices = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  object.BuildPolygonReductionTable();
  EXPECT_EQ(object.Permutation, (Ints{2, 1, 0}));
  EXPECT_EQ(object.CollapseMap, (Ints{0, 0, 0}));
}

// Every position reaches every budget from 1 up, and a budget at or above the count leaves
// it where it is.
TEST(ReductionTable, EveryWalkEnds) {
  for (const NamedMesh& m : TableOfMeshes()) {
    TQv3DObject object(nullptr);
    Load(object, m.mesh);
    object.BuildPolygonReductionTable();
    std::int32_t count = std::int32_t(object.CollapseMap.size());
    for (std::int32_t p = 0; p < count; ++p) {
      std::int32_t target = object.CollapseMap[p];
      EXPECT_TRUE(target < p || object.CollapseMap[target] == 0) << m.name << " at " << p;
      EXPECT_EQ(MapVertex(object.CollapseMap, p, count), p);
      EXPECT_EQ(MapVertex(object.CollapseMap, p, count + 5), p);
    }
  }
}

// The reports of a build: each step count told, in order, and the totals told with them.
struct Reports {
  std::vector<std::int64_t> Done;
  std::vector<std::int64_t> Total;
  TQvProgress Callback() {
    return [this](std::int64_t done, std::int64_t total) {
      Done.push_back(done);
      Total.push_back(total);
    };
  }
};

// Progress rises step by step, ends at the total, comes a bounded number of times however
// large the mesh, moves within a mesh of many vertices, and changes nothing in the table.
TEST(ReductionTable, ReportsProgressBoundedAndInOrder) {
  const std::vector<NamedMesh> cases = {
      {"empty", {}},
      {"triangle", Triangle()},
      {"vertices without triangles", {{{0, 0, 0}, {1, 2, 3}, {0, 0, 0}}, {}}},
      {"torus of 60 vertices", meshes::Torus(10, 6, 0.3f, 3)},
      {"torus of 4 800 vertices", meshes::Torus(80, 60, 0.3f, 4)},
      {"disc of 1 000 triangles", Disc(1000)},
      {"grid of 210 vertices", meshes::Grid(14, 13)},
  };
  for (const NamedMesh& m : cases) {
    TQv3DObject object(nullptr), quiet(nullptr);
    Load(object, m.mesh);
    Load(quiet, m.mesh);
    Reports reports;
    object.BuildPolygonReductionTable(reports.Callback());
    quiet.BuildPolygonReductionTable();
    EXPECT_EQ(object.Permutation, quiet.Permutation) << m.name;
    EXPECT_EQ(object.CollapseMap, quiet.CollapseMap) << m.name;

    const std::int64_t total = std::int64_t(m.mesh.Vertices.size());
    ASSERT_FALSE(reports.Done.empty()) << m.name;
    EXPECT_LE(reports.Done.size(), 257u) << m.name;
    EXPECT_EQ(reports.Done.back(), total) << m.name;
    for (std::size_t i = 0; i < reports.Done.size(); ++i) {
      EXPECT_EQ(reports.Total[i], total) << m.name;
      if (i > 0) {
        EXPECT_LT(reports.Done[i - 1], reports.Done[i]) << m.name << " report " << i;
      }
    }
    if (total >= 256) {
      EXPECT_GE(reports.Done.size(), 200u) << m.name;
    }
  }
}

TEST(ReduceVertices, ReportsTheNewTablesProgress) {
  TQv3DObject object(nullptr);
  Load(object, meshes::Torus(20, 15, 0.3f, 5));
  object.BuildPolygonReductionTable();
  Reports reports;
  object.ReduceVertices(100, reports.Callback());
  ASSERT_FALSE(reports.Done.empty());
  EXPECT_EQ(reports.Done.back(), std::int64_t(object.Vertices.size()));
}

TEST(ReduceVertices, BakesTheSquareToThreeVertices) {
  TQv3DObject object(nullptr);
  Load(object, Square());
  object.BuildPolygonReductionTable();
  object.ReduceVertices(3);
  // Positions 0, 1, 2 are vertices 3, 2, 1; the two on the axes share a bucket, in the order
  // they were added, ahead of the diagonal one.
  EXPECT_EQ(object.Vertices, (std::vector<TQv3DPoint>{{0, 1, 0}, {1, 0, 0}, {1, 1, 0}}));
  ASSERT_EQ(object.Triangles.size(), 1u);
  const TQv3DTriangle& t = object.Triangles[0];
  EXPECT_EQ(t.Corner[0].Index, 1);
  EXPECT_EQ(t.Corner[1].Index, 2);
  EXPECT_EQ(t.Corner[2].Index, 0);
  for (const TQv3DCorner& c : t.Corner) EXPECT_EQ(c.Normal, (TQv3DPoint{0, 0, 1}));
  EXPECT_EQ(object.Permutation.size(), 3u);
  EXPECT_EQ(object.CollapseMap.size(), 3u);
}

// Tables set by hand go through the same check as loaded ones: a walk that would loop for ever
// or leave the arrays, or positions that are not a permutation, leave the mesh as it is.
TEST(ReduceVertices, TablesThatDoNotFitTheMeshChangeNothing) {
  struct Case {
    const char* name;
    Ints permutation, collapseMap;
  } cases[] = {
      {"collapse to its own position", {0, 1, 2, 3}, {0, 0, 2, 1}},
      {"collapse to a later position", {0, 1, 2, 3}, {0, 0, 3, 1}},
      {"collapse out of range", {0, 1, 2, 3}, {0, 0, 1, 40}},
      {"negative collapse", {0, 1, 2, 3}, {0, 0, -1, 1}},
      {"permutation of all zeros", {0, 0, 0, 0}, {0, 0, 1, 1}},
      {"permutation out of range", {0, 1, 2, 4}, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    TQv3DObject object(nullptr);
    Load(object, Square());
    object.Permutation = c.permutation;
    object.CollapseMap = c.collapseMap;
    object.ReduceVertices(2);
    EXPECT_EQ(object.Vertices, Square().Vertices) << c.name;
    EXPECT_EQ(object.Triangles.size(), 2u) << c.name;
    EXPECT_EQ(object.Permutation, c.permutation) << c.name;
  }
}

TEST(ReduceVertices, NothingHappensWithoutABudgetOrATable) {
  struct Case {
    const char* name;
    bool buildTable;
    std::int32_t budget;
  } cases[] = {{"budget 0", true, 0}, {"negative budget", true, -3}, {"no table", false, 2}};
  for (const Case& c : cases) {
    TQv3DObject object(nullptr);
    Load(object, Square());
    if (c.buildTable) object.BuildPolygonReductionTable();
    Ints permutation = object.Permutation;
    object.ReduceVertices(c.budget);
    EXPECT_EQ(object.Vertices, Square().Vertices) << c.name;
    EXPECT_EQ(object.Triangles.size(), 2u) << c.name;
    EXPECT_EQ(object.Permutation, permutation) << c.name;
  }
}

TEST(ReduceVertices, ABudgetAboveTheCountWeldsAndKeepsEveryTriangle) {
  for (std::int32_t budget : {8, 9, 1000}) {
    TQv3DObject object(nullptr);
    Load(object, SharedPositions());
    object.Triangles.push_back(object.Triangles[0]);
    object.Triangles.back().Corner[2].Index = 0;  // a repeated vertex: dropped
    object.BuildPolygonReductionTable();
    object.ReduceVertices(budget);
    EXPECT_EQ(object.Vertices.size(), 5u) << budget;  // (0,0,0), (1,0,0), (0,1,0) welded
    EXPECT_EQ(object.Triangles.size(), 2u) << budget;
    EXPECT_EQ(object.Permutation.size(), 5u) << budget;
  }
}

TEST(ReduceVertices, LeavesAtMostTheBudgetAndAFreshTable) {
  for (std::int32_t budget : {1, 2, 10, 50, 107}) {
    TQv3DObject object(nullptr);
    Load(object, meshes::Torus(12, 9, 0.3f, 5));
    object.BuildPolygonReductionTable();
    std::size_t drawn = DrawnAt(object, budget).size();
    object.ReduceVertices(budget);
    EXPECT_LE(object.Vertices.size(), std::size_t(budget));
    EXPECT_EQ(object.Triangles.size(), drawn) << budget;
    EXPECT_EQ(object.Permutation.size(), object.Vertices.size());
    Ints permutation, collapseMap;
    literal::CalcReductionTable(object.Vertices, object.Triangles, permutation, collapseMap);
    EXPECT_EQ(object.Permutation, permutation) << budget;
    EXPECT_EQ(object.CollapseMap, collapseMap) << budget;
    for (const TQv3DTriangle& t : object.Triangles)
      EXPECT_NEAR(QvVectorLength(t.Corner[0].Normal), 1.0f, 1e-6f);
  }
}

} // namespace
