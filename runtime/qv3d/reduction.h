// MapVertex: the walk of a position down a collapse table to a vertex budget, and the check
// that a mesh's tables fit it, shared by the scene reader, the display-list builder and
// ReduceVertices; and the build that checks its high-valence re-costing, for the tests. Not
// part of the public interface.
#pragma once

#include "mesh.h"

#include <cstdint>
#include <vector>

namespace qv3d {

// Follows CollapseMap from Index while it is at or above Budget (which must be at least 1)
// and returns the first position below it.
std::int32_t MapVertex(const TDynamicIntArray& CollapseMap, std::int32_t Index,
                       std::int32_t Budget);

// True when Permutation and CollapseMap describe this mesh's vertices: one entry per vertex,
// Permutation a true permutation of the positions, and every collapse pointing to an earlier
// position (position 0, never walked from, to one in range), so that every walk down the table ends inside it.
// Tables left stale by editing, set by hand, or read from a damaged file fail the test.
bool ReductionTablesFit(const TQv3DObject& mesh);

// An edge of a high-valence vertex whose cost, re-costed from the vertex's remembered
// costing, differs in its bits from the cost a costing from scratch gives.
struct TRecostingMismatch {
  std::int32_t Vertex;
  std::int32_t Neighbor;   // the edge's other end
  float Remembered;        // the cost re-costed from the remembered costing
  float FromScratch;
};

// What CheckHighValenceRecosting found.
struct TRecostingCheck {
  std::int64_t Recostings = 0;  // costings made from a remembered costing
  std::int64_t Checked = 0;     // of them
  std::vector<TRecostingMismatch> Mismatches;
};

// Builds the collapse table as BuildPolygonReductionTable does, and after one in every
// costings of a vertex made from its remembered costing costs it from scratch too and compares
// every edge. Costing from scratch takes the faces times the edges, so a large vertex is
// checked now and then; a wrong remembered value stays until its edge changes, and shows in a
// later check.
TRecostingCheck CheckHighValenceRecosting(const std::vector<TQv3DPoint>& vertices,
                                          const std::vector<TQv3DTriangle>& triangles,
                                          TDynamicIntArray& permutation,
                                          TDynamicIntArray& collapseMap, std::int64_t every = 1);

} // namespace qv3d
