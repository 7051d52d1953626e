// qvtool convert: a QVV or 3DS scene written as QVV in a chosen record form.
#include "command_line.h"
#include "commands.h"
#include "output_file.h"
#include "mesh_progress.h"
#include "scene_files.h"

namespace qvtool {

namespace {

// Tables are stored only where they exist; asking for them builds the missing ones.
void BuildMissingTables(qv3d::TQv3DWorld& world) {
  MeshProgress progress("tables", world);
  for (std::int32_t i = 0; i < world.GetObjectsCount(); ++i) {
    qv3d::TQv3DObject* mesh = world.GetObject(i);
    if (mesh->CollapseMap.empty()) mesh->BuildPolygonReductionTable(progress.Within(i));
    progress.Done(i);
  }
}

} // namespace

int RunConvert(const Args& args) {
  CommandLine line(args, {"compressed", "plain", "normals", "tables", "no-tables"}, {});
  line.ExpectPositionals(2);
  if (line.Has("compressed") && line.Has("plain"))
    throw UsageError("--compressed and --plain exclude each other");
  if (line.Has("tables") && line.Has("no-tables"))
    throw UsageError("--tables and --no-tables exclude each other");
  const std::string& in = line.Positional(0);
  const std::string& out = line.Positional(1);
  CheckOutputIsNotInput(in, out, true);
  OutputFile output(out);

  qv3d::TQv3DWorld world(nullptr);
  LoadScene(world, in);
  if (line.Has("compressed")) world.IOParams.Compressed = true;
  if (line.Has("plain")) world.IOParams.Compressed = false;
  if (line.Has("normals")) world.IOParams.SaveNormals = true;
  if (line.Has("no-tables")) world.IOParams.SaveReductionTable = false;
  if (line.Has("tables")) {
    world.IOParams.SaveReductionTable = true;
    BuildMissingTables(world);
  }
  SaveSceneQVV(world, output);
  return 0;
}

} // namespace qvtool
