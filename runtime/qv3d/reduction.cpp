// Progressive polygon reduction: the edge-collapse table (Permutation, CollapseMap), the walk
// down it to a budget, and baking a mesh down to a budget.
//
// Vertices go one at a time, always the one whose cheapest edge costs least (ties: lowest
// index), and its triangles move to that edge's other end. Neighbour and face lists keep the
// order in which entries were added, because that order breaks ties between equal edges and
// decides where moved triangles land. The cheapest vertex comes from an indexed heap, the
// lists live in chains of small chunks, and face normals are recomputed from the corners when
// a cost needs them (through a fixed 1 MB cache) rather than stored per triangle, to save
// memory on large meshes.
#include "reduction.h"

#include "hash_list.h"
#include "welding.h"
#include "points_private.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace qv3d {

namespace {

constexpr float kIsolatedCost = -0.01f;
constexpr float kNoEdgeCost = 1000000.0f;
constexpr std::int32_t kNoTarget = -1;

// Ordered lists of 32-bit entries, each a chain of fixed-size chunks. List l starts in chunk
// l, which also holds the list's length; further chunks come from a free list, so lists grow
// and shrink in place and room one list gives up serves any other. A vertex's face and
// neighbour lists are lists 2v and 2v + 1: their first chunks share one cache line, beside
// those of the vertices numbered next to it.
class ChunkLists {
public:
  static constexpr std::uint32_t kPerChunk = 6;

  // Empty lists, with room for spareChunks chunks more before the chunks move in memory.
  ChunkLists(std::size_t lists, std::size_t spareChunks) {
    Pairs.reserve((lists + spareChunks + 1) / 2);
    Pairs.resize((lists + 1) / 2);
  }
  std::uint32_t Count(std::int32_t list) const { return At(list).Count; }
  // Calls visit(entry) for the entries in order until it returns true; tells whether it did.
  template <class Visit>
  bool VisitUntil(std::int32_t list, Visit visit) const {
    const Chunk* chunk = &At(list);
    std::uint32_t count = At(list).Count;
    for (std::uint32_t base = 0;;) {
      std::uint32_t end = std::min(count - base, kPerChunk);
      for (std::uint32_t i = 0; i < end; ++i)
        if (visit(chunk->Item[i])) return true;
      base += end;
      if (base == count) return false;
      chunk = &At(chunk->Next);
    }
  }
  std::int32_t IndexOf(std::int32_t list, std::int32_t value) const {
    std::int32_t index = 0;
    auto found = [&](std::int32_t entry) { return entry == value || (++index, false); };
    return VisitUntil(list, found) ? index : -1;
  }
  bool Contains(std::int32_t list, std::int32_t value) const { return IndexOf(list, value) >= 0; }
  void CopyTo(std::int32_t list, std::vector<std::int32_t>& entries) const {
    entries.clear();
    VisitUntil(list, [&](std::int32_t entry) { return entries.push_back(entry), false; });
  }
  void Append(std::int32_t list, std::int32_t value) {
    std::uint32_t count = At(list).Count;
    std::int32_t chunk = list;
    for (std::uint32_t base = kPerChunk; base < count; base += kPerChunk)
      chunk = At(chunk).Next;
    if (count > 0 && count % kPerChunk == 0) {
      std::int32_t added = NewChunk();
      At(chunk).Next = added;
      chunk = added;
    }
    At(chunk).Item[count % kPerChunk] = value;
    At(list).Count = count + 1;
  }
  // Closes the gap by moving every later entry one place forward, across chunks.
  void EraseAt(std::int32_t list, std::uint32_t index) {
    std::uint32_t count = At(list).Count;
    std::int32_t chunk = list, previous = -1;
    std::uint32_t base = 0;
    for (; index >= base + kPerChunk; base += kPerChunk) {
      previous = chunk;
      chunk = At(chunk).Next;
    }
    for (std::uint32_t at = index - base;; at = 0) {
      Chunk& current = At(chunk);
      std::uint32_t end = std::min(count - base, kPerChunk);
      std::memmove(&current.Item[at], &current.Item[at + 1],
                   (end - at - 1) * sizeof(std::int32_t));
      if (base + kPerChunk >= count) break;
      current.Item[kPerChunk - 1] = At(current.Next).Item[0];
      previous = chunk;
      chunk = current.Next;
      base += kPerChunk;
    }
    At(list).Count = count - 1;
    if (base == count - 1 && chunk != list) {  // the last chunk is empty now
      At(previous).Next = -1;
      FreeChain(chunk);
    }
  }
  void RemoveFirst(std::int32_t list, std::int32_t value) {
    std::int32_t index = IndexOf(list, value);
    if (index >= 0) EraseAt(list, static_cast<std::uint32_t>(index));
  }
  void Clear(std::int32_t list) {
    FreeChain(At(list).Next);
    At(list).Next = -1;
    At(list).Count = 0;
  }

private:
  struct Chunk {
    std::int32_t Item[kPerChunk];
    std::uint32_t Count = 0;  // of the whole list, kept in its first chunk
    std::int32_t Next = -1;
  };
  // Chunks 2k and 2k + 1, on one cache line.
  struct alignas(64) ChunkPair {
    Chunk Half[2];
  };

