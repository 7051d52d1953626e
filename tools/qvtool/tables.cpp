// qvtool tables and reduce: building the progressive-mesh tables of every mesh, and baking
// every mesh down to a vertex budget.
#include "command_line.h"
#include "commands.h"
#include "output_file.h"
#include "progress.h"
#include "scene_files.h"

#include <cstdio>
#include <limits>

namespace qvtool {

namespace {

template <class Step>
void ForEveryMesh(qv3d::TQv3DWorld& world, const char* what, Step step) {
  ProgressBar bar(what, world.GetObjectsCount());
  for (std::int32_t i = 0; i < world.GetObjectsCount(); ++i) {
    step(i, *world.GetObject(i));
    bar.Show(i + 1);
  }
}

} // namespace

int RunTables(const Args& args) {
  CommandLine line(args, {}, {});
  line.ExpectPositionals(2);
  CheckOutputIsNotInput(line.Positional(0), line.Positional(1), true);
  OutputFile output(line.Positional(1));
  qv3d::TQv3DWorld world(nullptr);
  LoadScene(world, line.Positional(0));
  ForEveryMesh(world, "tables", [](std::int32_t, qv3d::TQv3DObject& mesh) {
    mesh.BuildPolygonReductionTable();
  });
  world.IOParams.SaveReductionTable = true;
  SaveSceneQVV(world, output);
  return 0;
}

// A mesh within the budget is left as it is: reducing would weld and smooth it unasked.
int RunReduce(const Args& args) {
  CommandLine line(args, {}, {"vertices"});
  line.ExpectPositionals(2);
  const long long vertices = line.IntegerValue("vertices");
  if (vertices < 1 || vertices > std::numeric_limits<std::int32_t>::max())
    throw UsageError("--vertices takes a count of at least 1");
  CheckOutputIsNotInput(line.Positional(0), line.Positional(1), true);
  OutputFile output(line.Positional(1));
  qv3d::TQv3DWorld world(nullptr);
  LoadScene(world, line.Positional(0));
  ForEveryMesh(world, "reduce", [&](std::int32_t index, qv3d::TQv3DObject& mesh) {
    if (static_cast<long long>(mesh.Vertices.size()) <= vertices) {
      std::fprintf(stderr, "qvtool reduce: mesh %d \"%s\" has %zu vertices, within the budget; "
                           "left as it is\n",
                   index + 1, mesh.Name.c_str(), mesh.Vertices.size());
      return;
    }
    if (mesh.CollapseMap.empty()) mesh.BuildPolygonReductionTable();
    mesh.ReduceVertices(static_cast<std::int32_t>(vertices));
  });
  SaveSceneQVV(world, output);
  return 0;
}

} // namespace qvtool
