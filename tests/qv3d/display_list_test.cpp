// Display lists: what EmitMesh issues at each budget, and the compiled lists executed in
// feedback mode.
#include "test_viewer.h"

#include <emit_mesh.h>
#include <qv3d/qv3d.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace qv3d;

namespace {

// Every corner shares the normal n. The default (0, 0, 7) is not unit length, so it marks normals
// taken as stored, not recomputed.
TQv3DTriangle Tri(std::int32_t a, std::int32_t b, std::int32_t c, TQv3DPoint n = {0, 0, 7}) {
  TQv3DTriangle t{};
  t.Corner[0] = {a, n};
  t.Corner[1] = {b, n};
  t.Corner[2] = {c, n};
  return t;
}

// A unit square of two triangles plus a degenerate one, with marker normals (0, 0, 7).
void MakeSquare(TQv3DObject& mesh) {
  mesh.Vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  // The third triangle repeats vertex 1, making it degenerate.
  mesh.Triangles = {Tri(0, 1, 2), Tri(0, 2, 3), Tri(1, 1, 2)};
}

// A 3 x 3 grid of positions in the plane z = 0, eight triangles, with its reduction tables.
void MakeGrid(TQv3DObject& mesh) {
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) mesh.Vertices.push_back({float(x), float(y), float(x * y) / 4});
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) {
      // Each cell's lower-left index i gives two triangles; for i = 0 they are (0, 1, 4) and (0,
      // 4, 3). The four cells give 24 corners.
      int i = y * 3 + x;
      mesh.Triangles.push_back(Tri(i, i + 1, i + 4));
      mesh.Triangles.push_back(Tri(i, i + 4, i + 3));
    }
  // Builds the Permutation and CollapseMap tables that budgets other than zero use.
  mesh.BuildPolygonReductionTable();
}

TEST(EmitMesh, FullFormKeepsStoredNormalsAndDegenerateTriangles) {
  TQv3DObject mesh(nullptr);
  MakeSquare(mesh);
  for (std::int32_t budget : {0, -1, 2, 100}) {  // no tables: every budget gives the full form
    std::vector<TQvEmittedCorner> corners = EmitMesh(mesh, budget);
    // Three triangles of three corners each. Index 1 is the second corner of the first triangle,
    // and index 6 is the first corner of Tri(1, 1, 2).
    ASSERT_EQ(corners.size(), 9u) << budget;
    EXPECT_EQ(corners[1].Vertex, (TQv3DPoint{1, 0, 0}));
    EXPECT_EQ(corners[6].Vertex, (TQv3DPoint{1, 0, 0}));  // the degenerate one is issued
    for (const TQvEmittedCorner& corner : corners) EXPECT_EQ(corner.Normal, (TQv3DPoint{0, 0, 7}));
  }
}

TEST(EmitMesh, BudgetAtTheCountRecomputesNormals) {
  TQv3DObject mesh(nullptr);
  MakeGrid(mesh);
  std::vector<TQvEmittedCorner> full = EmitMesh(mesh, 0);
  // Budgets at or above the nine vertices keep every corner in place, but the normals come back as
  // unit vectors and no longer as the marker.
  for (std::int32_t budget : {9, 1000}) {
    std::vector<TQvEmittedCorner> reduced = EmitMesh(mesh, budget);
    ASSERT_EQ(reduced.size(), full.size());
    for (std::size_t i = 0; i < full.size(); ++i) {
      EXPECT_EQ(reduced[i].Vertex, full[i].Vertex) << i;
      EXPECT_NE(reduced[i].Normal, (TQv3DPoint{0, 0, 7})) << i;
      EXPECT_NEAR(QvVectorLength(reduced[i].Normal), 1, 1e-6) << i;
    }
  }
}