  Chunk& At(std::int32_t chunk) { return Pairs[chunk >> 1].Half[chunk & 1]; }
  const Chunk& At(std::int32_t chunk) const { return Pairs[chunk >> 1].Half[chunk & 1]; }

  std::int32_t NewChunk() {
    if (FreeChunks < 0) {
      Pairs.emplace_back();
      std::int32_t first = static_cast<std::int32_t>(2 * Pairs.size() - 2);
      FreeChain(first + 1);
      return first;
    }
    std::int32_t chunk = FreeChunks;
    FreeChunks = At(chunk).Next;
    At(chunk).Next = -1;
    return chunk;
  }
  void FreeChain(std::int32_t chunk) {
    while (chunk >= 0) {
      std::int32_t next = At(chunk).Next;
      At(chunk).Next = FreeChunks;
      FreeChunks = chunk;
      chunk = next;
    }
  }

  std::vector<ChunkPair> Pairs;
  std::int32_t FreeChunks = -1;  // chain of unused chunks
};

// The live vertices ordered by (cost, index) in a 4-ary heap. Entries carry their cost so
// that sifting reads only the heap; every vertex knows its place, so that a changed cost is
// repaired where it sits.
class VertexQueue {
public:
  // Vertices 0..count-1, vertex v with cost costOf(v); the heap is built in linear time.
  template <class CostOf>
  void Fill(std::int32_t count, CostOf costOf) {
    Heap.resize(count);
    Slot.resize(count);
    for (std::int32_t v = 0; v < count; ++v) Heap[v] = {costOf(v), v};
    for (std::int32_t i = count - 1; i >= 0; --i) SiftDown(i, Heap[i]);
  }
  bool Empty() const { return Heap.empty(); }
  std::int32_t Size() const { return static_cast<std::int32_t>(Heap.size()); }
  bool Contains(std::int32_t v) const { return Slot[v] >= 0; }
  // Starts loading what Contains(v) and then Change(v, ...) read.
  void PrefetchPlace(std::int32_t v) const { __builtin_prefetch(&Slot[v]); }
  void PrefetchEntry(std::int32_t v) const {
    if (Slot[v] >= 0) __builtin_prefetch(&Heap[Slot[v]]);
  }
  std::int32_t PopCheapest() {
    std::int32_t cheapest = Heap[0].Vertex;
    Entry last = Heap.back();
    Heap.pop_back();
    Slot[cheapest] = -1;
    if (!Heap.empty()) SiftDown(0, last);
    return cheapest;
  }
  void Change(std::int32_t v, float cost) {
    Entry entry{cost, v};
    std::int32_t i = Slot[v];
    if (Before(entry, Heap[i])) SiftUp(i, entry);
    else SiftDown(i, entry);
  }

private:
  struct Entry {
    float Cost;
    std::int32_t Vertex;
  };
  static bool Before(const Entry& a, const Entry& b) {
    return a.Cost < b.Cost || (a.Cost == b.Cost && a.Vertex < b.Vertex);
  }
  void Place(std::int32_t i, const Entry& entry) {
    Heap[i] = entry;
    Slot[entry.Vertex] = i;
  }
  void SiftUp(std::int32_t i, Entry entry) {
    while (i > 0) {
      std::int32_t parent = (i - 1) / 4;
      if (!Before(entry, Heap[parent])) break;
      Place(i, Heap[parent]);
      i = parent;
    }
    Place(i, entry);
  }
  void SiftDown(std::int32_t i, Entry entry) {
    std::int32_t count = Size();
    for (;;) {
      std::int32_t first = 4 * i + 1;
      if (first >= count) break;
      std::int32_t best = first;
      std::int32_t last = std::min(first + 4, count);
      for (std::int32_t child = first + 1; child < last; ++child)
        if (Before(Heap[child], Heap[best])) best = child;
      if (!Before(Heap[best], entry)) break;
      Place(i, Heap[best]);
      i = best;
    }
    Place(i, entry);
  }

