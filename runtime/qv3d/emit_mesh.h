// EmitMesh: the triangles a display list of a mesh holds at a vertex budget, computed without
// OpenGL so that the list builder only has to issue them.
#pragma once

#include "mesh.h"
#include "reduction.h"

#include <cstdint>
#include <vector>

namespace qv3d {

// One corner as it is issued: its normal, then its position.
struct TQvEmittedCorner {
  TQv3DPoint Normal;
  TQv3DPoint Vertex;
};

// The corners to issue for mesh at budget, three per triangle, in drawing order. With a
// budget of at least 1 and tables that fit the mesh, the reduced form: positions in collapse
// order, corners mapped down to the budget, smooth normals of that shape, collapsed triangles
// left out. Otherwise the full form with the stored normals, degenerate triangles included.
std::vector<TQvEmittedCorner> EmitMesh(const TQv3DObject& mesh, std::int32_t budget);

} // namespace qv3d
