// 3DS import speed on one object of 65 535 vertices and 65 535 faces in several smoothing
// groups (some faces flat), against the floor of any importer: reading the same file into
// memory and summing its vertex floats.
#include "import3ds/chunk_writer.h"

#include <qv3d/qv3d.h>

#include <rtl/file_stream.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

using namespace test3ds;

namespace {

constexpr int kColumns = 255;  // 255 x 257 = 65 535 vertices
constexpr int kRows = 257;
constexpr int kFaces = 65535;

// A curved height field, one triangle per grid cell and the other half of the first cells
// until there are 65 535 faces; bands of columns share a group, every 97th face is flat and
// every 13th also belongs to a second group.
Mesh3DS Surface() {
  Mesh3DS mesh{"Surface", {}, {}, {}};
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < kColumns; ++x)
      mesh.vertices.push_back(
          {x * 0.01f, y * 0.01f, float(0.3 * std::sin(x * 0.05) * std::cos(y * 0.07))});
  const auto mask = [](int x, int face) -> std::uint32_t {
    if (face % 97 == 0) return 0;
    const std::uint32_t band = 1u << (x / 16 % 32);
    return face % 13 == 0 ? band | 0x80000000u : band;
  };
  for (int half = 0; half < 2; ++half)
    for (int y = 0; y + 1 < kRows && int(mesh.faces.size()) < kFaces; ++y)
      for (int x = 0; x + 1 < kColumns && int(mesh.faces.size()) < kFaces; ++x) {
        const auto a = std::uint16_t(y * kColumns + x), b = std::uint16_t(a + 1),
                   c = std::uint16_t(a + kColumns), d = std::uint16_t(c + 1);
        mesh.faces.push_back(half == 0 ? std::array{a, b, d} : std::array{a, d, c});
        mesh.masks.push_back(mask(x, int(mesh.faces.size())));
      }
  return mesh;
}

struct SurfaceFile {
  std::string path;
  std::size_t vertexFloatsAt;  // offset of the first coordinate
};

// The file, written once.
const SurfaceFile& File() {
  static const SurfaceFile file = [] {
    const Mesh3DS mesh = Surface();
    const Bytes bytes = File3DS({mesh});
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("bench_import_3ds_" + std::to_string(::getpid()) + ".3ds"))
                                 .string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Main, version, editor, named object with its name and mesh headers, list header, count.
    const std::size_t at = 6 + 10 + 6 + 6 + mesh.name.size() + 1 + 6 + 6 + 2;
    float first;
    std::memcpy(&first, bytes.data() + at, 4);
    if (first != mesh.vertices[0][0]) std::abort();
    return SurfaceFile{path, at};
  }();
  return file;
}

void BM_Import3DS(benchmark::State& state) {
  qv3d::TQv3DWorld world(nullptr);
  for (auto _ : state) {
    world.Import3DS(File().path);
    benchmark::DoNotOptimize(world.GetObject(0)->Triangles.data());
    state.PauseTiming();
    world.Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Import3DS)->Unit(benchmark::kMicrosecond);

void BM_ReadFileAndSumFloats(benchmark::State& state) {
  for (auto _ : state) {
    vcl::TFileStream file(File().path, vcl::fmOpenRead);
    std::vector<unsigned char> bytes(std::size_t(file.Size()));
    file.ReadBuffer(bytes.data(), std::int64_t(bytes.size()));
    double sum = 0;
    for (std::size_t i = 0; i < std::size_t(3 * kColumns * kRows); ++i) {
      float v;
      std::memcpy(&v, bytes.data() + File().vertexFloatsAt + 4 * i, 4);
      sum += v;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ReadFileAndSumFloats)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
  // Compiling display lists is the world's Update, not the import: without an EGL vendor the
  // world has no private context and Update has nothing to compile.
  setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent", 1);
  // Both benchmarks get back the memory their previous iteration freed, as the file buffer
  // already does by itself: otherwise the import alone would pay this machine's page faults
  // (about 10 us each) on the megabytes of every new mesh.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::filesystem::remove(File().path);
  return 0;
}