  std::vector<Entry> Heap;
  std::vector<std::int32_t> Slot;  // place in Heap, -1 once removed
};

// Everything one table build works on. Vertex v is the object's vertex v; triangle t is the
// t-th object triangle whose corners are three different vertices.
class ReductionWork {
public:
  ReductionWork(const std::vector<TQv3DPoint>& vertices,
                const std::vector<TQv3DTriangle>& triangles);
  void Run(TDynamicIntArray& permutation, TDynamicIntArray& collapseMap);

private:
  static std::int32_t FacesOf(std::int32_t v) { return 2 * v; }
  static std::int32_t NeighborsOf(std::int32_t v) { return 2 * v + 1; }

  void MakeTriangles(const std::vector<TQv3DTriangle>& triangles);
  void MakeFaceLists();
  void MakeNeighborLists();

  bool TriangleHasVertex(std::int32_t t, std::int32_t v) const;
  TQv3DPoint TriangleNormal(std::int32_t t);
  void DropIfNotAdjacent(std::int32_t u, std::int32_t w);
  void FreeVertex(std::int32_t v);
  void FreeTriangle(std::int32_t t, std::int32_t u);
  void RetargetTriangle(std::int32_t t, std::int32_t u, std::int32_t w);
  void CollectFaceCurvatures(std::int32_t u);
  void CollectEdgeSides(std::int32_t u);
  float EdgeCost(std::int32_t u, std::size_t neighbor);
  float UpdateVertexCost(std::int32_t v);
  void CollapseVertex(std::int32_t u, std::int32_t w);

