// A progress bar over work done on every mesh of a world in turn, moved within each mesh by
// the work's own reports, so that one large mesh does not hold the bar still.
#pragma once

#include "progress.h"

#include <qv3d/qv3d.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qvtool {

class MeshProgress {
public:
  // A bar for the named work over the world's meshes, each weighing its vertex count (at
  // least 1), which the work on it roughly follows.
  MeshProgress(std::string what, const qv3d::TQv3DWorld& world);
  // The callback that moves the bar through mesh index as its work reports, or through the
  // share of the mesh from one fraction of it to another when the work is in parts.
  qv3d::TQvProgress Within(std::int32_t index, double from = 0, double to = 1);
  // Moves the bar past mesh index.
  void Done(std::int32_t index);

private:
  std::vector<std::int64_t> start_;  // per mesh, the bar's steps before it; then the total
  ProgressBar bar_;
};

} // namespace qvtool
