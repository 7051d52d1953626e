// Object merging: welding within and across objects, where the new object lands, what it
// keeps of its sources, and the index error that leaves the scene as it was.
#include <qv3d/qv3d.h>
#include <rtl/exceptions.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace qv3d;

namespace {

// Every corner normal starts as (9,9,9), not a unit vector, so any normal the merge writes differs
// from it.
TQv3DTriangle MakeTriangle(std::int32_t a, std::int32_t b, std::int32_t c) {
  TQv3DTriangle t;
  t.Corner[0].Index = a;
  t.Corner[1].Index = b;
  t.Corner[2].Index = c;
  for (TQv3DCorner& corner : t.Corner) corner.Normal = {9, 9, 9};
  return t;
}

// The object is created with the world as owner and so is appended to its list; one triangle uses
// the three corners in order.
TQv3DObject* AddTriangleObject(TQv3DWorld& world, std::vector<TQv3DPoint> corners) {
  auto* object = new TQv3DObject(&world);
  object->Vertices = std::move(corners);
  object->Triangles = {MakeTriangle(0, 1, 2)};
  return object;
}

// A cube around the origin whose six faces each have four vertices of their own.
TQv3DObject* AddCube(TQv3DWorld& world) {
  auto* cube = new TQv3DObject(&world);
  const int faces[6][4][3] = {
      {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},
      {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}},
      {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}},
      {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}},
      {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}},
      {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},
  };
  for (const auto& face : faces) {
    // Each face adds four fresh vertices and a fan of two triangles over them, giving 24 vertices
    // and 12 triangles, with each corner position shared by three faces.
    std::int32_t base = std::int32_t(cube->Vertices.size());
    for (const auto& p : face) cube->Vertices.push_back({float(p[0]), float(p[1]), float(p[2])});
    cube->Triangles.push_back(MakeTriangle(base, base + 1, base + 2));
    cube->Triangles.push_back(MakeTriangle(base, base + 2, base + 3));
  }
  return cube;
}

TEST(MergeObjects, CubeWeldsToEightRoundedVertices) {
  TQv3DWorld world(nullptr);
  AddCube(world);
  // Merges the range from object 0 to object 0, the cube alone, into a new object that replaces
  // it.
  world.MergeObjects(0, 0);
  ASSERT_EQ(world.GetObjectsCount(), 1);
  const TQv3DObject& merged = *world.GetObject(0);
  EXPECT_EQ(merged.Vertices.size(), 8u);
  EXPECT_EQ(merged.Triangles.size(), 12u);
  for (const TQv3DTriangle& t : merged.Triangles)
    for (const TQv3DCorner& c : t.Corner) {
      const TQv3DPoint& p = merged.Vertices[c.Index];
      EXPECT_NEAR(QvVectorLength(c.Normal), 1.0f, 1e-6f);
      // Leaning outward along every axis: no longer the normal of one face.
      EXPECT_GT(c.Normal.X * p.X, 0);
      EXPECT_GT(c.Normal.Y * p.Y, 0);
      EXPECT_GT(c.Normal.Z * p.Z, 0);
    }
}