  const std::vector<TQv3DPoint>& Position;
  std::int32_t VertexCount;
  std::vector<std::int32_t> Corners;  // three per working triangle
  ChunkLists Lists;                   // faces and neighbours, each in the order added
  std::vector<std::int32_t> CollapseTo;
  VertexQueue Queue;
  // Scratch of one collapse and one costing, kept to avoid allocating per vertex.
  std::vector<std::int32_t> FormerNeighbors;
  std::vector<std::int32_t> FormerFaces;
  std::vector<std::int32_t> Faces;
  std::vector<std::int32_t> Neighbors;
  std::vector<std::int32_t> OtherCorners;  // two per face of the vertex being costed
  std::vector<double> NormalX, NormalY, NormalZ;  // of the faces of the vertex being costed
  std::vector<float> Curvature;  // for faces i, j of one vertex: (1 - ni.nj) / 2
  std::vector<std::int32_t> CostedNeighbors;  // of the vertex being costed, in order
  // Faces on the edge to each of those neighbours, in face order: a row of Faces.size()
  // entries per neighbour, SideCounts of them used.
  std::vector<std::int32_t> Sides;
  std::vector<std::int32_t> SideCounts;
  // Place of a vertex in CostedNeighbors; stale for vertices not listed there.
  std::vector<std::int32_t> NeighborPlace;
  // Unit normals of recently costed triangles, at the triangle number modulo the table size:
  // the vertices costed after a collapse share most of their triangles, and 1 MB of entries
  // also keeps many of those around recent collapses nearby. An entry goes when
  // its triangle's corners change.
  struct CachedNormal {
    std::int32_t Triangle = -1;
    TQv3DPoint Normal;
  };
  static constexpr std::int32_t kCachedNormals = 65536;
  std::vector<CachedNormal> NormalCache = std::vector<CachedNormal>(kCachedNormals);
};

// Most vertices have about six faces and six neighbours, within one chunk each; the spare
// chunks take the lists that grow past that (reserved address space, used only as needed).
ReductionWork::ReductionWork(const std::vector<TQv3DPoint>& vertices,
                             const std::vector<TQv3DTriangle>& triangles)
    : Position(vertices), VertexCount(static_cast<std::int32_t>(vertices.size())),
      Lists(2 * vertices.size(), 2 * vertices.size()), CollapseTo(vertices.size(), kNoTarget),
      NeighborPlace(vertices.size(), 0) {
  MakeTriangles(triangles);
  MakeFaceLists();
  MakeNeighborLists();
  Queue.Fill(VertexCount, [this](std::int32_t v) { return UpdateVertexCost(v); });
}

// A triangle with a repeated vertex would make a vertex its own neighbour and its own
// collapse target, and walks down the table would never end; such triangles stay out.
void ReductionWork::MakeTriangles(const std::vector<TQv3DTriangle>& triangles) {
  std::size_t kept = 0;
  for (const TQv3DTriangle& triangle : triangles) {
    std::int32_t a = triangle.Corner[0].Index, b = triangle.Corner[1].Index,
                 c = triangle.Corner[2].Index;
    kept += a != b && b != c && a != c;
  }
  Corners.reserve(3 * kept);
  for (const TQv3DTriangle& triangle : triangles) {
    std::int32_t a = triangle.Corner[0].Index, b = triangle.Corner[1].Index,
                 c = triangle.Corner[2].Index;
    if (a == b || b == c || a == c) continue;
    Corners.insert(Corners.end(), {a, b, c});
  }
}

// Each vertex lists its triangles in triangle order.
void ReductionWork::MakeFaceLists() {
  std::int32_t triangleCount = static_cast<std::int32_t>(Corners.size() / 3);
  for (std::int32_t t = 0; t < triangleCount; ++t)
    for (int k = 0; k < 3; ++k) Lists.Append(FacesOf(Corners[3 * t + k]), t);
}

// Added triangle by triangle, for each corner the other corners in ascending corner order,
// each once; so a vertex's neighbours follow from its own faces in order.
void ReductionWork::MakeNeighborLists() {
  std::vector<std::int32_t> listedFor(VertexCount, -1);
  for (std::int32_t v = 0; v < VertexCount; ++v) {
    Lists.CopyTo(FacesOf(v), Faces);
    for (std::int32_t t : Faces)
      for (int j = 0; j < 3; ++j) {
        std::int32_t w = Corners[3 * t + j];
        if (w != v && listedFor[w] != v) {
          listedFor[w] = v;
          Lists.Append(NeighborsOf(v), w);
        }
      }
  }
}

bool ReductionWork::TriangleHasVertex(std::int32_t t, std::int32_t v) const {
  return Corners[3 * t] == v || Corners[3 * t + 1] == v || Corners[3 * t + 2] == v;
}

// The unit normal of the triangle's current corners.
TQv3DPoint ReductionWork::TriangleNormal(std::int32_t t) {
  CachedNormal& cached = NormalCache[t & (kCachedNormals - 1)];
  if (cached.Triangle != t)
    cached = {t, QvReduceToUnit(QvFaceNormal(Position[Corners[3 * t]], Position[Corners[3 * t + 1]],
                                             Position[Corners[3 * t + 2]]))};
  return cached.Normal;
}

void ReductionWork::DropIfNotAdjacent(std::int32_t u, std::int32_t w) {
  std::int32_t index = Lists.IndexOf(NeighborsOf(u), w);
  if (index < 0) return;
  if (Lists.VisitUntil(FacesOf(u), [&](std::int32_t f) { return TriangleHasVertex(f, w); }))
    return;
  Lists.EraseAt(NeighborsOf(u), static_cast<std::uint32_t>(index));
}

// Its triangles stay where they are; only the neighbour relations go.
void ReductionWork::FreeVertex(std::int32_t v) {
  Lists.CopyTo(NeighborsOf(v), Neighbors);
  for (std::int32_t w : Neighbors) Lists.RemoveFirst(NeighborsOf(w), v);
  Lists.Clear(NeighborsOf(v));
}

// Takes the triangle on edge u-w off w's and the third corner's lists; u's own lists are
// settled when u is freed.
void ReductionWork::FreeTriangle(std::int32_t t, std::int32_t u) {
  const std::int32_t* corner = &Corners[3 * t];
  for (int k = 0; k < 3; ++k)
    if (corner[k] != u) Lists.RemoveFirst(FacesOf(corner[k]), t);
  for (int k = 0; k < 3; ++k) {
    int k2 = (k + 1) % 3;
    if (corner[k] == u || corner[k2] == u) continue;
    DropIfNotAdjacent(corner[k], corner[k2]);
    DropIfNotAdjacent(corner[k2], corner[k]);
  }
}

// Moves the triangle's corner from u to w. u's own lists are settled when u is freed.
void ReductionWork::RetargetTriangle(std::int32_t t, std::int32_t u, std::int32_t w) {
  std::int32_t* corner = &Corners[3 * t];
  if (corner[0] == u) corner[0] = w;
  else if (corner[1] == u) corner[1] = w;
  else corner[2] = w;
  if (NormalCache[t & (kCachedNormals - 1)].Triangle == t)
    NormalCache[t & (kCachedNormals - 1)].Triangle = -1;
  Lists.Append(FacesOf(w), t);
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j)
      if (j != k && !Lists.Contains(NeighborsOf(corner[k]), corner[j]))
        Lists.Append(NeighborsOf(corner[k]), corner[j]);
}

