// CalcNormals: smooth, area-weighted corner normals, shared by the mesh and the display-list
// builder (which gives normals to reduced copies of a mesh). Not part of the public interface.
#pragma once

#include "mesh.h"

#include <cstdint>

namespace qv3d {

// Rewrites the corner normals of Triangles[0..HighTriangle] in place from the vertices
// Vertices[0..HighVertex] (read only). Every corner index must lie in 0..HighVertex; a
// triangle whose three indices are equal is left untouched. Allocates one array of
// HighVertex + 1 points for the call.
void CalcNormals(const TQv3DPoint* Vertices, std::int32_t HighVertex, TQv3DTriangle* Triangles,
                 std::int32_t HighTriangle);

} // namespace qv3d
