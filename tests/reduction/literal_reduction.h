// The edge-collapse table built the slow, literal way: ordered pointer lists searched and
// shifted on every removal, the cheapest vertex found by scanning all live ones. The tests
// hold the library's fast build against it.
#pragma once

#include <qv3d/mesh.h>

namespace literal {

// Permutation and CollapseMap of the mesh, leaving out triangles with a repeated vertex.
void CalcReductionTable(const std::vector<qv3d::TQv3DPoint>& vertices,
                        const std::vector<qv3d::TQv3DTriangle>& triangles,
                        qv3d::TDynamicIntArray& permutation, qv3d::TDynamicIntArray& collapseMap);

} // namespace literal
