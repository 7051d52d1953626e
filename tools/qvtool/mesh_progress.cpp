// The progress bar over a world's meshes.
#include "mesh_progress.h"

#include <algorithm>

namespace qvtool {

namespace {

// start[i] holds the steps before mesh i and the last entry holds the total. For example, meshes
// of 0 and 5 vertices give {0, 1, 6}, so an empty mesh still moves the bar.
std::vector<std::int64_t> MeshStarts(const qv3d::TQv3DWorld& world) {
  std::vector<std::int64_t> start{0};
  for (std::int32_t i = 0; i < world.GetObjectsCount(); ++i)
    start.push_back(start.back() +
                    std::max<std::int64_t>(1, std::int64_t(world.GetObject(i)->Vertices.size())));
  return start;
}

} // namespace

MeshProgress::MeshProgress(std::string what, const qv3d::TQv3DWorld& world)
    : start_(MeshStarts(world)), bar_(std::move(what), start_.back()) {}

qv3d::TQvProgress MeshProgress::Within(std::int32_t index, double from, double to) {
  // With starts {0, 1, 6}, mesh 1 from 0.5 to 1 gives weight 5, start 3.5 and span 2.5. A report
  // of 1 done of 2 shows step 4.
  const double weight = double(start_[index + 1] - start_[index]);
  const double start = double(start_[index]) + weight * from;
  const double span = weight * (to - from);
  // The callback captures this, so it must not be used after the MeshProgress is gone.
  return [this, start, span](std::int64_t done, std::int64_t total) {
    if (total > 0) bar_.Show(std::int64_t(start + span * double(done) / double(total)));
  };
}

// The bar jumps to the mesh's end even if its reports stopped short.
void MeshProgress::Done(std::int32_t index) { bar_.Show(start_[index + 1]); }

} // namespace qvtool
