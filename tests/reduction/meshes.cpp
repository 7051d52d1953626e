#include "meshes.h"

#include <cmath>

namespace meshes {

namespace {

// A fixed linear congruential sequence, the same on every platform.
struct Random {
  std::uint32_t state;
  std::uint32_t Next() { return state = state * 1664525u + 1013904223u; }
  int Below(int n) { return int((Next() >> 8) % std::uint32_t(n)); }
  float Unit() { return float(Next() >> 8) / float(1u << 24); }
};

} // namespace

Mesh Grid(int rows, int columns, float heightStep, std::uint32_t seed) {
  Random random{seed};
  Mesh mesh;
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c)
      mesh.Vertices.push_back({float(c), float(r), heightStep * float(random.Below(3))});
  auto at = [&](int r, int c) { return r * (columns + 1) + c; };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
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
      double u = 2 * pi * i / rings, v = 2 * pi * j / segments;
      double r = 1 + noise * random.Unit();
      mesh.Vertices.push_back({float((3 + r * std::cos(v)) * std::cos(u)),
                               float((3 + r * std::cos(v)) * std::sin(u)),
                               float(r * std::sin(v))});
    }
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
  for (int i = 0; i < vertices; ++i)
    mesh.Vertices.push_back(
        {float(random.Below(3)), float(random.Below(3)), float(random.Below(2))});
  for (int t = 0; t < triangles; ++t) {
    int a = random.Below(vertices), b = random.Below(vertices), c = random.Below(vertices);
    if (!repeatedCorners)
      while (b == a || c == a || c == b) {
        b = random.Below(vertices);
        c = random.Below(vertices);
      }
    mesh.Add(a, b, c);
  }
  return mesh;
}

} // namespace meshes
