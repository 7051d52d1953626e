// qvtool tables and reduce: building the progressive-mesh tables of every mesh, and baking
// every mesh down to a vertex budget.
#include "command_line.h"
#include "commands.h"
#include "progress.h"
#include "scene_files.h"

#include <limits>

namespace qvtool {

namespace {

template <class Step>
void ForEveryMesh(qv3d::TQv3DWorld& world, const char* what, Step step) {
  ProgressBar bar(what, world.GetObjectsCount());
  for (std::int32_t i = 0; i < world.GetObjectsCount(); ++i) {
    step(*world.GetObject(i));
    bar.Show(i + 1);
  }
}

} // namespace

int RunTables(const Args& args) {
  CommandLine line(args, {}, {});
  line.ExpectPositionals(2);
  CheckOutputIsNotInput(line.Positional(0), line.Positional(1));
  qv3d::TQv3DWorld world(nullptr);
  LoadScene(world, line.Positional(0));
  ForEveryMesh(world, "tables", [](qv3d::TQv3DObject& mesh) {
    mesh.BuildPolygonReductionTable();
  });
  world.IOParams.SaveReductionTable = true;
  SaveSceneQVV(world, line.Positional(1));
  return 0;
}

int RunReduce(const Args& args) {
  CommandLine line(args, {}, {"vertices"});
  line.ExpectPositionals(2);
  const long long vertices = line.IntegerValue("vertices");
  if (vertices < 1 || vertices > std::numeric_limits<std::int32_t>::max())
    throw UsageError("--vertices takes a count of at least 1");
  CheckOutputIsNotInput(line.Positional(0), line.Positional(1));
  qv3d::TQv3DWorld world(nullptr);
  LoadScene(world, line.Positional(0));
  ForEveryMesh(world, "reduce", [&](qv3d::TQv3DObject& mesh) {
    if (mesh.CollapseMap.empty()) mesh.BuildPolygonReductionTable();
    mesh.ReduceVertices(static_cast<std::int32_t>(vertices));
  });
  SaveSceneQVV(world, line.Positional(1));
  return 0;
}

} // namespace qvtool
