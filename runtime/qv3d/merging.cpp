// Object merging: a range of the scene's meshes becomes one mesh in which equal positions,
// within one source or across sources, are one vertex.
#include "world.h"

#include "hash_list.h"
#include "welding.h"

#include <memory>
#include <vector>

namespace qv3d {

namespace {

// How many positions ahead the hash list is asked to load its index: far enough to cover a
// trip to memory, near enough that the loaded lines are still there.
constexpr std::size_t kLookAhead = 8;

// Every position of the range, each distinct one once. An index outside the list raises
// here, before anything has changed.
void CollectPositions(TQv3DWorld& world, std::int32_t from, std::int32_t to,
                      qvclass::TQvHashList& welded) {
  std::size_t positions = 0;
  for (std::int32_t i = from; i <= to; ++i) positions += world.Objects[i]->Vertices.size();
  welded.Reserve(static_cast<std::int32_t>(positions));
  for (std::int32_t i = from; i <= to; ++i) {
    std::vector<TQv3DPoint>& vertices = world.Objects[i]->Vertices;
    for (std::size_t v = 0; v < vertices.size(); ++v) {
      if (v + kLookAhead < vertices.size()) welded.Prefetch(&vertices[v + kLookAhead]);
      welded.AddUnique(&vertices[v]);
    }
  }
}

// The source's triangles in their order, each corner renumbered to its welded vertex; the
// corner normals stay zero.
void AppendRenumberedTriangles(TQv3DObject& source, qvclass::TQvHashList& welded,
                               std::vector<TQv3DTriangle>& triangles) {
  std::vector<std::int32_t> newIndex(source.Vertices.size());
  for (std::size_t i = 0; i < source.Vertices.size(); ++i) {
    if (i + kLookAhead < source.Vertices.size()) welded.Prefetch(&source.Vertices[i + kLookAhead]);
    welded.MoveTo(&source.Vertices[i]);
    newIndex[i] = welded.GetIndex();
  }
  for (const TQv3DTriangle& triangle : source.Triangles) {
    TQv3DTriangle& added = triangles.emplace_back();
    for (int k = 0; k < 3; ++k) added.Corner[k].Index = newIndex[triangle.Corner[k].Index];
  }
}

// The range's geometry, untransformed, welded into merged.
void WeldRange(TQv3DWorld& world, std::int32_t from, std::int32_t to, TQv3DObject& merged) {
  qvclass::TQvHashList welded(qvclass::QvHashFunc3DPoint, qvclass::QvHashCmpFunc3DPoint, 16384,
                              qvclass::QvHashKeyFunc3DPoint);
  CollectPositions(world, from, to, welded);
  std::size_t triangles = 0;
  for (std::int32_t i = from; i <= to; ++i) triangles += world.Objects[i]->Triangles.size();
  merged.Triangles.reserve(triangles);
  for (std::int32_t i = from; i <= to; ++i)
    AppendRenumberedTriangles(*world.Objects[i], welded, merged.Triangles);
  merged.Vertices = DistinctPositions(welded);
}

} // namespace

void TQv3DWorld::MergeObjectsNU(std::int32_t FromIndex, std::int32_t ToIndex) {
  auto merged = std::make_unique<TQv3DObject>(nullptr);
  merged->Color = InsertTemplate->Color;
  WeldRange(*this, FromIndex, ToIndex, *merged);
  // Each source leaves the list as it is destroyed, so the next one moves into its place.
  for (std::int32_t n = FromIndex; n <= ToIndex; ++n) delete Objects[FromIndex];
  merged.release()->SetOwner(this);
}

void TQv3DWorld::MergeObjects(std::int32_t FromIndex, std::int32_t ToIndex) {
  MergeObjectsNU(FromIndex, ToIndex);
  Objects.Last()->BuildNormals();
  Update();
}

} // namespace qv3d
