// CalcNormals: smooth, area-weighted corner normals, shared by the mesh and the display-list
// builder (which gives normals to reduced copies of a mesh), and their assembly on a second
// thread for triangles the scene reader hands over as they arrive. Not part of the public interface.
#pragma once

#include "huge_pages.h"
#include "mesh.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

namespace qv3d {

// Rewrites the corner normals of Triangles[0..HighTriangle] in place from the vertices
// Vertices[0..HighVertex] (read only). Every corner index must lie in 0..HighVertex; a
// triangle whose three indices are equal is left untouched. Allocates one array of
// HighVertex + 1 points for the call.
void CalcNormals(const TQv3DPoint* Vertices, std::int32_t HighVertex, TQv3DTriangle* Triangles,
                 std::int32_t HighTriangle);

// The steps of CalcNormals for triangles that arrive in runs (the scene reader adds each run
// as it arrives): Add the runs in triangle order, then either WriteUnitNormals once, or
// ReduceToUnit once and append the triangles whole from their corner indices. The result is
// bit for bit that of CalcNormals over all of them.
class TQvNormalSums {
public:
  // Sums for vertices[0..highVertex], all zero; vertices must outlive this object.
  TQvNormalSums(const TQv3DPoint* vertices, std::int32_t highVertex);

  // Adds the face normals of triangles[0..count - 1], whose corner indices must lie in
  // 0..highVertex, to the sums of their corners' vertices.
  void Add(const TQv3DTriangle* triangles, std::size_t count);
  // The same for triangles given as three corner indices each.
  void Add(const std::int32_t* cornerIndices, std::size_t count);

  // Reduces every sum to unit length and writes it to the corners of
  // triangles[0..highTriangle], which must be the triangles added, in the same order.
  void WriteUnitNormals(TQv3DTriangle* triangles, std::int32_t highTriangle);

  // Reduces every sum to unit length.
  void ReduceToUnit();
  // After ReduceToUnit: appends count triangles given as three corner indices each, with the
  // normals CalcNormals gives a fresh triangle (zero on a triangle with three equal corners).
  void AppendTriangles(const std::int32_t* cornerIndices, std::size_t count,
                       std::vector<TQv3DTriangle>& triangles) const;

private:
  void AddFace(std::int32_t a, std::int32_t b, std::int32_t c);
  void WriteCorners(TQv3DTriangle* triangles, std::size_t count) const;

  const TQv3DPoint* vertices_;
  THugeBuffer<TQv3DPoint> sums_;
};

// Turns index-only triangles, handed over in runs as they arrive, into whole triangles with
// the smooth normals of BuildNormals. The indices stay in a compact buffer until the sums are
// unit normals, so that each triangle is written once, whole. For a large mesh a second thread
// adds each run's face normals, and makes ready the memory its triangles will take, while this
// one goes on inflating; it writes the triangles while this one reads the rest of the body. A
// small mesh is done on this thread. Either way one thread adds the runs in triangle order, so
// the normals are bit for bit those of BuildNormals. The mesh's triangles belong to the
// assembler until Finish.
class TQvTriangleAssembler {
public:
  TQvTriangleAssembler(TQv3DObject& mesh, std::int32_t count)
      : mesh_(mesh), count_(std::size_t(count)),
        runs_((count_ + kTrianglesPerRun - 1) / kTrianglesPerRun),
        sums_(mesh.Vertices.data(), std::int32_t(mesh.Vertices.size()) - 1),
        indices_(3 * count_) {
    std::vector<TQv3DTriangle>().swap(mesh.Triangles);
    ReserveOnHugePages(mesh.Triangles, count_);
    StartWorker();
  }

  // After a failure: the worker stops at the next run it waits for.
  ~TQvTriangleAssembler() {
    if (!worker_.joinable()) return;
    arrived_.store(kAbandoned, std::memory_order_release);
    arrived_.notify_one();
    worker_.join();
  }

  TQvTriangleAssembler(const TQvTriangleAssembler&) = delete;
  TQvTriangleAssembler& operator=(const TQvTriangleAssembler&) = delete;

  std::size_t Runs() const { return runs_; }
  std::size_t First(std::size_t run) const { return run * kTrianglesPerRun; }
  std::size_t Size(std::size_t run) const {
    return std::min(kTrianglesPerRun, count_ - First(run));
  }

  // Where the corner indices of run go.
  std::int32_t* Indices(std::size_t run) { return indices_.data() + 3 * First(run); }

  // Hands over run, its indices filled and checked.
  void Publish(std::size_t run) {
    if (!worker_.joinable()) {
      AddRun(run);
      return;
    }
    arrived_.store(run + 1, std::memory_order_release);
    if ((run + 1) % kRunsPerWake == 0 || run + 1 == runs_) arrived_.notify_one();
  }

  // Returns once every triangle is written; every run must have been published. While the
  // worker catches up (a plain body arrives faster than it is summed), this thread makes ready
  // the memory of the runs it has not reached.
  void Finish() {
    PopulateRunsBefore(runs_);
    if (worker_.joinable())
      worker_.join();
    else
      WriteTriangles();
  }

private:
  // Index-only triangles go from the reading thread to the one summing their face normals in
  // runs of this many, and their memory is faulted in a run at a time.
  static constexpr std::size_t kTrianglesPerRun = 8192;
  // Below this many runs a thread costs about what it saves.
  static constexpr std::size_t kRunsWorthAThread = 8;
  // The worker sleeps between batches of this many runs: waking a thread costs far more than
  // handing over a run, and the worker need not keep up run by run.
  static constexpr std::size_t kRunsPerWake = 8;
  static constexpr std::size_t kAbandoned = std::numeric_limits<std::size_t>::max();

  // Without a thread to be had, the runs are summed on this one.
  void StartWorker() {
    if (runs_ < kRunsWorthAThread) return;
    try {
      worker_ = std::thread(&TQvTriangleAssembler::AssembleAll, this);
    } catch (const std::system_error&) {
    }
  }

  void AssembleAll() {
    for (std::size_t run = 0; run < runs_; ++run) {
      std::size_t arrived;
      while ((arrived = arrived_.load(std::memory_order_acquire)) <= run)
        arrived_.wait(arrived, std::memory_order_acquire);
      if (arrived == kAbandoned) return;
      AddRun(run);
    }
    WriteTriangles();
  }

  void AddRun(std::size_t run) {
    PopulateRunsBefore(run + 1);
    sums_.Add(Indices(run), Size(run));
  }

  // Faults in the memory of the triangles of the runs before end that neither thread has
  // taken yet. Only runs that have arrived are taken: the memory grows with the input.
  void PopulateRunsBefore(std::size_t end) {
    for (std::size_t run = populated_.load(std::memory_order_relaxed); run < end;) {
      if (!populated_.compare_exchange_weak(run, run + 1, std::memory_order_relaxed)) continue;
      PopulatePages(mesh_.Triangles.data() + First(run), Size(run) * sizeof(TQv3DTriangle));
      ++run;
    }
  }

  void WriteTriangles() {
    sums_.ReduceToUnit();
    for (std::size_t run = 0; run < runs_; ++run)
      sums_.AppendTriangles(Indices(run), Size(run), mesh_.Triangles);
  }

  TQv3DObject& mesh_;
  const std::size_t count_;
  const std::size_t runs_;
  TQvNormalSums sums_;
  THugeBuffer<std::int32_t> indices_;
  std::atomic<std::size_t> arrived_ = 0;    // runs handed over
  std::atomic<std::size_t> populated_ = 0;  // runs whose triangles' memory is taken
  std::thread worker_;
};

} // namespace qv3d
