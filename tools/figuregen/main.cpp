// figuregen: makes the built-in figures of the human figure view. An implicit body is
// polygonised, welded, reduced to its vertex budget with the mesh's own progressive reduction,
// centred on the origin, scaled to the figure's extents and written as a one-mesh QVV stream:
// compressed, without normals or reduction tables, no name, the default figure colour. The
// same program always writes the same bytes.
//
//   figuregen man|woman FILE
#include "body.h"
#include "polygonise.h"

#include <qv3d/qv3d.h>
#include <rtl/exceptions.h>
#include <rtl/memory_stream.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace {

constexpr double kCell = 0.008;            // metres between grid points
constexpr std::int32_t kVertices = 2100;   // the shipped vertex budget
constexpr vcl::TColor kFigureColor = 0x78BFFF;

struct Extents {
  double x, y, z;
};

Extents ExtentsOf(const std::string& name) {
  return name == "man" ? Extents{0.706, 0.75, 0.154} : Extents{0.666, 0.706, 0.124};
}

// Centres the box on the origin and stretches each axis to its extent.
void Frame(qv3d::TQv3DObject& mesh, const Extents& extents) {
  mesh.CalcBox();
  mesh.CenterCoords();
  const double sx = extents.x / (double(mesh.BoxMax.X) - mesh.BoxMin.X);
  const double sy = extents.y / (double(mesh.BoxMax.Y) - mesh.BoxMin.Y);
  const double sz = extents.z / (double(mesh.BoxMax.Z) - mesh.BoxMin.Z);
  for (qv3d::TQv3DPoint& p : mesh.Vertices)
    p = {float(p.X * sx), float(p.Y * sy), float(p.Z * sz)};
  mesh.CalcBox();
  std::fprintf(stderr, "stretched by %.3f %.3f %.3f\n", sx, sy, sz);
}

// The stored form: a mesh record of flags 1 in a scene of one mesh.
vcl::TMemoryStream FigureStream(qv3d::TQv3DWorld& world) {
  world.IOParams = {.Compressed = true, .SaveNormals = false, .SaveReductionTable = false};
  vcl::TMemoryStream stream;
  world.SaveToStreamQVV(stream);
  return stream;
}

// The whole stream goes to a temporary file beside the target, which then replaces it, so a
// failure never leaves a partial figure behind.
void WriteFile(vcl::TMemoryStream& stream, const std::string& fileName) {
  const std::string temporary = fileName + ".tmp";
  try {
    stream.SaveToFile(temporary);
    std::filesystem::rename(temporary, fileName);
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw;
  }
}

void Generate(const std::string& name, const std::string& fileName) {
  const figuregen::Body body = figuregen::MakeBody(name);
  qv3d::TQv3DWorld world(nullptr);
  auto* mesh = new qv3d::TQv3DObject(&world);
  figuregen::Polygonise(body, kCell, *mesh);
  std::fprintf(stderr, "%s: polygonised %zu vertices, %zu triangles\n", name.c_str(),
               mesh->Vertices.size(), mesh->Triangles.size());
  mesh->BuildPolygonReductionTable();
  mesh->ReduceVertices(kVertices);
  mesh->CollapseMap.clear();
  mesh->Permutation.clear();
  Frame(*mesh, ExtentsOf(name));
  mesh->Color = qv3d::TColor2GLRGB(kFigureColor);
  vcl::TMemoryStream stream = FigureStream(world);
  WriteFile(stream, fileName);
  std::fprintf(stderr, "%s: %zu vertices, %zu triangles, box %.4f..%.4f %.4f..%.4f %.4f..%.4f, "
               "%lld bytes\n", name.c_str(), mesh->Vertices.size(), mesh->Triangles.size(),
               mesh->BoxMin.X, mesh->BoxMax.X, mesh->BoxMin.Y, mesh->BoxMax.Y, mesh->BoxMin.Z,
               mesh->BoxMax.Z, static_cast<long long>(stream.Size()));
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::string(argv[1]) != "man" && std::string(argv[1]) != "woman")) {
    std::fprintf(stderr, "usage: figuregen man|woman FILE\n");
    return 2;
  }
  try {
    Generate(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "figuregen: %s\n", e.what());
    return 1;
  }
  return 0;
}