TEST(EmitMesh, SmallBudgetDropsCollapsedTriangles) {
  TQv3DObject mesh(nullptr);
  MakeGrid(mesh);
  // With three positions, every emitted triangle must have three distinct vertices, and collapsed
  // ones are left out. Budget 6 must emit more corners.
  std::vector<TQvEmittedCorner> corners = EmitMesh(mesh, 3);
  ASSERT_EQ(corners.size() % 3, 0u);
  EXPECT_LE(corners.size(), 3u);  // three positions make one triangle at most
  for (std::size_t t = 0; t < corners.size(); t += 3) {
    EXPECT_NE(corners[t].Vertex, corners[t + 1].Vertex);
    EXPECT_NE(corners[t + 1].Vertex, corners[t + 2].Vertex);
    EXPECT_NE(corners[t].Vertex, corners[t + 2].Vertex);
  }
  EXPECT_GT(EmitMesh(mesh, 6).size(), corners.size());
}

// Tables that no longer describe the mesh (edited geometry, a damaged file) must not send the
// builder outside its arrays or round a collapse cycle for ever: the full form is drawn.
TEST(EmitMesh, TablesThatDoNotFitGiveTheFullForm) {
  struct Case {
    const char* name;
    std::function<void(TQv3DObject&)> spoil;
  } cases[] = {
      {"stale length", [](TQv3DObject& m) { m.Permutation.pop_back(); }},
      {"permutation out of range", [](TQv3DObject& m) { m.Permutation[0] = 99; }},
      {"negative collapse", [](TQv3DObject& m) { m.CollapseMap[5] = -1; }},
      {"collapse cycle", [](TQv3DObject& m) { m.CollapseMap[8] = 8; }},
      {"collapse forward", [](TQv3DObject& m) { m.CollapseMap[4] = 7; }},
      {"permutation of all zeros",
       [](TQv3DObject& m) { std::fill(m.Permutation.begin(), m.Permutation.end(), 0); }},
      {"permutation with a repeat", [](TQv3DObject& m) { m.Permutation[1] = m.Permutation[2]; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQv3DObject mesh(nullptr);
    MakeGrid(mesh);
    // Checking before spoiling shows that the failure after it comes from the spoil alone.
    EXPECT_TRUE(ReductionTablesFit(mesh));
    c.spoil(mesh);
    EXPECT_FALSE(ReductionTablesFit(mesh));
    std::vector<TQvEmittedCorner> corners = EmitMesh(mesh, 3);
    // All 24 grid corners are emitted with the marker normals, the same as budget 0.
    EXPECT_EQ(corners.size(), 24u);
    EXPECT_EQ(corners[0].Normal, (TQv3DPoint{0, 0, 7}));
  }
}

// What a draw call issues, seen through feedback mode with a projection that maps object
// coordinates in -4..4 to window coordinates divided by 4.
struct Feedback {
  int polygons = 0;
  int lines = 0;
  std::vector<TQv3DPoint> vertices;  // in object coordinates
};

Feedback FeedbackOf(const std::function<void()>& draw) {
  // If the 65536 floats overflow, glRenderMode returns a negative count, the loop below does not
  // run, and every count stays zero.
  std::vector<GLfloat> buffer(1 << 16);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
  glRenderMode(GL_FEEDBACK);
  // With this viewport, window coordinates equal normalized ones, and the ortho range divides
  // object x and y by 4. For example, x = 2 maps to 0.5, which times 4 gives 2 back.
  glViewport(-1, -1, 2, 2);
  glDepthRange(-1, 1);  // clamped to 0..1; z is not checked
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-4, 4, -4, 4, -4, 4);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  draw();
  // Returns the number of floats written in feedback mode and restores normal rendering.
  GLint size = glRenderMode(GL_RENDER);
  Feedback result;
  auto vertex = [&](GLint& i) {
    result.vertices.push_back({buffer[i] * 4, buffer[i + 1] * 4, 0});
    i += 3;
  };
  for (GLint i = 0; i < size;) {
    // In GL_3D each vertex is three floats. A polygon token is followed by its vertex count, and a
    // line token by exactly two vertices.
    GLint token = static_cast<GLint>(buffer[i++]);
    if (token == GL_POLYGON_TOKEN) {
      ++result.polygons;
      GLint n = static_cast<GLint>(buffer[i++]);
      for (GLint k = 0; k < n; ++k) vertex(i);
    } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      ++result.lines;
      vertex(i);
      vertex(i);
    } else {
      // The length of any other token is not known here, so parsing stops.
      ADD_FAILURE() << "unexpected token " << token;
      break;
    }
  }
  return result;
}