// Scratch of at least n entries. Costings follow each other by the million with slightly
// different counts; growing only, the entries are not cleared each time.
template <class T>
static T* RoomFor(std::vector<T>& scratch, std::size_t n) {
  if (scratch.size() < n) scratch.resize(n);
  return scratch.data();
}

// The curvature terms (1 - ni.nj) / 2 of face i with faces i..count-1, stored in row i and
// column i of the table, from the normals widened to double once: the same products and sums
// as the dot product of the float normals.
static void CurvatureRowAndColumn(const double* x, const double* y, const double* z,
                                  std::size_t i, std::size_t count, float* table) {
  const double xi = x[i], yi = y[i], zi = z[i];
  float* row = table + i * count;
  float* column = table + i;
  for (std::size_t j = i; j < count; ++j) {
    float d = float(xi * x[j] + yi * y[j] + zi * z[j]);
    row[j] = column[j * count] = float((1.0 - d) / 2.0);
  }
}

// For each of u's faces its two other corners, and the curvature term of every pair of u's
// faces, gathered once for all of u's edges.
void ReductionWork::CollectFaceCurvatures(std::int32_t u) {
  Lists.CopyTo(FacesOf(u), Faces);
  std::size_t count = Faces.size();
  std::int32_t* others = RoomFor(OtherCorners, 2 * count);
  double* x = RoomFor(NormalX, count);
  double* y = RoomFor(NormalY, count);
  double* z = RoomFor(NormalZ, count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::int32_t* corner = &Corners[3 * Faces[i]];
    others[2 * i] = corner[0] == u ? corner[1] : corner[0];
    others[2 * i + 1] = corner[2] == u ? corner[1] : corner[2];
    TQv3DPoint normal = TriangleNormal(Faces[i]);
    x[i] = normal.X;
    y[i] = normal.Y;
    z[i] = normal.Z;
  }
  float* curvature = RoomFor(Curvature, count * count);
  for (std::size_t i = 0; i < count; ++i) CurvatureRowAndColumn(x, y, z, i, count, curvature);
}

// The largest, over u's faces, of the smallest curvature term between that face and the
// faces on the edge (rows of the curvature table); 1 stands for "no edge face".
static float EdgeCurvature(const float* curvature, std::size_t count, const std::int32_t* sides,
                           std::size_t sideCount) {
  float result = 0;
  if (sideCount == 2) {  // an edge inside a surface: by far the most common case
    const float* first = curvature + sides[0] * count;
    const float* second = curvature + sides[1] * count;
    for (std::size_t i = 0; i < count; ++i)
      result = QvMaxSingle(result, QvMinSingle(QvMinSingle(1.0f, first[i]), second[i]));
    return result;
  }
  for (std::size_t i = 0; i < count; ++i) {
    float minCurvature = 1.0f;
    for (std::size_t k = 0; k < sideCount; ++k)
      minCurvature = QvMinSingle(minCurvature, curvature[sides[k] * count + i]);
    result = QvMaxSingle(result, minCurvature);
  }
  return result;
}

