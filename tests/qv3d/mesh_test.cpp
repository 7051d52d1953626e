// The mesh object: world membership, display lists on destruction, copying, box and the
// vertex operations.
#include "test_viewer.h"

#include <qv3d/qv3d.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

using namespace qv3d;

namespace {

// A list compiled in the current context, so that its deletion can be observed.
GLuint MakeList() {
  // The empty list exists in the current context, so glIsList can show later whether it was
  // deleted.
  GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glEndList();
  return list;
}

TEST(Mesh, CreatedInAWorldJoinsItsEnd) {
  TQv3DWorld world(nullptr);
  auto* first = new TQv3DObject(&world);
  auto* second = new TQv3DObject(&world);
  EXPECT_EQ(world.Objects.Count(), 2);
  EXPECT_EQ(world.GetObject(1), second);
  EXPECT_EQ(second->Owner(), &world);

  TQv3DObject loose(nullptr);
  EXPECT_EQ(world.Objects.Count(), 2);
  EXPECT_EQ(loose.Owner(), nullptr);

  // Setting the same owner again removes the object and appends it again.
  first->SetOwner(&world);  // the same world again: moved to the end
  EXPECT_EQ(world.GetObject(0), second);
  EXPECT_EQ(world.GetObject(1), first);

  TQv3DWorld other(nullptr);
  // A new owner takes the object out of its old world's list.
  first->SetOwner(&other);
  EXPECT_EQ(world.Objects.Count(), 1);
  EXPECT_EQ(other.GetObject(0), first);
}

TEST(Mesh, DestructorDeletesItsListsAndLeavesTheWorld) {
  TQv3DWorld world(nullptr);
  ASSERT_NE(world.PrivateRC, nullptr);
  TestViewer view("view", nullptr);
  world.AddView(&view);

  auto* mesh = new TQv3DObject(&world);
  ASSERT_TRUE(win::wglMakeCurrent(view.GetDeviceContext(), view.GetRenderingContext()));
  // Three lists are compiled in the view's context and the world list in the private one. The
  // destructor must delete all four, each in its own context.
  mesh->MaxList = MakeList();
  mesh->RunList = MakeList();
  mesh->BoxList = MakeList();
  ASSERT_TRUE(win::wglMakeCurrent(world.PrivateDC, world.PrivateRC));
  mesh->WorldList = MakeList();
  GLuint lists[] = {mesh->MaxList, mesh->RunList, mesh->BoxList, mesh->WorldList};

  delete mesh;
  EXPECT_EQ(world.Objects.Count(), 0);
  EXPECT_EQ(win::wglGetCurrentContext(), world.PrivateRC);  // left current, not restored
  for (GLuint list : lists) EXPECT_FALSE(glIsList(list)) << list;
  world.RemoveView(&view);
}

TEST(Mesh, WithoutOwnerItDeletesNoList) {
  TQv3DWorld world(nullptr);
  auto* mesh = new TQv3DObject(&world);
  ASSERT_TRUE(win::wglMakeCurrent(world.PrivateDC, world.PrivateRC));
  mesh->WorldList = MakeList();
  GLuint list = mesh->WorldList;

  // Detached, the mesh keeps its WorldList value, but the destructor leaves that list alive.
  mesh->SetOwner(nullptr);
  EXPECT_EQ(world.Objects.Count(), 0);
  EXPECT_EQ(mesh->WorldList, list);
  delete mesh;
  ASSERT_TRUE(win::wglMakeCurrent(world.PrivateDC, world.PrivateRC));
  EXPECT_TRUE(glIsList(list));
  // The test deletes the list itself, since the mesh did not.
  glDeleteLists(list, 1);
}

TEST(Mesh, AssignCopiesContentDeeplyButKeepsOwnerListsAndBox) {
  TQv3DWorld world(nullptr);
  TQv3DObject source(nullptr);
  source.Name = "arm";
  source.Vertices = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  TQv3DTriangle t{};
  t.Corner[0] = {0, {0, 0, 1}};
  t.Corner[1] = {1, {0, 1, 0}};
  t.Corner[2] = {2, {1, 0, 0}};
  source.Triangles = {t};
  source.CollapseMap = {0, 0, 1};
  source.Permutation = {2, 1, 0};
  source.Translate = {1, 1, 1};
  source.RotateAngle = {90, 0, 45};
  source.Color = {0.5f, 0.25f, 0};
  source.SelectionColor = {0, 1, 0};
  source.Style = {qvsFixed, qvsHide};
  source.MaxList = 7;
  source.CalcBox();

  auto* target = new TQv3DObject(&world);
  target->BoxMax = {-1, -1, -1};
  // Content is copied, while the target keeps its owner, has MaxList 0 instead of the source's 7,
  // and keeps its own box and not the source's.
  target->Assign(source);
  EXPECT_EQ(target->Name, "arm");
  EXPECT_EQ(target->Vertices, source.Vertices);
  EXPECT_EQ(target->Triangles[0].Corner[2].Index, 2);
  EXPECT_EQ(target->Triangles[0].Corner[1].Normal, (TQv3DPoint{0, 1, 0}));
  EXPECT_EQ(target->CollapseMap, source.CollapseMap);
  EXPECT_EQ(target->Permutation, source.Permutation);
  EXPECT_EQ(target->Translate, source.Translate);
  EXPECT_EQ(target->RotateAngle, source.RotateAngle);
  EXPECT_EQ(target->Color, source.Color);
  EXPECT_EQ(target->SelectionColor, source.SelectionColor);
  EXPECT_EQ(target->Style, source.Style);
  EXPECT_EQ(target->Owner(), &world);
  EXPECT_EQ(target->MaxList, 0u);
  EXPECT_EQ(target->BoxMax, (TQv3DPoint{-1, -1, -1}));

  // Changing the source afterwards leaves the target alone, so vertices, triangles and tables were
  // copied and not shared.
  source.Vertices[0].X = 100;
  source.Triangles[0].Corner[0].Index = 1;
  source.CollapseMap[0] = 5;
  EXPECT_EQ(target->Vertices[0].X, 1);
  EXPECT_EQ(target->Triangles[0].Corner[0].Index, 0);
  EXPECT_EQ(target->CollapseMap[0], 0);
}

TEST(Mesh, NewMeshDefaults) {
  TQv3DObject mesh(nullptr);
  EXPECT_EQ(mesh.Color, (TGLRGB{1, 1, 1}));
  EXPECT_EQ(mesh.SelectionColor, (TGLRGB{1, 1, 1}));
  EXPECT_TRUE(mesh.Style.Empty());
  EXPECT_EQ(mesh.Style.ToBits(), 0);
  // qvsFixed and qvsHide give bits 3 together.
  EXPECT_EQ(TQv3DObjectStyle({qvsFixed, qvsHide}).ToBits(), 3);
  EXPECT_EQ(mesh.MaxList + mesh.WorldList + mesh.RunList + mesh.BoxList, 0u);
}

TEST(Mesh, BoxAndCentring) {
  TQv3DObject mesh(nullptr);
  mesh.CalcBox();  // empty: the old box stays
  EXPECT_EQ(mesh.BoxMin, (TQv3DPoint{0, 0, 0}));
  mesh.Vertices = {{1, -2, 5}, {-3, 4, 0}};
  // The box is the minimum and maximum per axis: (1, -2, 5) and (-3, 4, 0) give (-3, -2, 0) and
  // (1, 4, 5).
  mesh.CalcBox();
  EXPECT_EQ(mesh.BoxMin, (TQv3DPoint{-3, -2, 0}));
  EXPECT_EQ(mesh.BoxMax, (TQv3DPoint{1, 4, 5}));

  mesh.Vertices = {{-1, 0, 0}, {3, 0, 0}};
  // CenterCoords measures the vertices afresh: x runs from -1 to 3, so the centre is 1, and
  // subtracting it gives -2 and 2. The box keeps the bounds from before centring.
  mesh.CenterCoords();
  EXPECT_EQ(mesh.Vertices[0].X, -2);
  EXPECT_EQ(mesh.Vertices[1].X, 2);
  EXPECT_EQ(mesh.BoxMin.X, -1);  // describes the mesh before centring
  EXPECT_EQ(mesh.BoxMax.X, 3);

  // With no vertices, centring leaves the box alone.
  mesh.Vertices.clear();
  mesh.CenterCoords();
  EXPECT_EQ(mesh.BoxMax.X, 3);
}

TEST(Mesh, ScaleAndTranslateMoveOnlyPositions) {
  TQv3DObject mesh(nullptr);
  mesh.Vertices = {{1, 2, 3}, {-4, 0, 0.5f}};
  TQv3DTriangle t{};
  t.Corner[0].Normal = {0, 0, 1};
  mesh.Triangles = {t};

  // Scaling by -1 negates positions only; the stored normal stays (0, 0, 1).
  mesh.ScaleCoords(-1);
  EXPECT_EQ(mesh.Vertices[0], (TQv3DPoint{-1, -2, -3}));
  EXPECT_EQ(mesh.Vertices[1], (TQv3DPoint{4, 0, -0.5f}));
  EXPECT_EQ(mesh.Triangles[0].Corner[0].Normal, (TQv3DPoint{0, 0, 1}));

  // Adds (1, 2, 3) to each position, so (-1, -2, -3) becomes the origin.
  mesh.TranslateCoords(1, 2, 3);
  EXPECT_EQ(mesh.Vertices[0], (TQv3DPoint{0, 0, 0}));
  EXPECT_EQ(mesh.Vertices[1], (TQv3DPoint{5, 2, 2.5f}));
  EXPECT_EQ(mesh.BoxMax, (TQv3DPoint{0, 0, 0}));  // no box update
}

} // namespace
