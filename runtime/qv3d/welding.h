// Welding of equal vertex positions through the hash list, shared by object merging and
// ReduceVertices. Not part of the public interface.
#pragma once

#include "hash_list.h"
#include "points.h"

#include <vector>

namespace qv3d {

// The welded positions in the order of their new indices (bucket order).
std::vector<TQv3DPoint> DistinctPositions(qvclass::TQvHashList& welded);

} // namespace qv3d
