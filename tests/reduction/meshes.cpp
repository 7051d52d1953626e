/*
 * Builds small meshes for the reduction tests from a seeded linear congruential generator, so the
 * same seed always gives the same vertices and triangles. Each builder pushes all its vertices
 * first and then adds triangles by vertex index through Mesh::Add. The random draws are read in a
 * fixed order, so changing that order changes the mesh a seed gives. The shapes range from flat
 * grids and closed tori to unordered soups, fans about a centre, and grids of pyramids whose cells
 * share border vertices.
 */
#include "meshes.h"

#include <cmath>
#include <vector>

namespace meshes {

namespace {

// A fixed linear congruential sequence, the same on every platform.
struct Random {
  // Next advances the state modulo 2^32 through unsigned wraparound.
  std::uint32_t state;
  std::uint32_t Next() { return state = state * 1664525u + 1013904223u; }
  // Both helpers drop the lowest 8 bits, which have a short period in a power-of-two congruential
  // generator. Below needs n > 0 and gives 0 to n - 1; Unit gives a value in [0, 1) from 24 bits.
  int Below(int n) { return int((Next() >> 8) % std::uint32_t(n)); }
  float Unit() { return float(Next() >> 8) / float(1u << 24); }
};

} // namespace

Mesh Grid(int rows, int columns, float heightStep, std::uint32_t seed) {
  Random random{seed};
  Mesh mesh;
  // Vertices go row by row, with x = c and y = r. A height is drawn even when heightStep is 0, so
  // the sequence of draws stays the same.
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c)
      mesh.Vertices.push_back({float(c), float(r), heightStep * float(random.Below(3))});
  // Row-major index: with 5 columns, at(1, 2) = 1 * 6 + 2 = 8.
  auto at = [&](int r, int c) { return r * (columns + 1) + c; };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // Each square splits along its diagonal from (r, c) to (r + 1, c + 1).
      mesh.Add(at(r, c), at(r, c + 1), at(r + 1, c + 1));
      mesh.Add(at(r, c), at(r + 1, c + 1), at(r + 1, c));
    }
  return mesh;
}

Mesh Torus(int rings, int segments, float noise, std::uint32_t seed) {
  Random random{seed};
  Mesh mesh;
  const double pi = 3.14159265358979323846;
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      // u goes round the central axis and v round the tube. The tube radius r lies in [1, 1 +
      // noise) about a circle of radius 3.
      double u = 2 * pi * i / rings, v = 2 * pi * j / segments;
      double r = 1 + noise * random.Unit();
      mesh.Vertices.push_back({float((3 + r * std::cos(v)) * std::cos(u)),
                               float((3 + r * std::cos(v)) * std::sin(u)),
                               float(r * std::sin(v))});
    }
  // The modulo wraps ring and segment indices, so the last ring and segment join the first and the
  // surface has no border; with 6 rings, at(6, 0) = 0.
  auto at = [&](int i, int j) { return (i % rings) * segments + j % segments; };
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      mesh.Add(at(i, j), at(i + 1, j), at(i + 1, j + 1));
      mesh.Add(at(i, j), at(i + 1, j + 1), at(i, j + 1));
    }
  return mesh;
}

Mesh Soup(int vertices, int triangles, bool repeatedCorners, std::uint32_t seed) {
  Random random{seed};
  Mesh mesh;
  // Coordinates lie on a 3 x 3 x 2 lattice, so many vertices share a position.
  for (int i = 0; i < vertices; ++i)
    mesh.Vertices.push_back(
        {float(random.Below(3)), float(random.Below(3)), float(random.Below(2))});
  for (int t = 0; t < triangles; ++t) {
    int a = random.Below(vertices), b = random.Below(vertices), c = random.Below(vertices);
    // Without repeated corners, b and c are redrawn together until all three indices differ; this
    // needs at least three vertices to end.
    if (!repeatedCorners)
      while (b == a || c == a || c == b) {
        b = random.Below(vertices);
        c = random.Below(vertices);
      }
    mesh.Add(a, b, c);
  }
  return mesh;
}

Mesh Fan(int around, std::uint32_t seed) {
  Random random{seed};
  Mesh mesh;
  // Seed 7 gives step 0.05 * 3 = 0.15.
  const float step = 0.05f * float(1 + seed % 5);
  mesh.Vertices.push_back({0, 0, step * float(random.Below(3))});
  for (int i = 0; i < around; ++i) {
    const double angle = 2 * 3.14159265358979 * i / around;
    const float radius = 1 + 0.5f * float(random.Below(2));
    mesh.Vertices.push_back({radius * float(std::cos(angle)), radius * float(std::sin(angle)),
                             step * float(random.Below(4))});
  }
  // Every third seed closes the fan with a point below the centre, index around + 1. Its faces
  // list b before a, so they wind the other way.
  const bool closed = seed % 3 == 0;
  if (closed) mesh.Vertices.push_back({0, 0, -1});
  for (std::int32_t i = 0; i < around; ++i) {
    const std::int32_t a = 1 + i, b = 1 + (i + 1) % around, c = 1 + (i + 2) % around;
    mesh.Add(0, a, b);
    if (closed) mesh.Add(around + 1, b, a);
    // About one draw in nine adds a triangle over three consecutive ring vertices. The draw is
    // made on every pass, whether the fan is closed or not.
    if (random.Below(9) == 0) mesh.Add(a, c, b);
  }
  return mesh;
}

Mesh Pyramids(int cells, int perSide, std::uint32_t seed) {
  Random random{seed};
  Mesh mesh;
  const int side = cells * perSide + 1;  // border vertices along each axis
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      mesh.Vertices.push_back({float(x), float(y), 0.05f * float(random.Below(3))});
  auto border = [&](int x, int y) { return std::int32_t(y * side + x); };
  // Centre vertices come after all side * side border vertices, one per cell, at the cell's middle
  // and raised by a height scaled with perSide. Lattice points strictly inside a cell belong to no
  // triangle.
  for (int cy = 0; cy < cells; ++cy)
    for (int cx = 0; cx < cells; ++cx) {
      const float h = float(perSide) * (0.1f + 0.05f * float(random.Below(4)));
      const std::int32_t centre = std::int32_t(mesh.Vertices.size());
      mesh.Vertices.push_back({(cx + 0.5f) * float(perSide), (cy + 0.5f) * float(perSide), h});
      const int x0 = cx * perSide, y0 = cy * perSide, x1 = x0 + perSide, y1 = y0 + perSide;
      std::vector<std::int32_t> ring;  // the cell's border, anticlockwise
      // Each side walks from one corner up to but not including the next, so each of the four
      // corners appears once and the ring has 4 * perSide vertices; perSide 2 gives 8 triangles.
      for (int x = x0; x < x1; ++x) ring.push_back(border(x, y0));
      for (int y = y0; y < y1; ++y) ring.push_back(border(x1, y));
      for (int x = x1; x > x0; --x) ring.push_back(border(x, y1));
      for (int y = y1; y > y0; --y) ring.push_back(border(x0, y));
      for (std::size_t i = 0; i < ring.size(); ++i)
        mesh.Add(centre, ring[i], ring[(i + 1) % ring.size()]);
    }
  return mesh;
}

} // namespace meshes
