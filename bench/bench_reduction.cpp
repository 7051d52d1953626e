// Building reduction tables on closed noisy tori of about 10 000, 100 000 and 1 000 000
// vertices, meshoptimizer simplifying the same meshes to 10 % of their triangles as the
// peer, and welding a million positions by merging objects, spread over many buckets or all
// on one ray from the origin.
#include <qv3d.h>

#include <benchmark/benchmark.h>
#include <meshoptimizer.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

using namespace qv3d;

namespace {

struct Torus {
  int rings, segments;
};

// rings x segments vertices, two triangles per quad, each vertex pushed out by a fixed
// pseudo-random amount.
void FillTorus(TQv3DObject& mesh, Torus size) {
  std::uint32_t state = 12345;
  auto noise = [&] { return float((state = state * 1664525u + 1013904223u) >> 8) / (1 << 24); };
  const double pi = 3.14159265358979323846;
  mesh.Vertices.clear();
  mesh.Triangles.clear();
  for (int i = 0; i < size.rings; ++i)
    for (int j = 0; j < size.segments; ++j) {
      double u = 2 * pi * i / size.rings, v = 2 * pi * j / size.segments;
      double r = 1 + 0.05 * noise();
      mesh.Vertices.push_back({float((3 + r * std::cos(v)) * std::cos(u)),
                               float((3 + r * std::cos(v)) * std::sin(u)), float(r * std::sin(v))});
    }
  auto at = [&](int i, int j) { return (i % size.rings) * size.segments + j % size.segments; };
  auto add = [&](int a, int b, int c) {
    TQv3DTriangle& t = mesh.Triangles.emplace_back();
    t.Corner[0].Index = a;
    t.Corner[1].Index = b;
    t.Corner[2].Index = c;
  };
  for (int i = 0; i < size.rings; ++i)
    for (int j = 0; j < size.segments; ++j) {
      add(at(i, j), at(i + 1, j), at(i + 1, j + 1));
      add(at(i, j), at(i + 1, j + 1), at(i, j + 1));
    }
}

Torus SizeOf(const benchmark::State& state) {
  return {int(state.range(0)), int(state.range(1))};
}

double PeakRssMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

double CurrentRssMB() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_BuildPolygonReductionTable(benchmark::State& state) {
  TQv3DObject mesh(nullptr);
  FillTorus(mesh, SizeOf(state));
  double before = CurrentRssMB();
  for (auto _ : state) mesh.BuildPolygonReductionTable();
  state.counters["vertices"] = double(mesh.Vertices.size());
  state.counters["rss_before_MB"] = before;
  state.counters["peak_rss_MB"] = PeakRssMB();
}

void BM_MeshoptSimplifyToTenPercent(benchmark::State& state) {
  TQv3DObject mesh(nullptr);
  FillTorus(mesh, SizeOf(state));
  std::vector<unsigned> indices;
  for (const TQv3DTriangle& t : mesh.Triangles)
    for (const TQv3DCorner& c : t.Corner) indices.push_back(unsigned(c.Index));
  std::vector<unsigned> simplified(indices.size());
  std::size_t kept = 0;
  for (auto _ : state) {
    kept = meshopt_simplify(simplified.data(), indices.data(), indices.size(), &mesh.Vertices[0].X,
                            mesh.Vertices.size(), sizeof(TQv3DPoint), indices.size() / 10, 1.0f);
    benchmark::DoNotOptimize(kept);
  }
  state.counters["vertices"] = double(mesh.Vertices.size());
  state.counters["kept_triangles"] = double(kept / 3);
}

// Ten objects of 100 000 positions each, every object sharing 10 000 with the next, so
// 1 000 000 positions weld into 910 000 vertices.
void FillObjects(TQv3DWorld& world, bool oneRay) {
  for (int k = 0; k < 10; ++k) {
    auto* object = new TQv3DObject(&world);
    for (int i = 0; i < 100000; ++i) {
      int n = 90000 * k + i;
      float t = 1.0f + float(n);
      object->Vertices.push_back(oneRay ? TQv3DPoint{t, 2 * t, 3 * t}
                                        : TQv3DPoint{float(n % 1000), float(n / 1000),
                                                     float(n % 7)});
    }
    for (int i = 0; i + 2 < 100000; i += 3) {
      TQv3DTriangle& t = object->Triangles.emplace_back();
      for (int c = 0; c < 3; ++c) t.Corner[c].Index = i + c;
    }
  }
}

void BM_MergeObjectsNU(benchmark::State& state) {
  bool oneRay = state.range(0) != 0;
  std::size_t welded = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TQv3DWorld world(nullptr);
    FillObjects(world, oneRay);
    state.ResumeTiming();
    world.MergeObjectsNU(0, 9);
    state.PauseTiming();
    welded = world.GetObject(0)->Vertices.size();
    world.Clear();
    state.ResumeTiming();
  }
  state.SetLabel(oneRay ? "all on one ray" : "spread");
  state.counters["vertices"] = double(welded);
}

} // namespace

BENCHMARK(BM_BuildPolygonReductionTable)
    ->Args({100, 100})->Args({400, 250})->Args({1000, 1000})
    ->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MeshoptSimplifyToTenPercent)
    ->Args({100, 100})->Args({400, 250})->Args({1000, 1000})
    ->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MergeObjectsNU)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