TEST(MergeObjectsNU, WeldsEqualPositionsOnly) {
  struct Case {
    const char* name;
    std::vector<TQv3DPoint> first, second;
    std::size_t vertices;
  } cases[] = {
      {"one shared position",
       {{1, 2, 3}, {0, 1, 0}, {0, 0, 1}}, {{1, 2, 3}, {4, 0, 0}, {0, 4, 0}}, 5},
      {"no shared position",
       {{1, 2, 3}, {0, 1, 0}, {0, 0, 1}}, {{1, 2, 4}, {4, 0, 0}, {0, 4, 0}}, 6},
      {"zero and negative zero differ",
       {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-0.0f, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 4},
  };
  for (const Case& c : cases) {
    TQv3DWorld world(nullptr);
    AddTriangleObject(world, c.first);
    AddTriangleObject(world, c.second);
    world.MergeObjectsNU(0, 1);
    ASSERT_EQ(world.GetObjectsCount(), 1) << c.name;
    const TQv3DObject& merged = *world.GetObject(0);
    EXPECT_EQ(merged.Vertices.size(), c.vertices) << c.name;
    ASSERT_EQ(merged.Triangles.size(), 2u) << c.name;
    for (int k = 0; k < 3; ++k) {
      // Each triangle keeps its source's corner positions in order, the first object's triangle
      // first, whatever indices the weld assigns.
      EXPECT_EQ(merged.Vertices[merged.Triangles[0].Corner[k].Index], c.first[k]) << c.name;
      EXPECT_EQ(merged.Vertices[merged.Triangles[1].Corner[k].Index], c.second[k]) << c.name;
      // The (9,9,9) marker does not survive: the merged triangle's corners hold (0,0,0).
      EXPECT_EQ(merged.Triangles[1].Corner[k].Normal, (TQv3DPoint{0, 0, 0})) << c.name;
    }
  }
}

// Both formats store raw floats, so files bring NaN and infinite coordinates.
TEST(MergeObjectsNU, NonFiniteCoordinatesWeldByTheirBits) {
  // Both objects use the same nanf("") value, so their NaNs have equal bits; the two NaN and the
  // two infinite corners weld, the third corners differ, giving 4 vertices.
  const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
  TQv3DWorld world(nullptr);
  AddTriangleObject(world, {{nan, 0, 0}, {inf, 1, 0}, {0, 0, 1}});
  AddTriangleObject(world, {{nan, 0, 0}, {inf, 1, 0}, {0, -inf, 1}});
  world.MergeObjectsNU(0, 1);
  ASSERT_EQ(world.GetObjectsCount(), 1);
  const TQv3DObject& merged = *world.GetObject(0);
  EXPECT_EQ(merged.Vertices.size(), 4u);
  ASSERT_EQ(merged.Triangles.size(), 2u);
  for (int k = 0; k < 2; ++k)
    EXPECT_EQ(merged.Triangles[0].Corner[k].Index, merged.Triangles[1].Corner[k].Index);
}

TEST(MergeObjectsNU, VerticesFollowBucketOrder) {
  TQv3DWorld world(nullptr);
  AddTriangleObject(world, {{1, 1, 1}, {2, 0, 0}, {0, 0, 0}});  // buckets 9459, 5461, 0
  world.MergeObjectsNU(0, 0);
  const TQv3DObject& merged = *world.GetObject(0);
  // The welded vertices come out by ascending bucket, so the triangle's corners, first (1,1,1) and
  // last (0,0,0), index 2, 1, 0.
  EXPECT_EQ(merged.Vertices, (std::vector<TQv3DPoint>{{0, 0, 0}, {2, 0, 0}, {1, 1, 1}}));
  EXPECT_EQ(merged.Triangles[0].Corner[0].Index, 2);
  EXPECT_EQ(merged.Triangles[0].Corner[1].Index, 1);
  EXPECT_EQ(merged.Triangles[0].Corner[2].Index, 0);
}

// The merged object is new: no placement, name, style or tables of either source, and colour from
// the insert template rather than from a source.
TEST(MergeObjectsNU, DropsPlacementColourAndTables) {
  TQv3DWorld world(nullptr);
  world.InsertTemplate->Color = {0.25f, 0.5f, 0.75f};
  TQv3DObject* a = AddTriangleObject(world, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  TQv3DObject* b = AddTriangleObject(world, {{1, 0, 0}, {0, 1, 0}, {0, 0, 2}});
  a->Translate = {10, 0, 0};
  b->Translate = {0, 10, 0};
  a->RotateAngle = {45, 0, 0};
  a->Color = {1, 0, 0};
  a->Name = "a";
  a->Style = TQv3DObjectStyle{qvsFixed};
  a->Permutation = {2, 1, 0};
  a->CollapseMap = {0, 0, 1};
  world.MergeObjectsNU(0, 1);
  const TQv3DObject& merged = *world.GetObject(0);
  // Translate is not applied before welding, so (1,0,0) and (0,1,0) are shared and 3 + 3 - 2 = 4
  // remain.
  EXPECT_EQ(merged.Vertices.size(), 4u);  // untransformed, so (1,0,0) and (0,1,0) weld
  EXPECT_EQ(merged.Translate, (TQv3DPoint{0, 0, 0}));
  EXPECT_EQ(merged.RotateAngle, (TQv3DPoint{0, 0, 0}));
  EXPECT_EQ(merged.Color.R, 0.25f);
  EXPECT_EQ(merged.Color.G, 0.5f);
  EXPECT_EQ(merged.Color.B, 0.75f);
  EXPECT_TRUE(merged.Name.empty());
  EXPECT_TRUE(merged.Style == TQv3DObjectStyle{});
  EXPECT_TRUE(merged.Permutation.empty());
  EXPECT_TRUE(merged.CollapseMap.empty());
  EXPECT_EQ(merged.Owner(), &world);
}

// Objects from to to, inclusive, are replaced by one merged object appended after the untouched
// ones, which keep their order; for "the middle", 1 to 2 leaves objects 0 and 3 and puts the
// 2-triangle result at index 2.
TEST(MergeObjectsNU, WhereTheNewObjectLands) {
  struct Case {
    const char* name;
    std::int32_t from, to;
    std::vector<int> survivors;  // numbers of the untouched objects, in list order
    std::int32_t mergedIndex;
    std::size_t mergedTriangles;
  } cases[] = {
      {"the tail", 1, 3, {0}, 1, 3},
      {"the first alone", 0, 0, {1, 2, 3}, 3, 1},
      {"the middle", 1, 2, {0, 3}, 2, 2},
      {"to before from", 2, 1, {0, 1, 2, 3}, 4, 0},
      {"to before from, outside the list", 9, 0, {0, 1, 2, 3}, 4, 0},
  };
  for (const Case& c : cases) {
    TQv3DWorld world(nullptr);
    std::vector<TQv3DObject*> objects;
    for (int i = 0; i < 4; ++i)
      objects.push_back(AddTriangleObject(world, {{float(i), 1, 0}, {0, 1, 0}, {0, 0, 1}}));
    world.MergeObjectsNU(c.from, c.to);
    ASSERT_EQ(world.GetObjectsCount(), std::int32_t(c.survivors.size()) + 1) << c.name;
    for (std::size_t i = 0; i < c.survivors.size(); ++i)
      EXPECT_EQ(world.GetObject(std::int32_t(i)), objects[c.survivors[i]]) << c.name;
    EXPECT_EQ(world.GetObject(c.mergedIndex)->Triangles.size(), c.mergedTriangles) << c.name;
  }
}

TEST(MergeObjectsNU, IndexOutsideTheListChangesNothing) {
  struct Case {
    const char* name;
    std::int32_t from, to;
    const char* message;
  } cases[] = {
      {"past the end", 1, 3, "List index out of bounds (3)"},
      {"before the start", -1, 1, "List index out of bounds (-1)"},
  };
  for (const Case& c : cases) {
    TQv3DWorld world(nullptr);
    TQv3DObject* a = AddTriangleObject(world, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    TQv3DObject* b = AddTriangleObject(world, {{2, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    TQv3DObject* d = AddTriangleObject(world, {{3, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    try {
      world.MergeObjectsNU(c.from, c.to);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const vcl::EListError& error) {
      EXPECT_STREQ(error.what(), c.message) << c.name;
    }
    // Indices are checked before any change: all three objects remain, in order, and b keeps its
    // vertices.
    ASSERT_EQ(world.GetObjectsCount(), 3) << c.name;
    EXPECT_EQ(world.GetObject(0), a);
    EXPECT_EQ(world.GetObject(1), b);
    EXPECT_EQ(world.GetObject(2), d);
    EXPECT_EQ(b->Vertices.size(), 3u);
  }
}

} // namespace