// Sorts u's faces onto the edges to its neighbours in one pass over the faces. A corner that
// is not a neighbour (a vertex freed without a target leaves its triangles) has no edge.
void ReductionWork::CollectEdgeSides(std::int32_t u) {
  Lists.CopyTo(NeighborsOf(u), CostedNeighbors);
  std::size_t count = Faces.size(), neighbors = CostedNeighbors.size();
  const std::int32_t* listed = CostedNeighbors.data();
  std::int32_t* place = NeighborPlace.data();
  std::int32_t* sides = RoomFor(Sides, neighbors * count);
  std::int32_t* sideCounts = RoomFor(SideCounts, neighbors);
  for (std::size_t k = 0; k < neighbors; ++k) {
    place[listed[k]] = std::int32_t(k);
    sideCounts[k] = 0;
  }
  for (std::size_t i = 0; i < 2 * count; ++i) {
    std::int32_t corner = OtherCorners[i];
    auto k = static_cast<std::size_t>(place[corner]);
    if (k < neighbors && listed[k] == corner)
      sides[k * count + sideCounts[k]++] = std::int32_t(i / 2);
  }
}

// Edge length times how far the triangles around u turn away from those on the edge: 0 when
// each faces like one of them, 1 when one faces against all of them. Needs u's curvatures,
// whose table is symmetric, so the terms of one edge face are one row, and u's edge sides.
float ReductionWork::EdgeCost(std::int32_t u, std::size_t neighbor) {
  TQv3DPoint edge = QvVectorSub(Position[CostedNeighbors[neighbor]], Position[u]);
  float length = float(QvArrayLength(&edge.X, 2));
  std::size_t count = Faces.size();
  float curvature = EdgeCurvature(Curvature.data(), count, Sides.data() + neighbor * count,
                                  std::size_t(SideCounts[neighbor]));
  return float(double(length) * curvature);
}

// Sets v's target and returns its cost. Ties go to the neighbour listed first; edges costing
// kNoEdgeCost or more give no target.
float ReductionWork::UpdateVertexCost(std::int32_t v) {
  CollapseTo[v] = kNoTarget;
  if (Lists.Count(NeighborsOf(v)) == 0) return kIsolatedCost;
  CollectFaceCurvatures(v);
  CollectEdgeSides(v);
  float cost = kNoEdgeCost;
  for (std::size_t k = 0; k < CostedNeighbors.size(); ++k) {
    float c = EdgeCost(v, k);
    if (c < cost) {
      CollapseTo[v] = CostedNeighbors[k];
      cost = c;
    }
  }
  return cost;
}

// Removes u: the triangles on edge u-w go, the others move from u to w, and u's former
// neighbours are costed again. Without a target u just leaves its neighbours; its triangles
// stay, and a removed vertex's cost no longer matters, so only live vertices are re-costed.
//
// Neighbour relations are symmetric and only ever leave in pairs, and no step of a collapse
// adds one with u. So instead of dropping u's pairs one by one as its triangles go, u keeps
// its lists until the end and leaves every neighbour at once: each list ends the same.
void ReductionWork::CollapseVertex(std::int32_t u, std::int32_t w) {
  if (w == kNoTarget) {
    FreeVertex(u);
    return;
  }
  Lists.CopyTo(NeighborsOf(u), FormerNeighbors);
  Lists.CopyTo(FacesOf(u), FormerFaces);
  // On large meshes the heap places of the neighbours are far apart in memory; loading them
  // while the triangles move hides the wait.
  for (std::int32_t v : FormerNeighbors) Queue.PrefetchPlace(v);
  for (auto t = FormerFaces.rbegin(); t != FormerFaces.rend(); ++t)
    if (TriangleHasVertex(*t, w)) FreeTriangle(*t, u);
  // A triangle still on u has w as a corner only if it was just freed.
  for (auto t = FormerFaces.rbegin(); t != FormerFaces.rend(); ++t)
    if (!TriangleHasVertex(*t, w)) RetargetTriangle(*t, u, w);
  FreeVertex(u);
  Lists.Clear(FacesOf(u));
  for (std::int32_t v : FormerNeighbors) Queue.PrefetchEntry(v);
  for (std::int32_t v : FormerNeighbors)
    if (Queue.Contains(v)) Queue.Change(v, UpdateVertexCost(v));
}

