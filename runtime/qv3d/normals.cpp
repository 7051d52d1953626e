// Vertex normals: each vertex gets the normalised sum of the face normals of the triangles
// that use it, so larger triangles weigh more and no angle threshold applies.
#include "normals.h"

#include "points_private.h"

#include <vector>

namespace qv3d {

namespace {

// A triangle collapsed onto one vertex has no face and keeps its old normals.
bool IsDegenerateToAPoint(const TQv3DTriangle& triangle) {
  return triangle.Corner[0].Index == triangle.Corner[1].Index &&
         triangle.Corner[1].Index == triangle.Corner[2].Index;
}

// Per vertex, the sum of the unnormalised face normals (twice the areas) around it. A
// triangle with two equal corners has a zero face normal and adds nothing.
std::vector<TQv3DPoint> SumFaceNormals(const TQv3DPoint* vertices, std::int32_t highVertex,
                                       const TQv3DTriangle* triangles, std::int32_t highTriangle) {
  std::vector<TQv3DPoint> sums(static_cast<std::size_t>(highVertex) + 1);
  for (std::int32_t t = 0; t <= highTriangle; ++t) {
    const TQv3DTriangle& triangle = triangles[t];
    if (IsDegenerateToAPoint(triangle)) continue;
    const TQv3DPoint normal = QvFaceNormal(vertices[triangle.Corner[0].Index],
                                           vertices[triangle.Corner[1].Index],
                                           vertices[triangle.Corner[2].Index]);
    for (const TQv3DCorner& corner : triangle.Corner) {
      TQv3DPoint& sum = sums[static_cast<std::size_t>(corner.Index)];
      sum = QvVectorAdd(sum, normal);
    }
  }
  return sums;
}

// A zero sum (an unused vertex, or faces cancelling out) stays zero.
void ReduceSumsToUnit(std::vector<TQv3DPoint>& sums) {
  for (TQv3DPoint& sum : sums) sum = QvReduceToUnit(sum);
}

void WriteCornerNormals(const std::vector<TQv3DPoint>& normals, TQv3DTriangle* triangles,
                        std::int32_t highTriangle) {
  for (std::int32_t t = 0; t <= highTriangle; ++t) {
    TQv3DTriangle& triangle = triangles[t];
    if (IsDegenerateToAPoint(triangle)) continue;
    for (TQv3DCorner& corner : triangle.Corner)
      corner.Normal = normals[static_cast<std::size_t>(corner.Index)];
  }
}

} // namespace

void CalcNormals(const TQv3DPoint* Vertices, std::int32_t HighVertex, TQv3DTriangle* Triangles,
                 std::int32_t HighTriangle) {
  std::vector<TQv3DPoint> normals = SumFaceNormals(Vertices, HighVertex, Triangles, HighTriangle);
  ReduceSumsToUnit(normals);
  WriteCornerNormals(normals, Triangles, HighTriangle);
}

void TQv3DObject::BuildNormals() {
  CalcNormals(Vertices.data(), static_cast<std::int32_t>(Vertices.size()) - 1, Triangles.data(),
              static_cast<std::int32_t>(Triangles.size()) - 1);
}

} // namespace qv3d
