// Reading the welded positions back out of the hash list.
#include "welding.h"

namespace qv3d {

std::vector<TQv3DPoint> DistinctPositions(qvclass::TQvHashList& welded) {
  std::vector<TQv3DPoint> positions;
  positions.reserve(welded.Count);
  welded.First();
  for (std::int32_t i = 0; i < welded.Count; ++i) {
    positions.push_back(*static_cast<TQv3DPoint*>(welded.GetItem()));
    welded.Next();
  }
  return positions;
}

} // namespace qv3d
