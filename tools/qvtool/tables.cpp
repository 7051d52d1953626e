// qvtool tables and reduce: building the progressive-mesh tables of every mesh, and baking
// every mesh down to a vertex budget.
#include "command_line.h"
#include "commands.h"
#include "mesh_progress.h"
#include "output_file.h"
#include "scene_files.h"

#include <cstdio>
#include <limits>

namespace qvtool {

int RunTables(const Args& args) {
  CommandLine line(args, {}, {});
  line.ExpectPositionals(2);
  CheckOutputIsNotInput(line.Positional(0), line.Positional(1), true);
  OutputFile output(line.Positional(1));
  qv3d::TQv3DWorld world(nullptr);
  LoadScene(world, line.Positional(0));
  MeshProgress progress("tables", world);
  for (std::int32_t i = 0; i < world.GetObjectsCount(); ++i) {
    world.GetObject(i)->BuildPolygonReductionTable(progress.Within(i));
    progress.Done(i);
  }
  world.IOParams.SaveReductionTable = true;
  SaveSceneQVV(world, output);
  return 0;
}

// A mesh within the budget is left as it is: reducing would weld and smooth it unasked. A
// mesh without tables has its work in two parts on the bar, its table and then the table of
// its reduced form, each weighing the vertices it is built on.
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
  MeshProgress progress("reduce", world);
  for (std::int32_t index = 0; index < world.GetObjectsCount(); ++index) {
    qv3d::TQv3DObject& mesh = *world.GetObject(index);
    if (static_cast<long long>(mesh.Vertices.size()) <= vertices) {
      std::fprintf(stderr, "qvtool reduce: mesh %d \"%s\" has %zu vertices, within the budget; "
                           "left as it is\n",
                   index + 1, mesh.Name.c_str(), mesh.Vertices.size());
    } else if (mesh.CollapseMap.empty()) {
      const double firstShare = double(mesh.Vertices.size()) /
                                (double(mesh.Vertices.size()) + double(vertices));
      mesh.BuildPolygonReductionTable(progress.Within(index, 0, firstShare));
      mesh.ReduceVertices(static_cast<std::int32_t>(vertices),
                          progress.Within(index, firstShare, 1));
    } else {
      mesh.ReduceVertices(static_cast<std::int32_t>(vertices), progress.Within(index));
    }
    progress.Done(index);
  }
  SaveSceneQVV(world, output);
  return 0;
}

} // namespace qvtool
