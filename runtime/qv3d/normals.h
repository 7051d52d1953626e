// CalcNormals: smooth, area-weighted corner normals, shared by the mesh and the display-list
// builder (which gives normals to reduced copies of a mesh). Not part of the public interface.
#pragma once

#include "mesh.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv3d {

// Rewrites the corner normals of Triangles[0..HighTriangle] in place from the vertices
// Vertices[0..HighVertex] (read only). Every corner index must lie in 0..HighVertex; a
// triangle whose three indices are equal is left untouched. Allocates one array of
// HighVertex + 1 points for the call.
void CalcNormals(const TQv3DPoint* Vertices, std::int32_t HighVertex, TQv3DTriangle* Triangles,
                 std::int32_t HighTriangle);

// The steps of CalcNormals for triangles that arrive in runs (the scene reader adds each run
// while it is still in the cache): Add the runs in triangle order, then WriteUnitNormals once.
// The result is bit for bit that of CalcNormals over all of them.
class TQvNormalSums {
public:
  // Sums for vertices[0..highVertex], all zero; vertices must outlive this object.
  TQvNormalSums(const TQv3DPoint* vertices, std::int32_t highVertex);

  // Adds the face normals of triangles[0..count - 1], whose corner indices must lie in
  // 0..highVertex, to the sums of their corners' vertices.
  void Add(const TQv3DTriangle* triangles, std::size_t count);

  // Reduces every sum to unit length and writes it to the corners of
  // triangles[0..highTriangle], which must be the triangles added, in the same order.
  void WriteUnitNormals(TQv3DTriangle* triangles, std::int32_t highTriangle);

  // The two steps of WriteUnitNormals, so that several threads can write the corners of
  // disjoint ranges once the sums are reduced.
  void ReduceToUnit();
  void WriteCorners(TQv3DTriangle* triangles, std::size_t count) const;

private:
  const TQv3DPoint* vertices_;
  std::vector<TQv3DPoint> sums_;
};

} // namespace qv3d
