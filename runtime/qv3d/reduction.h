// MapVertex: the walk of a position down a collapse table to a vertex budget, and the check
// that a mesh's tables fit it, shared by the scene reader, the display-list builder and
// ReduceVertices. Not part of the public interface.
#pragma once

#include "mesh.h"

#include <cstdint>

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

} // namespace qv3d
