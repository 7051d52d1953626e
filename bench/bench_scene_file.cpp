// Scene file speed on a mesh of 1 000 000 vertices and 1 996 002 triangles: loading and saving
// compressed against zlib alone on the same bodies, and the plain forms in bytes per second.
// Load benchmarks also report peak_memory_ratio: the peak resident memory added while loading,
// over the loaded mesh's own size.
#include <qv3d/qv3d.h>

#include <rtl/memory_stream.h>

#include "step_times.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

using namespace qv3d;

namespace {

constexpr int kSide = 1000;  // vertices per grid side

// A gently curved height field, so that its floats compress like a real scan's.
void FillGrid(TQv3DObject& mesh) {
  mesh.Name = "grid";
  mesh.Vertices.reserve(kSide * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      mesh.Vertices.push_back(
          {x * 0.01f, y * 0.01f, float(0.3 * std::sin(x * 0.02) * std::cos(y * 0.03))});
  for (int y = 0; y + 1 < kSide; ++y)
    for (int x = 0; x + 1 < kSide; ++x) {
      const std::int32_t a = y * kSide + x, b = a + 1, c = a + kSide, d = c + 1;
      const std::int32_t quad[2][3] = {{a, b, d}, {a, d, c}};
      for (const auto& corners : quad) {
        TQv3DTriangle t;
        for (int i = 0; i < 3; ++i) t.Corner[i].Index = corners[i];
        mesh.Triangles.push_back(t);
      }
    }
  mesh.BuildNormals();
  // A valid table: every vertex collapses onto the one at half its position.
  const auto count = std::int32_t(mesh.Vertices.size());
  mesh.Permutation.resize(std::size_t(count));
  mesh.CollapseMap.resize(std::size_t(count));
  for (std::int32_t i = 0; i < count; ++i) {
    mesh.Permutation[std::size_t(i)] = count - 1 - i;
    mesh.CollapseMap[std::size_t(i)] = i / 2;
  }
}

std::int64_t MeshBytes(const TQv3DObject& mesh) {
  return std::int64_t(mesh.Vertices.size() * sizeof(TQv3DPoint) +
                      mesh.Triangles.size() * sizeof(TQv3DTriangle) +
                      (mesh.CollapseMap.size() + mesh.Permutation.size()) * sizeof(std::int32_t));
}

// The source scene, made once.
TQv3DWorld& SourceWorld() {
  static TQv3DWorld* world = [] {
    auto* w = new TQv3DWorld(nullptr);
    FillGrid(*new TQv3DObject(w));
    return w;
  }();
  return *world;
}

std::vector<unsigned char> SavedScene(bool compressed, bool normals) {
  TQv3DWorld& world = SourceWorld();
  world.IOParams = {compressed, normals, true};
  vcl::TMemoryStream stream;
  world.SaveToStreamQVV(stream);
  return {stream.Memory(), stream.Memory() + stream.Size()};
}

// The record body of the single mesh: the scene minus its header, version byte and flag word.
std::vector<unsigned char> Body(const std::vector<unsigned char>& scene) {
  return {scene.begin() + 8 + 5, scene.end()};
}

std::int64_t StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::stoll(line.substr(std::string(field).size()));
  return 0;
}

void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Loads and zlib alone are both reported with the median beside the mean. Under a hypervisor
// fresh memory is now and then several times slower to touch; that falls on loading, whose
// meshes are new memory each time, and not on zlib alone, whose buffer is reused.
void Load(benchmark::State& state, bool compressed, bool normals) {
  const std::vector<unsigned char> scene = SavedScene(compressed, normals);
  vcl::TMemoryStream stream;
  stream.WriteBuffer(scene.data(), std::int64_t(scene.size()));
  TQv3DWorld world(nullptr);
  double peakRatio = 0;
  TStepTimes times;
  for (auto _ : state) {
    state.PauseTiming();
    world.Clear();
    stream.SetPosition(0);
    ResetPeakMemory();
    const std::int64_t before = StatusKiB("VmRSS:");
    state.ResumeTiming();
    times.Start();
    world.LoadFromStreamQVV(stream);
    times.Stop();
    state.PauseTiming();
    const double added = double(StatusKiB("VmHWM:") - before) * 1024;
    peakRatio = added / double(MeshBytes(*world.GetObject(0)));
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(scene.size()));
  state.counters["peak_memory_ratio"] = peakRatio;
  times.Report(state);
}

// The stream is grown to the scene's size once, so that its own growth is not measured.
void Save(benchmark::State& state, bool compressed, bool normals) {
  TQv3DWorld& world = SourceWorld();
  world.IOParams = {compressed, normals, true};
  vcl::TMemoryStream stream;
  world.SaveToStreamQVV(stream);
  for (auto _ : state) {
    stream.SetPosition(0);
    world.SaveToStreamQVV(stream);
  }
  state.SetBytesProcessed(state.iterations() * stream.Size());
}

void BM_LoadCompressed(benchmark::State& state) { Load(state, true, state.range(0)); }
void BM_SaveCompressed(benchmark::State& state) { Save(state, true, state.range(0)); }
void BM_LoadPlain(benchmark::State& state) { Load(state, false, state.range(0)); }
void BM_SavePlain(benchmark::State& state) { Save(state, false, state.range(0)); }

// zlib alone on the same bodies: one inflate into a buffer that is already in memory.
void BM_InflateAlone(benchmark::State& state) {
  const std::vector<unsigned char> plain = Body(SavedScene(false, state.range(0)));
  const std::vector<unsigned char> packed = Body(SavedScene(true, state.range(0)));
  std::vector<unsigned char> out(plain.size());
  TStepTimes times;
  for (auto _ : state) {
    uLongf size = out.size();
    times.Start();
    const int result = uncompress(out.data(), &size, packed.data(), packed.size());
    times.Stop();
    if (result != Z_OK) state.SkipWithError("inflate failed");
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(packed.size()));
  times.Report(state);
}

// zlib alone on the same bodies: one deflate at the default level into a buffer.
void BM_DeflateAlone(benchmark::State& state) {
  const std::vector<unsigned char> plain = Body(SavedScene(false, state.range(0)));
  std::vector<unsigned char> out(compressBound(plain.size()));
  for (auto _ : state) {
    uLongf size = out.size();
    if (compress2(out.data(), &size, plain.data(), plain.size(), Z_DEFAULT_COMPRESSION) != Z_OK)
      state.SkipWithError("deflate failed");
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(plain.size()));
}

// Argument: whether the records carry the corner normals (without them loading computes them,
// partly on a second thread, so the load benchmarks count the CPU time of the whole process).
// Loading and inflating are warmed up first, as a process's first touches of memory are the
// slowest of all.
void WarmedUp(benchmark::internal::Benchmark* b) {
  b->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(1)->MinTime(2);
}

BENCHMARK(BM_LoadCompressed)->Apply(WarmedUp)->MeasureProcessCPUTime();
BENCHMARK(BM_InflateAlone)->Apply(WarmedUp);
BENCHMARK(BM_SaveCompressed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeflateAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadPlain)->Apply(WarmedUp)->MeasureProcessCPUTime();
BENCHMARK(BM_SavePlain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
