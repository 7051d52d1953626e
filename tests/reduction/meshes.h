// Small deterministic meshes for the reduction tests.
#pragma once

#include <qv3d/mesh.h>

#include <cstdint>
#include <vector>

namespace meshes {

struct Mesh {
  std::vector<qv3d::TQv3DPoint> Vertices;
  std::vector<qv3d::TQv3DTriangle> Triangles;

  void Add(std::int32_t a, std::int32_t b, std::int32_t c) {
    qv3d::TQv3DTriangle t;
    t.Corner[0].Index = a;
    t.Corner[1].Index = b;
    t.Corner[2].Index = c;
    Triangles.push_back(t);
  }
};

// A rows x columns grid of unit squares in the plane z = 0, two triangles each; heights, when
// given, lift every vertex by a pseudo-random multiple of the step.
Mesh Grid(int rows, int columns, float heightStep = 0, std::uint32_t seed = 1);
// A closed torus of rings x segments vertices, each pushed out by up to noise.
Mesh Torus(int rings, int segments, float noise, std::uint32_t seed = 1);
// Triangles over random picks of few vertices on a coarse lattice: many equal costs,
// duplicate triangles, and, when asked, triangles with a repeated vertex.
Mesh Soup(int vertices, int triangles, bool repeatedCorners, std::uint32_t seed);
// A fan of around triangles about a centre over a ring whose heights are pseudo-random
// multiples of a small step, so that many faces share a normal; a second fan about a point
// below closes it from every few seeds on, and here and there a triangle joins three ring
// vertices in a row.
Mesh Fan(int around, std::uint32_t seed);
// cells x cells square cells side by side, each a fan of 4 * perSide triangles about a raised
// centre over its border, which it shares with the cells beside it: many vertices of many
// faces that lose them a few at a time and are removed while they still have many.
Mesh Pyramids(int cells, int perSide, std::uint32_t seed);

} // namespace meshes