class DisplayLists : public ::testing::Test {
protected:
  // The world needs its private context to build lists, and the view is registered with it for the
  // test and removed in TearDown.
  void SetUp() override {
    ASSERT_NE(world.PrivateRC, nullptr);
    world.AddView(&view);
  }
  void TearDown() override { world.RemoveView(&view); }
  // Lists for the view are named in its context, so glIsList and the feedback draws need that
  // context current.
  void InView() {
    ASSERT_TRUE(win::wglMakeCurrent(view.GetDeviceContext(), view.GetRenderingContext()));
  }

  TestViewer view{"view", nullptr};
  TQv3DWorld world{nullptr};
};

TEST_F(DisplayLists, EveryRebuildTakesFreshNamesAndDeletesTheOld) {
  auto* mesh = new TQv3DObject(&world);
  MakeSquare(*mesh);
  world.Update();
  std::uint32_t before[] = {mesh->MaxList, mesh->BoxList, mesh->WorldList};
  for (std::uint32_t list : before) EXPECT_NE(list, 0u);
  // Changing the budget rebuilds all three lists. The new names must differ, and the old ones must
  // be gone when checked in the view's context.
  world.SetMaxVertices(0);
  std::uint32_t after[] = {mesh->MaxList, mesh->BoxList, mesh->WorldList};
  InView();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(after[i], before[i]) << i;
    EXPECT_TRUE(glIsList(after[i])) << i;
    EXPECT_FALSE(glIsList(before[i])) << i;
  }
  EXPECT_EQ(win::wglGetCurrentContext(), view.GetRenderingContext());
}

// A scene of many empty meshes must not hold lists for each; one that loses its triangles
// gives its lists back, and a mesh of bare vertices keeps only its box.
TEST_F(DisplayLists, MeshesWithNothingToDrawHoldNoLists) {
  // An empty mesh, a mesh with vertices but no triangles, and a mesh that loses its geometry after
  // its first build.
  auto* empty = new TQv3DObject(&world);
  auto* bare = new TQv3DObject(&world);
  bare->Vertices = {{0, 0, 0}, {1, 1, 1}};
  auto* emptied = new TQv3DObject(&world);
  MakeSquare(*emptied);
  world.Update();
  std::uint32_t held[] = {emptied->MaxList, emptied->BoxList, emptied->WorldList};
  emptied->Vertices.clear();
  emptied->Triangles.clear();
  world.Update();
  for (TQv3DObject* mesh : {empty, emptied})
    EXPECT_EQ((std::vector<std::uint32_t>{mesh->MaxList, mesh->RunList, mesh->BoxList, mesh->WorldList}),
              (std::vector<std::uint32_t>{0, 0, 0, 0}));
  EXPECT_EQ(bare->MaxList, 0u);
  EXPECT_EQ(bare->WorldList, 0u);
  EXPECT_NE(bare->BoxList, 0u);
  InView();
  for (std::uint32_t list : held) EXPECT_FALSE(glIsList(list));
  EXPECT_EQ(FeedbackOf([&] { empty->Render(0, true); }).polygons, 0);
}

