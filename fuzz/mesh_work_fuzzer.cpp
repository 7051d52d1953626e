// libFuzzer target for what turns outside data into work: meshes of raw floats (NaN and
// infinities included) and raw corner indices go through the reduction tables, ReduceVertices
// with built or hand-set tables, and merging with welding. Any input must end in bounded time
// without a crash, a leak or an out-of-range access.
//
// Input: one byte of operations, one byte of budget, then meshes, each a 16-bit vertex count,
// a 16-bit triangle count, the vertices as three floats each and the triangles as three 16-bit
// corners each (taken modulo the vertex count), then, when the operations ask for hand-set
// tables, two 16-bit entries per vertex.
#include <qv3d/qv3d.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

class Input {
public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Has(std::size_t bytes) const { return size_ - at_ >= bytes; }
  template <class T>
  T Take() {
    T value{};
    if (Has(sizeof(T))) std::memcpy(&value, data_ + at_, sizeof(T));
    at_ += Has(sizeof(T)) ? sizeof(T) : size_ - at_;
    return value;
  }

private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

enum : std::uint8_t { kBuildTables = 1, kHandTables = 2, kReduce = 4, kMerge = 8 };

// Fills mesh from the input; false when the input ends first.
bool ReadMesh(Input& in, qv3d::TQv3DObject& mesh, bool handTables) {
  if (!in.Has(4)) return false;
  const std::uint16_t vertices = in.Take<std::uint16_t>();
  const std::uint16_t triangles = in.Take<std::uint16_t>();
  if (!in.Has(std::size_t(vertices) * 12 + std::size_t(triangles) * 6)) return false;
  for (std::uint16_t v = 0; v < vertices; ++v) {
    qv3d::TQv3DPoint& p = mesh.Vertices.emplace_back();
    p.X = in.Take<float>();
    p.Y = in.Take<float>();
    p.Z = in.Take<float>();
  }
  for (std::uint16_t t = 0; t < triangles; ++t) {
    qv3d::TQv3DTriangle& triangle = mesh.Triangles.emplace_back();
    for (qv3d::TQv3DCorner& corner : triangle.Corner)
      corner.Index = vertices ? in.Take<std::uint16_t>() % vertices : 0;
  }
  if (vertices == 0) mesh.Triangles.clear();
  mesh.BuildNormals();
  if (handTables)
    for (std::uint16_t v = 0; v < vertices; ++v) {
      mesh.Permutation.push_back(in.Take<std::int16_t>());
      mesh.CollapseMap.push_back(in.Take<std::int16_t>());
    }
  return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  const std::uint8_t operations = in.Take<std::uint8_t>();
  const std::int32_t budget = in.Take<std::uint8_t>();
  qv3d::TQv3DWorld world(nullptr);
  for (int m = 0; m < 4; ++m) {
    auto* mesh = new qv3d::TQv3DObject(&world);
    if (!ReadMesh(in, *mesh, operations & kHandTables)) break;
    if (operations & kBuildTables) mesh->BuildPolygonReductionTable();
    if (operations & kReduce) mesh->ReduceVertices(budget);
  }
  if ((operations & kMerge) && world.GetObjectsCount() > 1)
    world.MergeObjects(0, world.GetObjectsCount() - 1);
  return 0;
}
