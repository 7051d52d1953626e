// The human figure view: window creation to the first painted frame (the built-in man loaded
// and compiled), one AddMarkup, and saving and loading an arrangement of 1000 markups against
// saving and loading the same meshes as a QVV scene in a scene view's world (lists compiled
// in both). The last two run in turns inside one benchmark; its counters give both medians
// and their ratio (target <= 1.2).
#include <qvman3d/qvman3d.h>
#include <rtl/memory_stream.h>
#include <vcl/vcl.h>

#include "step_times.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>

using namespace qv3d;

namespace {

constexpr int kSide = 300;           // pixels of every view
constexpr int kMarkups = 1000;
constexpr int kRings = 10, kSegments = 20;  // 182 vertices, 360 triangles a marker

// A small sphere around the origin, as a marker.
void FillSphere(TQv3DObject& mesh, float radius) {
  mesh.Vertices.push_back({0, radius, 0});
  for (int i = 1; i < kRings; ++i)
    for (int j = 0; j < kSegments; ++j) {
      const double t = std::numbers::pi * i / kRings, p = 2 * std::numbers::pi * j / kSegments;
      mesh.Vertices.push_back({float(radius * std::sin(t) * std::cos(p)),
                               float(radius * std::cos(t)), float(radius * std::sin(t) * std::sin(p))});
    }
  mesh.Vertices.push_back({0, -radius, 0});
  const int south = int(mesh.Vertices.size()) - 1;
  auto at = [](int ring, int seg) { return 1 + (ring - 1) * kSegments + seg % kSegments; };
  auto add = [&](int a, int b, int c) {
    TQv3DTriangle& t = mesh.Triangles.emplace_back();
    t.Corner[0].Index = a;
    t.Corner[1].Index = b;
    t.Corner[2].Index = c;
  };
  for (int j = 0; j < kSegments; ++j) {
    add(0, at(1, j + 1), at(1, j));
    add(south, at(kRings - 1, j), at(kRings - 1, j + 1));
    for (int i = 1; i + 1 < kRings; ++i) {
      add(at(i, j), at(i + 1, j + 1), at(i + 1, j));
      add(at(i, j), at(i, j + 1), at(i + 1, j + 1));
    }
  }
  mesh.BuildNormals();
}

// A human figure view shown on a form of its own, its template a small sphere.
struct ShownManView {
  ShownManView() : form(nullptr), view(nullptr) {
    form.SetBounds(0, 0, kSide, kSide);
    view.SetParent(&form);
    view.SetBounds(0, 0, kSide, kSide);
    form.Show();
    vcl::Application->ProcessMessages();
    FillSphere(*view.World()->InsertTemplate, 0.002f);
    view.World()->InsertTemplate->Translate.Z = float(qvman3d::QVMARKUPZ);
  }
  void AddMarkups(int count) {
    for (int i = 0; i < count; ++i) view.AddMarkup(i * 7 % kSide, i * 13 % kSide);
  }
  vcl::TForm form;
  qvman3d::TQv3DManView view;
};

void BM_WindowToFirstFrame(benchmark::State& state) {
  TStepTimes times;
  for (auto _ : state) {
    vcl::TForm form(nullptr);
    form.SetBounds(0, 0, kSide, kSide);
    qvman3d::TQv3DManView view(nullptr);
    view.SetParent(&form);
    view.SetBounds(0, 0, kSide, kSide);
    times.Start();
    form.Show();
    vcl::Application->ProcessMessages();
    view.Paint();
    times.Stop();
  }
  times.Report(state);
}

void BM_AddMarkup(benchmark::State& state) {
  ShownManView shown;
  TStepTimes times;
  int added = 0;
  for (auto _ : state) {
    if (++added == kMarkups) {
      state.PauseTiming();
      shown.view.ClearMarkups();
      added = 0;
      state.ResumeTiming();
    }
    times.Start();
    shown.view.AddMarkup(added % kSide, added * 3 % kSide);
    times.Stop();
  }
  times.Report(state);
}

// Figure plus markups in the man view; the same meshes in a scene view's world.
void BM_SaveLoadMarkupsAgainstScene(benchmark::State& state) {
  ShownManView shown;
  shown.AddMarkups(kMarkups);
  vcl::TForm sceneForm(nullptr);
  TQv3DWorld world(nullptr);
  TQv3DView sceneView(nullptr);
  sceneView.SetParent(&sceneForm);
  sceneView.SetBounds(0, 0, kSide, kSide);
  sceneView.SetWorld(&world);
  sceneForm.Show();
  vcl::Application->ProcessMessages();
  world.Assign(shown.view.World());
  world.IOParams = {.Compressed = true, .SaveNormals = false, .SaveReductionTable = false};

  TStepTimes figureTimes, sceneTimes;
  for (auto _ : state) {
    figureTimes.Start();
    {
      vcl::TMemoryStream stream;
      shown.view.SaveToStream(stream);
      stream.SetPosition(0);
      shown.view.LoadFromStream(stream);
    }
    figureTimes.Stop();
    sceneTimes.Start();
    {
      vcl::TMemoryStream stream;
      world.SaveToStreamQVV(stream);
      stream.SetPosition(0);
      world.Clear();
      world.LoadFromStreamQVV(stream);
      world.Update();
    }
    sceneTimes.Stop();
  }
  if (shown.view.GetMarkupCount() != kMarkups || world.GetObjectsCount() != kMarkups + 1)
    state.SkipWithError("the arrangement did not survive");
  state.counters["figure_ms"] = figureTimes.Median();
  state.counters["scene_ms"] = sceneTimes.Median();
  state.counters["ratio"] = figureTimes.Median() / sceneTimes.Median();
}

} // namespace

BENCHMARK(BM_WindowToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_AddMarkup)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveLoadMarkupsAgainstScene)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(15);

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  vcl::Application->Initialize();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
