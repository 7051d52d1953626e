// Vertex normals: each vertex gets the normalised sum of the face normals of the triangles
// that use it, so larger triangles weigh more and no angle threshold applies.
#include "normals.h"

#include "points_private.h"

#include <initializer_list>

namespace qv3d {

namespace {

// A triangle collapsed onto one vertex has no face and keeps its old normals.
bool IsDegenerateToAPoint(const TQv3DTriangle& triangle) {
  return triangle.Corner[0].Index == triangle.Corner[1].Index &&
         triangle.Corner[1].Index == triangle.Corner[2].Index;
}

} // namespace

TQvNormalSums::TQvNormalSums(const TQv3DPoint* vertices, std::int32_t highVertex)
    : vertices_(vertices), sums_(static_cast<std::size_t>(highVertex + 1)) {}

// Per vertex, the sum of the unnormalised face normals (twice the areas) around it. A
// triangle with two equal corners has a zero face normal and adds nothing.
void TQvNormalSums::AddFace(std::int32_t a, std::int32_t b, std::int32_t c) {
  const TQv3DPoint normal = QvFaceNormal(vertices_[a], vertices_[b], vertices_[c]);
  for (const std::int32_t corner : {a, b, c}) {
    TQv3DPoint& sum = sums_[static_cast<std::size_t>(corner)];
    sum = QvVectorAdd(sum, normal);
  }
}

void TQvNormalSums::Add(const TQv3DTriangle* triangles, std::size_t count) {
  for (std::size_t t = 0; t < count; ++t) {
    const TQv3DTriangle& triangle = triangles[t];
    if (IsDegenerateToAPoint(triangle)) continue;
    AddFace(triangle.Corner[0].Index, triangle.Corner[1].Index, triangle.Corner[2].Index);
  }
}

void TQvNormalSums::Add(const std::int32_t* cornerIndices, std::size_t count) {
  for (std::size_t t = 0; t < count; ++t) {
    const std::int32_t* corners = cornerIndices + 3 * t;
    if (corners[0] == corners[1] && corners[1] == corners[2]) continue;
    AddFace(corners[0], corners[1], corners[2]);
  }
}

void TQvNormalSums::WriteUnitNormals(TQv3DTriangle* triangles, std::int32_t highTriangle) {
  ReduceToUnit();
  WriteCorners(triangles, static_cast<std::size_t>(highTriangle + 1));
}

// A zero sum (an unused vertex, or faces cancelling out) stays zero.
void TQvNormalSums::ReduceToUnit() {
  for (std::size_t v = 0; v < sums_.size(); ++v) sums_[v] = QvReduceToUnit(sums_[v]);
}

void TQvNormalSums::WriteCorners(TQv3DTriangle* triangles, std::size_t count) const {
  for (std::size_t t = 0; t < count; ++t) {
    TQv3DTriangle& triangle = triangles[t];
    if (IsDegenerateToAPoint(triangle)) continue;
    for (TQv3DCorner& corner : triangle.Corner)
      corner.Normal = sums_[static_cast<std::size_t>(corner.Index)];
  }
}

void TQvNormalSums::AppendTriangles(const std::int32_t* cornerIndices, std::size_t count,
                                    std::vector<TQv3DTriangle>& triangles) const {
  for (std::size_t t = 0; t < count; ++t) {
    const std::int32_t* corners = cornerIndices + 3 * t;
    TQv3DTriangle& triangle = triangles.emplace_back();
    for (int c = 0; c < 3; ++c) triangle.Corner[c].Index = corners[c];
    if (corners[0] == corners[1] && corners[1] == corners[2]) continue;
    for (int c = 0; c < 3; ++c)
      triangle.Corner[c].Normal = sums_[static_cast<std::size_t>(corners[c])];
  }
}

// Without triangles there is nothing to write, and no sums are made for the vertices.
void CalcNormals(const TQv3DPoint* Vertices, std::int32_t HighVertex, TQv3DTriangle* Triangles,
                 std::int32_t HighTriangle) {
  if (HighTriangle < 0) return;
  TQvNormalSums sums(Vertices, HighVertex);
  sums.Add(Triangles, static_cast<std::size_t>(HighTriangle + 1));
  sums.WriteUnitNormals(Triangles, HighTriangle);
}

void TQv3DObject::BuildNormals() {
  CalcNormals(Vertices.data(), static_cast<std::int32_t>(Vertices.size()) - 1, Triangles.data(),
              static_cast<std::int32_t>(Triangles.size()) - 1);
}

} // namespace qv3d
