// qvtool info: what a scene file holds, mesh by mesh.
#include "command_line.h"
#include "commands.h"
#include "scene_files.h"

#include <rtl/exceptions.h>
#include <rtl/file_stream.h>
#include <rtl/stream.h>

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

// Reads the scene record by record so that each mesh's own record form can be told.
void PrintQVV(const std::string& path) {
  qv3d::TQv3DWorld world(nullptr);
  vcl::TFileStream file(path, vcl::fmOpenRead);
  CheckQVVVersion(file, path);
  const std::int32_t count = vcl::ReadLE<std::int32_t>(file);
  std::printf("%s: QVV scene, %d mesh(es)\n", path.c_str(), count);
  for (std::int32_t i = 0; i < count; ++i) {
    auto* mesh = new qv3d::TQv3DObject(&world);
    mesh->LoadFromStream(file);
    PrintMesh(i, *mesh, RecordForm(world, *mesh, SceneKind::QVV));
  }
}

void Print3DS(const std::string& path) {
  qv3d::TQv3DWorld world(nullptr);
  world.Import3DS(path);
  std::printf("%s: 3DS file, %d mesh(es)\n", path.c_str(), world.GetObjectsCount());
  for (std::int32_t i = 0; i < world.GetObjectsCount(); ++i)
    PrintMesh(i, *world.GetObject(i), "3DS");
}

} // namespace

int RunInfo(const Args& args) {
  CommandLine line(args, {}, {});
  line.ExpectPositionals(1);
  const std::string& path = line.Positional(0);
  if (SniffSceneKind(path) == SceneKind::ThreeDS)
    Print3DS(path);
  else
    PrintQVV(path);
  return 0;
}

} // namespace qvtool
