// qvtool info: what a scene file holds, mesh by mesh.
#include "command_line.h"
#include "commands.h"
#include "scene_files.h"

#include <cstdio>
#include <string>

namespace qvtool {

namespace {

// The record form of a mesh as the reader left it in IOParams, or the import's.
std::string RecordForm(const qv3d::TQv3DWorld& world, const qv3d::TQv3DObject& mesh,
                       SceneKind kind) {
  if (kind == SceneKind::ThreeDS) return "3DS";
  std::string form = world.IOParams.Compressed ? "compressed" : "plain";
  if (world.IOParams.SaveNormals) form += ", normals";
  if (!mesh.CollapseMap.empty()) form += ", tables";
  return form;
}

void PrintMesh(int index, qv3d::TQv3DObject& mesh, const std::string& form) {
  mesh.CalcBox();
  std::printf("%d  \"%s\"  %zu vertices  %zu triangles  [%s]\n", index, mesh.Name.c_str(),
              mesh.Vertices.size(), mesh.Triangles.size(), form.c_str());
  if (!mesh.Vertices.empty())
    std::printf("   box (%g, %g, %g) - (%g, %g, %g)\n", mesh.BoxMin.X, mesh.BoxMin.Y,
                mesh.BoxMin.Z, mesh.BoxMax.X, mesh.BoxMax.Y, mesh.BoxMax.Z);
}

} // namespace

// The scene goes through the same reader and checks as any other command; each mesh is
// printed as soon as it is read, so that its own record form can be told.
int RunInfo(const Args& args) {
  CommandLine line(args, {}, {});
  line.ExpectPositionals(1);
  const std::string& path = line.Positional(0);
  qv3d::TQv3DWorld world(nullptr);
  SceneKind kind = SceneKind::QVV;
  SceneReading reading;
  reading.header = [&](SceneKind sceneKind, std::int32_t count) {
    kind = sceneKind;
    std::printf("%s: %s, %d mesh(es)\n", path == "-" ? "standard input" : path.c_str(),
                kind == SceneKind::QVV ? "QVV scene" : "3DS file", count);
  };
  reading.mesh = [&](std::int32_t index, qv3d::TQv3DObject& mesh) {
    PrintMesh(index, mesh, RecordForm(world, mesh, kind));
  };
  LoadScene(world, path, reading);
  return 0;
}

} // namespace qvtool