// Removal order fills positions from the top down; targets are recorded as vertex indices
// and turned into positions once every vertex has one.
void ReductionWork::Run(TDynamicIntArray& permutation, TDynamicIntArray& collapseMap) {
  permutation.assign(VertexCount, 0);
  collapseMap.assign(VertexCount, 0);
  while (!Queue.Empty()) {
    std::int32_t live = Queue.Size();
    std::int32_t cheapest = Queue.PopCheapest();
    permutation[cheapest] = live - 1;
    collapseMap[live - 1] = CollapseTo[cheapest];
    CollapseVertex(cheapest, CollapseTo[cheapest]);
  }
  for (std::int32_t& target : collapseMap)
    target = target == kNoTarget ? 0 : permutation[target];
}

void CalcReductionTable(const std::vector<TQv3DPoint>& vertices,
                        const std::vector<TQv3DTriangle>& triangles,
                        TDynamicIntArray& permutation, TDynamicIntArray& collapseMap) {
  ReductionWork work(vertices, triangles);
  work.Run(permutation, collapseMap);
}

// ReduceVertices, step by step.

// The positions in removal order: the vertex at position p is the p-th from last removed.
std::vector<TQv3DPoint> PositionsInRemovalOrder(const std::vector<TQv3DPoint>& vertices,
                                                const TDynamicIntArray& permutation) {
  std::vector<TQv3DPoint> ordered(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) ordered[permutation[i]] = vertices[i];
  return ordered;
}

void MapCornersToBudget(std::vector<TQv3DTriangle>& triangles, const TDynamicIntArray& permutation,
                        const TDynamicIntArray& collapseMap, std::int32_t budget) {
  for (TQv3DTriangle& triangle : triangles)
    for (TQv3DCorner& corner : triangle.Corner)
      corner.Index = MapVertex(collapseMap, permutation[corner.Index], budget);
}

bool CollapsedAway(const TQv3DTriangle& triangle) {
  std::int32_t a = triangle.Corner[0].Index, b = triangle.Corner[1].Index,
               c = triangle.Corner[2].Index;
  return a == b || b == c || a == c;
}

// Packs the triangles whose mapped positions still differ to the front, in their order;
// only the corner indices are written, renumbered to the welded vertices.
void KeepSurvivingTriangles(std::vector<TQv3DTriangle>& triangles,
                            std::vector<TQv3DPoint>& ordered, qvclass::TQvHashList& welded) {
  std::size_t kept = 0;
  for (const TQv3DTriangle& triangle : triangles) {
    if (CollapsedAway(triangle)) continue;
    std::int32_t positions[3] = {triangle.Corner[0].Index, triangle.Corner[1].Index,
                                 triangle.Corner[2].Index};
    TQv3DTriangle& target = triangles[kept++];
    for (int k = 0; k < 3; ++k) {
      welded.MoveTo(&ordered[positions[k]]);
      target.Corner[k].Index = welded.GetIndex();
    }
  }
  triangles.resize(kept);
}

} // namespace

std::int32_t MapVertex(const TDynamicIntArray& CollapseMap, std::int32_t Index,
                       std::int32_t Budget) {
  while (Index >= Budget) Index = CollapseMap[Index];
  return Index;
}

void TQv3DObject::BuildPolygonReductionTable() {
  CalcReductionTable(Vertices, Triangles, Permutation, CollapseMap);
}

void TQv3DObject::ReduceVertices(std::int32_t N) {
  std::size_t count = Vertices.size();
  if (N <= 0 || Permutation.empty()) return;
  if (Permutation.size() != count || CollapseMap.size() != count) return;
  std::int32_t budget = std::min<std::int32_t>(N, static_cast<std::int32_t>(count));

  std::vector<TQv3DPoint> ordered = PositionsInRemovalOrder(Vertices, Permutation);
  MapCornersToBudget(Triangles, Permutation, CollapseMap, budget);
  qvclass::TQvHashList welded(qvclass::QvHashFunc3DPoint, qvclass::QvHashCmpFunc3DPoint, 16384,
                              qvclass::QvHashKeyFunc3DPoint);
  welded.Reserve(budget);
  for (std::int32_t p = 0; p < budget; ++p) welded.AddUnique(&ordered[p]);
  KeepSurvivingTriangles(Triangles, ordered, welded);
  Vertices = DistinctPositions(welded);
  BuildNormals();
  Permutation.clear();
  CollapseMap.clear();
  BuildPolygonReductionTable();
}

} // namespace qv3d
