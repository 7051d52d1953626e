// CalcNormals: smooth, area-weighted corner normals, shared by the mesh and the display-list
// builder (which gives normals to reduced copies of a mesh). Not part of the public interface.
#pragma once

#include "huge_pages.h"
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
// as it arrives): Add the runs in triangle order, then either WriteUnitNormals once, or
// ReduceToUnit once and append the triangles whole from their corner indices. The result is
// bit for bit that of CalcNormals over all of them.
class TQvNormalSums {
public:
  // Sums for vertices[0..highVertex], all zero; vertices must outlive this object.
  TQvNormalSums(const TQv3DPoint* vertices, std::int32_t highVertex);

  // Adds the face normals of triangles[0..count - 1], whose corner indices must lie in
  // 0..highVertex, to the sums of their corners' vertices.
  void Add(const TQv3DTriangle* triangles, std::size_t count);
  // The same for triangles given as three corner indices each.
  void Add(const std::int32_t* cornerIndices, std::size_t count);

  // Reduces every sum to unit length and writes it to the corners of
  // triangles[0..highTriangle], which must be the triangles added, in the same order.
  void WriteUnitNormals(TQv3DTriangle* triangles, std::int32_t highTriangle);

  // Reduces every sum to unit length.
  void ReduceToUnit();
  // After ReduceToUnit: appends count triangles given as three corner indices each, with the
  // normals CalcNormals gives a fresh triangle (zero on a triangle with three equal corners).
  void AppendTriangles(const std::int32_t* cornerIndices, std::size_t count,
                       std::vector<TQv3DTriangle>& triangles) const;

private:
  void AddFace(std::int32_t a, std::int32_t b, std::int32_t c);
  void WriteCorners(TQv3DTriangle* triangles, std::size_t count) const;

  const TQv3DPoint* vertices_;
  THugeBuffer<TQv3DPoint> sums_;
};

} // namespace qv3d
