// The content of a mesh's display list at a vertex budget, full or reduced.
#include "emit_mesh.h"

#include "normals.h"
#include "reduction.h"

namespace qv3d {

namespace {

// Positions are looked up by each corner's vertex index, with the stored normals. Every triangle
// gives three corners, degenerate ones included.
std::vector<TQvEmittedCorner> FullForm(const TQv3DObject& mesh) {
  std::vector<TQvEmittedCorner> corners;
  corners.reserve(mesh.Triangles.size() * 3);
  for (const TQv3DTriangle& triangle : mesh.Triangles)
    for (const TQv3DCorner& corner : triangle.Corner)
      corners.push_back({corner.Normal, mesh.Vertices[static_cast<std::size_t>(corner.Index)]});
  return corners;
}

// TV: the positions in collapse order.
std::vector<TQv3DPoint> PositionsInCollapseOrder(const TQv3DObject& mesh) {
  // Permutation[i] is vertex i's place in collapse order: with {2, 0, 1}, vertex 0 lands in slot
  // 2.
  std::vector<TQv3DPoint> ordered(mesh.Vertices.size());
  for (std::size_t i = 0; i < mesh.Vertices.size(); ++i)
    ordered[static_cast<std::size_t>(mesh.Permutation[i])] = mesh.Vertices[i];
  return ordered;
}

// TT: every corner mapped to its position at the budget; normals still zero.
std::vector<TQv3DTriangle> TrianglesAtBudget(const TQv3DObject& mesh, std::int32_t budget) {
  std::vector<TQv3DTriangle> mapped(mesh.Triangles.size());
  for (std::size_t t = 0; t < mesh.Triangles.size(); ++t)
    for (int k = 0; k < 3; ++k) {
      // The corner's vertex index is turned into its collapse-order position, and MapVertex then
      // maps that position to the budget.
      std::int32_t position = mesh.Permutation[static_cast<std::size_t>(
          mesh.Triangles[t].Corner[k].Index)];
      mapped[t].Corner[k].Index = MapVertex(mesh.CollapseMap, position, budget);
    }
  return mapped;
}

// After mapping, two equal corners leave a triangle with no area.
bool IsCollapsed(const TQv3DTriangle& triangle) {
  std::int32_t a = triangle.Corner[0].Index, b = triangle.Corner[1].Index,
               c = triangle.Corner[2].Index;
  return a == b || b == c || a == c;
}

std::vector<TQvEmittedCorner> ReducedForm(const TQv3DObject& mesh, std::int32_t budget) {
  std::vector<TQv3DPoint> ordered = PositionsInCollapseOrder(mesh);
  std::vector<TQv3DTriangle> mapped = TrianglesAtBudget(mesh, budget);
  // CalcNormals takes the highest index of each array, which is size minus one, so it is not
  // called when there are no triangles.
  if (!mapped.empty())
    CalcNormals(ordered.data(), static_cast<std::int32_t>(ordered.size()) - 1, mapped.data(),
                static_cast<std::int32_t>(mapped.size()) - 1);
  std::vector<TQvEmittedCorner> corners;
  for (const TQv3DTriangle& triangle : mapped) {
    if (IsCollapsed(triangle)) continue;
    for (const TQv3DCorner& corner : triangle.Corner)
      corners.push_back({corner.Normal, ordered[static_cast<std::size_t>(corner.Index)]});
  }
  return corners;
}

} // namespace

std::vector<TQvEmittedCorner> EmitMesh(const TQv3DObject& mesh, std::int32_t budget) {
  // A budget below 1, a missing permutation or tables that do not fit the mesh all fall back to
  // the full form.
  if (budget >= 1 && !mesh.Permutation.empty() && ReductionTablesFit(mesh))
    return ReducedForm(mesh, budget);
  return FullForm(mesh);
}

} // namespace qv3d
