// MapVertex: the walk of a position down a collapse table to a vertex budget, shared by the
// display-list builder and ReduceVertices. Not part of the public interface.
#pragma once

#include "mesh.h"

#include <cstdint>

namespace qv3d {

// Follows CollapseMap from Index while it is at or above Budget (which must be at least 1)
// and returns the first position below it.
std::int32_t MapVertex(const TDynamicIntArray& CollapseMap, std::int32_t Index,
                       std::int32_t Budget);

} // namespace qv3d
