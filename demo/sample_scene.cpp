// The sample scene's spheres, built here so the demo needs no files.
#include "sample_scene.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

// Turns every triangle of mesh so that its front (counter-clockwise) side faces away from
// centre, as culling and lighting expect.
void FaceOutwards(qv3d::TQv3DObject& mesh, const qv3d::TQv3DPoint& centre) {
  for (qv3d::TQv3DTriangle& t : mesh.Triangles) {
    const qv3d::TQv3DPoint& a = mesh.Vertices[t.Corner[0].Index];
    const qv3d::TQv3DPoint& b = mesh.Vertices[t.Corner[1].Index];
    const qv3d::TQv3DPoint& c = mesh.Vertices[t.Corner[2].Index];
    const double ux = b.X - a.X, uy = b.Y - a.Y, uz = b.Z - a.Z;
    const double vx = c.X - a.X, vy = c.Y - a.Y, vz = c.Z - a.Z;
    const double outwards = (uy * vz - uz * vy) * (a.X - centre.X) +
                            (uz * vx - ux * vz) * (a.Y - centre.Y) +
                            (ux * vy - uy * vx) * (a.Z - centre.Z);
    if (outwards < 0) std::swap(t.Corner[1], t.Corner[2]);
  }
}

// A sphere of rings x segments quads around the origin, with smooth normals and its reduction
// table, moved to (x, y, z).
qv3d::TQv3DObject* AddSphere(qv3d::TQv3DWorld& world, float radius, int rings, int segments,
               qv3d::TGLRGB color, float x, float y, float z) {
  auto* mesh = new qv3d::TQv3DObject(&world);
  mesh->Name = "sphere";
  mesh->Vertices.push_back({0, radius, 0});
  for (int i = 1; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      const double theta = std::numbers::pi * i / rings, phi = 2 * std::numbers::pi * j / segments;
      mesh->Vertices.push_back({static_cast<float>(radius * std::sin(theta) * std::cos(phi)),
                                static_cast<float>(radius * std::cos(theta)),
                                static_cast<float>(radius * std::sin(theta) * std::sin(phi))});
    }
  mesh->Vertices.push_back({0, -radius, 0});
  const int south = static_cast<int>(mesh->Vertices.size()) - 1;
  auto at = [&](int ring, int segment) { return 1 + (ring - 1) * segments + segment % segments; };
  auto add = [&](int a, int b, int c) { mesh->Triangles.push_back({{{a, {}}, {b, {}}, {c, {}}}}); };
  for (int j = 0; j < segments; ++j) {
    add(0, at(1, j), at(1, j + 1));
    add(south, at(rings - 1, j), at(rings - 1, j + 1));
    for (int i = 1; i + 1 < rings; ++i) {
      add(at(i, j), at(i + 1, j), at(i + 1, j + 1));
      add(at(i, j), at(i + 1, j + 1), at(i, j + 1));
    }
  }
  FaceOutwards(*mesh, {0, 0, 0});
  mesh->TranslateCoords(x, y, z);
  mesh->Color = color;
  mesh->SelectionColor = {1, 1, 0};
  mesh->BuildNormals();
  mesh->BuildPolygonReductionTable();
  return mesh;
}

} // namespace

void AddSampleScene(qv3d::TQv3DWorld& world) {
  AddSphere(world, 1.0f, 24, 48, {0.9f, 0.2f, 0.2f}, -0.9f, 0, 0);
  AddSphere(world, 0.7f, 16, 32, {0.2f, 0.5f, 0.9f}, 1.0f, 0.3f, -0.5f);
  AddSphere(world, 0.5f, 12, 24, {0.3f, 0.8f, 0.3f}, 0.2f, -0.6f, 1.0f);
  qv3d::TQv3DObject* marker = AddSphere(world, 0.15f, 6, 12, {1, 1, 1}, 0, 0, 0);
  world.InsertTemplate->Assign(*marker);
  world.InsertTemplate->Translate.Z = -4;  // inserted markers float four units before the eye
  delete marker;
}
