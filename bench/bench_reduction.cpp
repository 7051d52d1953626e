// Building reduction tables on closed noisy tori of about 10 000, 100 000 and 1 000 000
// vertices, meshoptimizer simplifying the same meshes to 10 % of their triangles as the
// peer, the two large sizes and the peer timed in turns for the ratios between them, and
// welding a million positions by merging objects, spread over many buckets or all
// on one ray from the origin; and high-valence meshes: fans about one vertex and many copies
// of one triangle.
#include "step_times.h"

#include <qv3d/qv3d.h>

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

// High valence: a fan of n triangles around one centre, flat (state.range(1) == 0) or with a
// bumpy rim, and n copies of one triangle on three vertices.
void AddTriangle(TQv3DObject& mesh, std::int32_t a, std::int32_t b, std::int32_t c) {
  TQv3DTriangle& t = mesh.Triangles.emplace_back();
  t.Corner[0].Index = a;
  t.Corner[1].Index = b;
  t.Corner[2].Index = c;
}

void BM_HighValenceFan(benchmark::State& state) {
  const int n = int(state.range(0));
  const bool bumpy = state.range(1) != 0;
  TQv3DObject mesh(nullptr);
  mesh.Vertices.push_back({0, 0, 0.3f});
  for (int i = 0; i < n; ++i) {
    const double angle = 2 * 3.14159265358979 * i / n;
    const float r = bumpy ? 1 + 0.1f * float(i % 3) : 1;
    mesh.Vertices.push_back({r * float(std::cos(angle)), r * float(std::sin(angle)),
                             bumpy ? 0.05f * float(i % 5) : 0.3f});
  }
  for (int i = 0; i < n; ++i) AddTriangle(mesh, 0, 1 + i, 1 + (i + 1) % n);
  for (auto _ : state) mesh.BuildPolygonReductionTable();
  state.counters["peak_rss_MB"] = PeakRssMB();
}

void BM_IdenticalFaces(benchmark::State& state) {
  TQv3DObject mesh(nullptr);
  mesh.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  for (std::int64_t i = 0; i < state.range(0); ++i) AddTriangle(mesh, 0, 1, 2);
  for (auto _ : state) mesh.BuildPolygonReductionTable();
  state.counters["peak_rss_MB"] = PeakRssMB();
}

// The mesh as meshoptimizer takes it, and its simplification to 10 % of the triangles.
struct MeshoptInput {
  explicit MeshoptInput(const TQv3DObject& mesh) : Mesh(mesh) {
    for (const TQv3DTriangle& t : mesh.Triangles)
      for (const TQv3DCorner& c : t.Corner) Indices.push_back(unsigned(c.Index));
    Simplified.resize(Indices.size());
  }
  // Returns the number of triangles kept.
  std::size_t SimplifyToTenPercent() {
    std::size_t kept = meshopt_simplify(Simplified.data(), Indices.data(), Indices.size(),
                                        &Mesh.Vertices[0].X, Mesh.Vertices.size(),
                                        sizeof(TQv3DPoint), Indices.size() / 10, 1.0f);
    benchmark::DoNotOptimize(kept);
    return kept / 3;
  }
  const TQv3DObject& Mesh;
  std::vector<unsigned> Indices, Simplified;
};

void BM_MeshoptSimplifyToTenPercent(benchmark::State& state) {
  TQv3DObject mesh(nullptr);
  FillTorus(mesh, SizeOf(state));
  MeshoptInput peer(mesh);
  std::size_t kept = 0;
  for (auto _ : state) kept = peer.SimplifyToTenPercent();
  state.counters["vertices"] = double(mesh.Vertices.size());
  state.counters["kept_triangles"] = double(kept);
}

// The timings the speed goals compare, 100 000 and 1 000 000 vertices and meshoptimizer on
// the larger mesh, taken in turns round after round: a slow spell of a shared host then falls
// on all three alike, and the medians leave out the odd slow round.
void BM_ReductionScaling(benchmark::State& state) {
  TQv3DObject small(nullptr), large(nullptr);
  FillTorus(small, {400, 250});
  FillTorus(large, {1000, 1000});
  MeshoptInput peer(large);
  TStepTimes smallTimes, largeTimes, peerTimes;
  for (auto _ : state)
    for (int round = 0; round < 5; ++round) {
      smallTimes.Start();
      small.BuildPolygonReductionTable();
      smallTimes.Stop();
      largeTimes.Start();
      large.BuildPolygonReductionTable();
      largeTimes.Stop();
      peerTimes.Start();
      peer.SimplifyToTenPercent();
      peerTimes.Stop();
    }
  const double smallMs = smallTimes.Median(), largeMs = largeTimes.Median(),
               peerMs = peerTimes.Median();
  state.counters["100k_ms"] = smallMs;
  state.counters["1M_ms"] = largeMs;
  state.counters["meshopt_1M_ms"] = peerMs;
  state.counters["1M_per_100k"] = largeMs / smallMs;
  state.counters["1M_per_meshopt"] = largeMs / peerMs;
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
BENCHMARK(BM_ReductionScaling)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HighValenceFan)->Args({2000, 0})->Args({5000, 0})->Args({5000, 1})
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_IdenticalFaces)->Arg(16000)->Arg(65535)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MergeObjectsNU)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
