// Marching tetrahedra: each grid cube is cut into six tetrahedra around its main diagonal (the
// same cut in every cube, so neighbours share their faces' triangulation); a tetrahedron whose
// corners lie on both sides of the surface gives one or two triangles. Each crossing point is
// interpolated from its edge's lower grid point, so both cubes beside an edge compute the same
// float and the hash list welds them.
#include "polygonise.h"

#include <qvclass/hash_list.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace figuregen {

namespace {

// The cube's corners as bits x, y, z of the index; the six tetrahedra share corners 0 and 7.
constexpr int kTetrahedra[6][4] = {{0, 1, 3, 7}, {0, 3, 2, 7}, {0, 2, 6, 7},
                                   {0, 6, 4, 7}, {0, 4, 5, 7}, {0, 5, 1, 7}};

class Grid {
public:
  Grid(const Body& body, double cell) : body_(body), cell_(cell) {
    nx_ = Steps(body.min.x, body.max.x);
    ny_ = Steps(body.min.y, body.max.y);
    nz_ = Steps(body.min.z, body.max.z);
    values_.resize(std::size_t(nx_) * ny_ * nz_);
    for (int k = 0; k < nz_; ++k)
      for (int j = 0; j < ny_; ++j)
        for (int i = 0; i < nx_; ++i) values_[Id(i, j, k)] = Sample(i, j, k);
  }

  int nx_, ny_, nz_;

  std::size_t Id(int i, int j, int k) const { return (std::size_t(k) * ny_ + j) * nx_ + i; }
  double Value(std::size_t id) const { return values_[id]; }
  Vec3 Position(std::size_t id) const {
    const int i = int(id % nx_), j = int(id / nx_ % ny_), k = int(id / nx_ / ny_);
    return {body_.min.x + i * cell_, body_.min.y + j * cell_, body_.min.z + k * cell_};
  }

private:
  int Steps(double lo, double hi) const { return int(std::ceil((hi - lo) / cell_)) + 1; }

  // A grid point never lies exactly on the surface, so every crossing is strictly inside
  // its edge and no triangle collapses.
  double Sample(int i, int j, int k) const {
    const double d = Distance(body_, {body_.min.x + i * cell_, body_.min.y + j * cell_,
                                      body_.min.z + k * cell_});
    return d == 0 ? 1e-12 : d;
  }

  const Body& body_;
  double cell_;
  std::vector<double> values_;
};

class Mesher {
public:
  explicit Mesher(const Grid& grid) : grid_(grid) {}

  void Cube(int i, int j, int k) {
    std::size_t corner[8];
    for (int c = 0; c < 8; ++c) corner[c] = grid_.Id(i + (c & 1), j + (c >> 1 & 1), k + (c >> 2));
    for (const auto& tet : kTetrahedra)
      Tetrahedron({corner[tet[0]], corner[tet[1]], corner[tet[2]], corner[tet[3]]});
  }

  std::vector<qv3d::TQv3DPoint> soup;  // three corners per triangle

private:
  void Tetrahedron(const std::array<std::size_t, 4>& v) {
    std::array<std::size_t, 4> in{}, out{};
    int nin = 0, nout = 0;
    for (std::size_t id : v) (grid_.Value(id) < 0 ? in[nin++] : out[nout++]) = id;
    if (nin == 0 || nout == 0) return;
    if (nin == 1) {
      Triangle(Cross(in[0], out[0]), Cross(in[0], out[1]), Cross(in[0], out[2]), in, nin, out, nout);
    } else if (nin == 3) {
      Triangle(Cross(in[0], out[0]), Cross(in[1], out[0]), Cross(in[2], out[0]), in, nin, out, nout);
    } else {
      const Vec3 a = Cross(in[0], out[0]), b = Cross(in[0], out[1]);
      const Vec3 c = Cross(in[1], out[1]), d = Cross(in[1], out[0]);
      Triangle(a, b, c, in, nin, out, nout);
      Triangle(a, c, d, in, nin, out, nout);
    }
  }

  // The surface point on the edge between two grid points, always computed from the lower one.
  Vec3 Cross(std::size_t p, std::size_t q) const {
    if (q < p) std::swap(p, q);
    const double fp = grid_.Value(p), fq = grid_.Value(q);
    const double t = fp / (fp - fq);
    const Vec3 a = grid_.Position(p), b = grid_.Position(q);
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
  }

  // Adds the triangle turned so that its normal points from the inside corners to the outside.
  void Triangle(Vec3 a, Vec3 b, Vec3 c, const std::array<std::size_t, 4>& in, int nin,
                const std::array<std::size_t, 4>& out, int nout) {
    Vec3 inside{}, outside{};
    for (int n = 0; n < nin; ++n) inside = Sum(inside, grid_.Position(in[n]), 1.0 / nin);
    for (int n = 0; n < nout; ++n) outside = Sum(outside, grid_.Position(out[n]), 1.0 / nout);
    const Vec3 u{b.x - a.x, b.y - a.y, b.z - a.z}, w{c.x - a.x, c.y - a.y, c.z - a.z};
    const Vec3 normal{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
    const double facing = normal.x * (outside.x - inside.x) + normal.y * (outside.y - inside.y) +
                          normal.z * (outside.z - inside.z);
    if (facing < 0) std::swap(b, c);
    for (const Vec3& p : {a, b, c})
      soup.push_back({float(p.x), float(p.y), float(p.z)});
  }

  static Vec3 Sum(const Vec3& s, const Vec3& p, double weight) {
    return {s.x + p.x * weight, s.y + p.y * weight, s.z + p.z * weight};
  }

  const Grid& grid_;
};

// Gives every distinct position one vertex, numbered in the hash list's order, and points the
// corners at them; triangles left with a repeated vertex are dropped.
void Weld(std::vector<qv3d::TQv3DPoint>& soup, qv3d::TQv3DObject& mesh) {
  qvclass::TQvHashList welded(qvclass::QvHashFunc3DPoint, qvclass::QvHashCmpFunc3DPoint, 16384,
                              qvclass::QvHashKeyFunc3DPoint);
  for (qv3d::TQv3DPoint& p : soup) welded.AddUnique(&p);
  mesh.Vertices.clear();
  for (welded.First(); welded.CurBucket < welded.Size; welded.Next())
    mesh.Vertices.push_back(*static_cast<qv3d::TQv3DPoint*>(welded.GetItem()));
  mesh.Triangles.clear();
  for (std::size_t t = 0; t + 2 < soup.size(); t += 3) {
    qv3d::TQv3DTriangle triangle;
    for (int c = 0; c < 3; ++c) {
      welded.MoveTo(&soup[t + c]);
      triangle.Corner[c].Index = welded.GetIndex();
    }
    const auto& k = triangle.Corner;
    if (k[0].Index != k[1].Index && k[1].Index != k[2].Index && k[0].Index != k[2].Index)
      mesh.Triangles.push_back(triangle);
  }
}

} // namespace

void Polygonise(const Body& body, double cell, qv3d::TQv3DObject& mesh) {
  const Grid grid(body, cell);
  Mesher mesher(grid);
  for (int k = 0; k + 1 < grid.nz_; ++k)
    for (int j = 0; j + 1 < grid.ny_; ++j)
      for (int i = 0; i + 1 < grid.nx_; ++i) mesher.Cube(i, j, k);
  Weld(mesher.soup, mesh);
}

} // namespace figuregen