TEST_F(DisplayLists, WithoutTablesThereIsNoRunningListAndTypeOneDrawsTheFullMesh) {
  auto* mesh = new TQv3DObject(&world);
  MakeSquare(*mesh);
  // The square has no reduction tables, so a running budget builds no running list.
  world.SetRunVertices(2);
  EXPECT_EQ(mesh->RunList, 0u);
  EXPECT_EQ(win::wglGetCurrentContext(), world.PrivateRC);  // left current by the build
  InView();
  // With no running list, type 1 falls back to the full mesh, as type 0 draws it.
  EXPECT_EQ(FeedbackOf([&] { mesh->Render(1, false); }).polygons, 3);  // degenerate one too
  EXPECT_EQ(FeedbackOf([&] { mesh->Render(0, false); }).polygons, 3);
}

TEST_F(DisplayLists, RunningListOutlivesItsBudget) {
  auto* mesh = new TQv3DObject(&world);
  MakeGrid(*mesh);
  // A budget of 4 builds a running list that draws fewer than the eight triangles.
  world.SetRunVertices(4);
  std::uint32_t run = mesh->RunList;
  ASSERT_NE(run, 0u);
  InView();
  int reduced = FeedbackOf([&] { mesh->Render(1, false); }).polygons;
  EXPECT_LT(reduced, 8);
  // A budget of 0 keeps the same running list name, and type 1 still draws the reduced count.
  world.SetRunVertices(0);
  EXPECT_EQ(mesh->RunList, run);
  InView();
  EXPECT_EQ(FeedbackOf([&] { mesh->Render(1, false); }).polygons, reduced);
  EXPECT_EQ(FeedbackOf([&] { mesh->Render(0, false); }).polygons, 8);
}

TEST_F(DisplayLists, WorldListDrawsInThePrivateContext) {
  auto* mesh = new TQv3DObject(&world);
  MakeGrid(*mesh);
  // The world list is compiled in the private context, so it is drawn with that context current.
  world.SetMaxVertices(9);
  ASSERT_TRUE(win::wglMakeCurrent(world.PrivateDC, world.PrivateRC));
  EXPECT_EQ(FeedbackOf([&] { mesh->Render(2, false); }).polygons, 8);
}

TEST_F(DisplayLists, SelectedWithAnUnknownTypeDrawsOnlyTheBoxAndKeepsLighting) {
  auto* mesh = new TQv3DObject(&world);
  MakeSquare(*mesh);
  world.Update();
  InView();
  for (bool lit : {false, true}) {
    if (lit) glEnable(GL_LIGHTING);
    else glDisable(GL_LIGHTING);
    // Selected with type 3, only the box is drawn, as lines. Lighting ends in the state it had
    // before, whether it was on or off.
    Feedback drawn = FeedbackOf([&] { mesh->Render(3, true); });
    EXPECT_EQ(drawn.polygons, 0);
    EXPECT_EQ(drawn.lines, 16);  // four strips of four segments
    EXPECT_EQ(bool(glIsEnabled(GL_LIGHTING)), lit);
  }
  // Unselected, type 3 draws nothing at all.
  EXPECT_EQ(FeedbackOf([&] { mesh->Render(3, false); }).lines, 0);
}

TEST_F(DisplayLists, PlacementTurnsAboutZThenMoves) {
  auto* mesh = new TQv3DObject(&world);
  mesh->Vertices = {{1, 0, 0}, {1, 0, 0}, {1, 0.5f, 0}};
  mesh->Triangles = {Tri(0, 1, 2)};
  world.Update();
  mesh->Translate = {1, 0, 0};
  mesh->RotateAngle = {0, 0, 90};
  InView();
  glDisable(GL_LIGHTING);
  // The box's first vertex (1, 0, 0) turned 90 degrees about z becomes (0, 1, 0), then moves to
  // (1, 1, 0). Moving first and turning after would give (0, 2).
  Feedback drawn = FeedbackOf([&] { mesh->Render(3, true); });  // the box: a line at x = 1
  ASSERT_FALSE(drawn.vertices.empty());
  EXPECT_NEAR(drawn.vertices[0].X, 1, 1e-5);
  EXPECT_NEAR(drawn.vertices[0].Y, 1, 1e-5);
}

} // namespace
